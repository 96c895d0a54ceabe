#pragma once
// Three adjacent columns copied from a spreadsheet at once, as the window's instruction
// text invites: one line per row, the three cells of a row separated by tabs. UTF-16, the
// clipboard's text, whatever the window.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace korvel {

// The serials, names and IDs of a block, each column's lines joined by "\n", when every
// non-empty line of text holds exactly two tabs (an empty line is a row of three empty
// cells); nothing for any other text. The line break a spreadsheet puts after the last
// row adds no row; line breaks may be CR LF, CR or LF.
std::optional<std::array<std::u16string, 3>> SplitSpreadsheetBlock(std::u16string_view text);

}  // namespace korvel
