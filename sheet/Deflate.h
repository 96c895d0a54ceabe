#pragma once
// zlib's compression, the one file that sees zlib: a PDF stream's /FlateDecode data.
#include <string>
#include <string_view>

namespace korvel::sheet {

// bytes in the zlib format. Memory that cannot be had ends the program with the fatal
// report, as everywhere else in the program.
std::string Deflate(std::string_view bytes);

}  // namespace korvel::sheet
