#include "app/SpreadsheetBlock.h"

#include <algorithm>
#include <vector>

namespace korvel {
namespace {

// The lines of the text at CR LF, CR or LF.
std::vector<std::u16string_view> SplitLines(std::u16string_view text) {
    std::vector<std::u16string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

}  // namespace

std::optional<std::array<std::u16string, 3>> SplitSpreadsheetBlock(std::u16string_view text) {
    std::vector<std::u16string_view> lines = SplitLines(text);
    if (lines.back().empty()) lines.pop_back();
    bool anyRow = false;
    for (const std::u16string_view line : lines) {
        if (line.empty()) continue;
        if (std::count(line.begin(), line.end(), u'\t') != 2) return std::nullopt;
        anyRow = true;
    }
    if (!anyRow) return std::nullopt;

    std::array<std::u16string, 3> columns;
    for (std::size_t row = 0; row < lines.size(); ++row) {
        std::u16string_view rest = lines[row];
        for (std::u16string& column : columns) {
            const std::size_t tab = std::min(rest.find(u'\t'), rest.size());
            if (row > 0) column += u'\n';
            column += rest.substr(0, tab);
            rest.remove_prefix(std::min(tab + 1, rest.size()));
        }
    }
    return columns;
}

}  // namespace korvel
