#pragma once
// The names the program gives its files. A name must be one a Windows file system could
// hold too, so that exported files stay portable: such a write fails on every platform.
// Names are GBK and read as the conversion to the file system's encoding reads them: a
// lead byte with a valid second byte is one character, whose second byte (0x5C, 0x7C)
// is then no backslash or bar; any other lead byte stands alone and hides nothing.
#include <cstddef>
#include <string_view>

namespace korvel {

// True when the byte cannot stand in a portable file name: \ / : * ? " < > | and the
// control characters 0x00-0x1F and 0x7F.
bool IsForbiddenInFileName(unsigned char byte);

// True when name (GBK, one path component) holds no character IsForbiddenInFileName.
bool IsPortableFileName(std::string_view name);

// Where the last component of a GBK path begins: just past its last separator, or 0
// when it has none. A separator byte that is the second byte of a character is none.
std::size_t FileNameStart(std::string_view path, char separator);

}  // namespace korvel
