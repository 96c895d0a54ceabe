/*
 * Handles a paste into one of the three column boxes. Offer reads the text as a block and either
 * declines it, shows a refusal message, or rewrites all three columns and gives undo_ the texts
 * from before and after. FollowUndo runs after an undo or redo in a box, asks undo_ what the
 * columns should hold, and restores only the columns that differ.
 */
#include "app/SpreadsheetPaste.h"

#include <variant>

#include "app/SpreadsheetBlock.h"

namespace korvel {

bool SpreadsheetPaste::Offer(Column into, std::u16string_view text) {
    const PastedBlock block = ReadPastedBlock(text);
    if (std::holds_alternative<NotABlock>(block)) return false;
    if (const auto* refused = std::get_if<RefusedBlock>(&block)) {
        window_.ShowMessage(refused->message);
        return true;
    }
    const ColumnTexts before = boxes_.ColumnTextsNow();
    const BlockColumns& columns = std::get<BlockColumns>(block);
    // Each column replaced whole, as the user would paste it column by column.
    for (Column column : kColumns) {
        const std::u16string_view rows = columns[ColumnIndex(column)];
        // The box pasted into gets the single undoable step, so the user's undo there can call
        // FollowUndo. The other boxes are simply overwritten.
        column == into ? boxes_.PasteColumnAsOneStep(column, rows) : boxes_.WriteColumn(column, rows);
    }
    undo_.Pasted(into, before, boxes_.ColumnTextsNow());
    return true;
}

void SpreadsheetPaste::FollowUndo(Column column) {
    const ColumnTexts now = boxes_.ColumnTextsNow();
    const std::optional<ColumnTexts> follow = undo_.Follow(column, now);
    if (!follow) return;
    for (Column other : kColumns) {
        const std::size_t c = ColumnIndex(other);
        // Columns that already hold the wanted text are left untouched.
        if ((*follow)[c] != now[c]) boxes_.RestoreColumn(other, (*follow)[c]);
    }
}

}  // namespace korvel
