/*
 * Reads the three column boxes into a Roster, splitting each box's text at CR LF. For each column
 * it also records the lines holding characters code page 936 cannot hold. RowKey joins row i's
 * three values with "-", and UpdateRowCounter rewrites a column's label with its title and current
 * row count.
 */
#include "app/Roster.h"

#include "app/WindowDesign.h"
#include "core/CodePage.h"
#include "core/TextOperations.h"

namespace korvel {
namespace {

const Text& LineBreak() {
    static const Text crlf("\r\n");
    return crlf;
}

// Shared by ReadRoster and UpdateRowCounter, so a label counts rows exactly as a roster read at
// that moment would split them.
TextList ReadColumn(const WindowOperations& window, Column column) {
    return SplitText(window.ReadText(ColumnBoxOf(column)), LineBreak());
}

}  // namespace

Roster ReadRoster(const WindowOperations& window) {
    Roster roster;
    roster.serials = ReadColumn(window, Column::Serial);
    roster.names = ReadColumn(window, Column::Name);
    roster.ids = ReadColumn(window, Column::Id);
    roster.unusableSerials = window.LinesWithUnusableCharacters(ColumnBoxOf(Column::Serial));
    roster.unusableNames = window.LinesWithUnusableCharacters(ColumnBoxOf(Column::Name));
    roster.unusableIds = window.LinesWithUnusableCharacters(ColumnBoxOf(Column::Id));
    return roster;
}

bool RosterCountsEqual(const Roster& roster) {
    return ElementCount(roster.serials) == ElementCount(roster.names) &&
           ElementCount(roster.names) == ElementCount(roster.ids);
}

Text RowKey(const Roster& roster, int32_t i) {
    return ConcatText(roster.serials[i], "-", roster.names[i], "-", roster.ids[i]);
}

Text RosterMismatchMessage() { return "您输入的信息不均等！"_gbk; }

void UpdateRowCounter(WindowOperations& window, Column column) {
    const ColumnDesign& design = DesignOf(column);
    const int32_t rows = ElementCount(ReadColumn(window, column));
    // The title is converted from UTF-16 to GBK so the label's whole text is in one encoding.
    window.WriteText(design.label, ConcatText(Utf16ToGbk(design.title), IntToText(rows), "行"_gbk));
}

}  // namespace korvel
