#include "app/ExportFileName.h"

#include "core/FileName.h"
#include "core/TextOperations.h"

namespace korvel {

bool IsPlainFileStem(const Text& key) {
    return key.view() != "." && key.view() != ".." && IsPortableFileName(key.view());
}

std::optional<Text> ExportFileName(const Text& key) {
    if (!IsPlainFileStem(key)) return std::nullopt;
    return ConcatText(key, ".jpg");
}

}  // namespace korvel
