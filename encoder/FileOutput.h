#pragma once
// Writes a finished file in one go. Paths arrive as code page 936 bytes, read with the same
// table as the program's own converter; each platform turns them into its file system's
// own names once, at the last moment.
#include <cstdint>
#include <string_view>
#include <vector>

namespace korvel::encoder {

// Creates the file at the code page 936 path (readable by this user alone) or cuts it to
// length 0, and writes bytes. A write that fails part way removes the file, so no
// half-written picture is left for a reader. False when the path is not valid code page
// 936 (no guessing, so a bad path never names some other file), or the file cannot be
// opened or written.
bool WriteWholeFile(std::string_view gbkPath, const std::vector<uint8_t>& bytes);

}  // namespace korvel::encoder
