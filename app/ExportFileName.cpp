#include "app/ExportFileName.h"

#include "core/FileName.h"
#include "core/GbkScan.h"
#include "core/TextOperations.h"

namespace korvel {

bool IsPlainFileStem(const Text& key) {
    return key.view() != "." && key.view() != ".." && IsPortableFileName(key.view());
}

std::optional<Text> ExportFileName(const Text& key) {
    if (!IsPlainFileStem(key)) return std::nullopt;
    return ConcatText(key, ".jpg");
}

namespace {

// The name with its one-byte letters folded; the second byte of a two-byte character is
// part of that character and stays, so two different characters never fold alike.
std::string FoldedName(std::string_view name) {
    std::string folded(name);
    for (std::size_t offset = 0; offset < folded.size();) {
        const std::size_t width = CharacterWidth(folded, offset, TrailBytes::kValidOnly);
        if (width == 1) folded[offset] = FoldAscii(folded[offset]);
        offset += width;
    }
    return folded;
}

}  // namespace

std::optional<int32_t> WrittenFileNames::RowThatWrote(const Text& fileName) const {
    const auto found = rows_.find(FoldedName(fileName.view()));
    if (found == rows_.end()) return std::nullopt;
    return found->second;
}

void WrittenFileNames::Note(const Text& fileName, int32_t row) { rows_.emplace(FoldedName(fileName.view()), row); }

}  // namespace korvel
