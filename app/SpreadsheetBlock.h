#pragma once
// Three adjacent columns copied from a spreadsheet at once, as the window's instruction
// text invites: one line per row, the cells of a row separated by tabs, and a cell that
// holds a tab, a line break or a quote copied in quotes ("张""三" for 张"三). UTF-16, the
// clipboard's text, whatever the window.
#include <array>
#include <string>
#include <string_view>
#include <variant>

#include "core/Text.h"

namespace korvel {

// A pasted text holding no tab: an ordinary paste, which the box takes as it stands.
struct NotABlock {};

// The serials, names and IDs of a block of three columns, each column's cells joined by
// "\n" (an empty line of the block is a row of three empty cells), so that each column's
// box counts as many rows as the block has: a column whose last cell is empty ends with
// one more "\n", since the line break at the very end of a column adds no row.
using BlockColumns = std::array<std::u16string, 3>;

// A block that cannot fill the three columns without moving values into other rows or
// columns: the message (GBK) names its first such row, and nothing is pasted.
struct RefusedBlock {
    Text message;
};

using PastedBlock = std::variant<NotABlock, BlockColumns, RefusedBlock>;

// Reads a pasted text as a spreadsheet copies a block. Rows end at CR LF, CR or LF outside
// quotes, and the line break after the last row adds no row. A text holding a tab is a
// block: it is taken when every row has exactly three cells and no cell holds a line
// break (a value of one row cannot); any other block is refused, never pasted as raw text.
PastedBlock ReadPastedBlock(std::u16string_view text);

}  // namespace korvel
