#pragma once
// The name under which a roster row's picture is saved: the row key followed by ".jpg".
// The key is the user's own text, so it is checked before it names anything: a saved
// picture must land in the chosen folder itself and under a name that a Windows file
// system can hold too.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/Text.h"

namespace korvel {

// True when the GBK key can stand as one file name: it is neither "." nor "..", and is a
// portable file name (core/FileName.h: no \ / : * ? " < > | and no control character).
bool IsPlainFileStem(const Text& key);

// key + ".jpg", or nothing when the key fails IsPlainFileStem.
std::optional<Text> ExportFileName(const Text& key);

// The file names one export has written, for the row that would write a name again. Names
// are told apart without regard to ASCII letter case, as Windows and the FAT file system
// of a USB stick do: "g123" and "G123" are one file there, and an earlier row's file must
// not be replaced by a later row's.
class WrittenFileNames {
public:
    // The row that wrote the name, or nothing.
    std::optional<int32_t> RowThatWrote(const Text& fileName) const;
    void Note(const Text& fileName, int32_t row);

private:
    std::unordered_map<std::string, int32_t> rows_;   // folded name -> row
};

}  // namespace korvel
