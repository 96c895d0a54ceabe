#pragma once
// The name under which a roster row's picture is saved: the row key followed by ".jpg".
// The key is the user's own text, so it is checked before it names anything: a saved
// picture must land in the chosen folder itself and under a name that a Windows file
// system can hold too.
#include <optional>

#include "core/Text.h"

namespace korvel {

// True when the GBK key can stand as one file name: it is neither "." nor "..", and is a
// portable file name (core/FileName.h: no \ / : * ? " < > | and no control character).
bool IsPlainFileStem(const Text& key);

// key + ".jpg", or nothing when the key fails IsPlainFileStem.
std::optional<Text> ExportFileName(const Text& key);

}  // namespace korvel
