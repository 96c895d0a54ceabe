/*
 * Builds the rows the sheet's tests print, every text converted to GBK as the program holds it.
 * The initial roster is split from three newline-joined columns of the window's design, one row
 * per serial line. Other rows are generated from a fixed list of name characters and counters, so
 * every run gets the same rows.
 */
#include "tests/sheet/SheetRosters.h"

#include <string>

#include "app/WindowDesign.h"
#include "core/CodePage.h"
#include "core/TextOperations.h"

namespace korvel::sheet {
namespace {

// Common characters of Chinese names, GBK two-byte each, walked to make names.
constexpr std::u16string_view kNameCharacters =
    u"张王李赵刘陈杨黄吴周徐孙马朱胡郭何林高罗伟芳娜敏静丽强磊军洋勇艳杰娟涛明超秀霞平刚桂英华建国晓浩";

// Splits at each '\n'. The loop runs while start <= size, so an empty column gives one empty line
// and a trailing newline gives a final empty one. For "a\nb": start 0 gives "a", start 2 gives "b"
// (end clamped from npos to 3), then start 4 stops.
std::vector<Text> Lines(std::u16string_view column) {
    std::vector<Text> lines;
    for (std::size_t start = 0; start <= column.size();) {
        const std::size_t end = std::min(column.find(u'\n', start), column.size());
        lines.push_back(Utf16ToGbk(column.substr(start, end - start)));
        start = end + 1;
    }
    return lines;
}

}  // namespace

std::vector<SheetRow> InitialSheetRoster() {
    const std::vector<Text> serials = Lines(kSerialsAtStart);
    const std::vector<Text> names = Lines(kNamesAtStart);
    const std::vector<Text> ids = Lines(kIdsAtStart);
    std::vector<SheetRow> rows;
    // Indexes names and ids by the serials' count, so those columns need at least as many lines.
    for (std::size_t k = 0; k < serials.size(); ++k)
        rows.push_back(SheetRow{.serial = serials[k], .name = names[k], .id = ids[k]});
    return rows;
}

Text SheetNameOfLength(int32_t length) {
    std::u16string name;
    // Steps through the character list by 7, wrapping at its end: k = 0, 1, 2 take indices 0, 7,
    // 14, so neighbouring indices always differ.
    for (int32_t k = 0; k < length; ++k) name += kNameCharacters[(k * 7) % kNameCharacters.size()];
    return Utf16ToGbk(name);
}

std::vector<SheetRow> NumberedSheetRoster(int32_t count) {
    std::vector<SheetRow> rows;
    rows.reserve(static_cast<std::size_t>(count));
    for (int32_t k = 1; k <= count; ++k) {
        std::u16string name;
        // 2 + k % 3 characters: k = 1 takes 3, k = 2 takes 4, k = 3 takes 2.
        for (int32_t c = 0; c < 2 + k % 3; ++c) name += kNameCharacters[(k * 13 + c * 29) % kNameCharacters.size()];
        std::string number = std::to_string(k);
        // Left-pads with zeros to five digits: 42 becomes "00042". A number of more than five
        // digits gets no padding.
        number.insert(0, 5 - std::min<std::size_t>(5, number.size()), '0');
        rows.push_back(SheetRow{.serial = IntToText(k), .name = Utf16ToGbk(name), .id = Text("3502018" + number)});
    }
    return rows;
}

SheetRow LargestContentRow() {
    std::string id;
    // Adds one digit per step, cycling 0 to 9, so the loop stops at exactly 116 bytes.
    for (int32_t k = 0; id.size() < 116; ++k) id += static_cast<char>('0' + k % 10);
    return SheetRow{.serial = "1", .name = "大"_gbk, .id = Text(id)};
}

}  // namespace korvel::sheet
