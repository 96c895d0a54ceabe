#pragma once
// A spreadsheet block pasted into any column box fills all three columns (SpreadsheetBlock.h),
// and an undo in the box pasted into takes all three back (PastedBlockUndo.h). The steps
// are the same whatever the toolkit; each window gives them its three boxes through
// ColumnBoxes.
#include <string_view>

#include "app/Column.h"
#include "app/PastedBlockUndo.h"
#include "app/WindowOperations.h"

namespace korvel {

// The three column boxes as a window's toolkit holds them. Every write leaves the column's
// row counter as the user's own edit would.
class ColumnBoxes {
public:
    virtual ~ColumnBoxes() = default;

    // The three boxes' texts, UTF-16, with the line breaks each box holds.
    virtual ColumnTexts ColumnTextsNow() const = 0;
    // Replaces the whole text of the box pasted into with a block's column (rows joined by
    // "\n") as one step that the user's undo in that box takes back.
    virtual void PasteColumnAsOneStep(Column column, std::u16string_view rows) = 0;
    // Replaces the whole text of another box with a block's column (rows joined by "\n").
    virtual void WriteColumn(Column column, std::u16string_view rows) = 0;
    // Gives a box back a text ColumnTextsNow read from it.
    virtual void RestoreColumn(Column column, std::u16string_view text) = 0;
};

class SpreadsheetPaste {
public:
    // boxes and window belong to the same window, which outlives this object; the window
    // shows the message of a refused block.
    SpreadsheetPaste(ColumnBoxes& boxes, WindowOperations& window) : boxes_(boxes), window_(window) {}

    // A text pasted into the column's box: a block of three columns fills all three, and a
    // block that cannot is refused with a message. False for any other paste, which the
    // box takes as usual.
    bool Offer(Column into, std::u16string_view text);
    // After an undo or redo in the column's box: the other columns follow the block's paste.
    void FollowUndo(Column column);

private:
    ColumnBoxes& boxes_;
    WindowOperations& window_;
    PastedBlockUndo undo_;
};

}  // namespace korvel
