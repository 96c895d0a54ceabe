#pragma once
// A spreadsheet block pasted into one column replaces all three (SpreadsheetBlock.h), so
// the column it was pasted into carries the undo of all three: an undo there that takes
// that column back to its text before the paste takes the other two back as well, and a
// redo that brings the block back brings it back to them. A column the user edited since
// the paste keeps the edit. UTF-16, each column's text as its box holds it.
#include <array>
#include <optional>
#include <string>

#include "app/Column.h"

namespace korvel {

using ColumnTexts = std::array<std::u16string, kColumnCount>;

class PastedBlockUndo {
public:
    // Remembers the last block pasted: the column it was pasted into, and the three
    // columns' texts before and after it. An earlier block is forgotten.
    void Pasted(Column into, ColumnTexts before, ColumnTexts after);

    // After an undo or redo in the column changed the columns to now: the texts the
    // columns must take, or nothing when the change crossed no block's paste.
    std::optional<ColumnTexts> Follow(Column undoneIn, const ColumnTexts& now) const;

private:
    struct Paste {
        Column into;
        ColumnTexts before;
        ColumnTexts after;
    };
    std::optional<Paste> last_;
};

}  // namespace korvel
