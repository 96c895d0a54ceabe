#include "app/Roster.h"

#include "core/CodePage.h"
#include "core/TextOperations.h"

namespace korvel {
namespace {

struct ColumnPlace {
    Control box;
    Control label;
};

ColumnPlace PlaceOf(Column column) {
    switch (column) {
        case Column::Serial: return {Control::编辑框1, Control::标签1};
        case Column::Name: return {Control::编辑框2, Control::标签2};
        case Column::Id: return {Control::编辑框3, Control::标签3};
    }
    return {Control::编辑框1, Control::标签1};
}

const Text& LineBreak() {
    static const Text crlf("\r\n");
    return crlf;
}

TextList ReadColumn(const WindowOperations& window, Column column) {
    return SplitText(window.ReadText(PlaceOf(column).box), LineBreak());
}

}  // namespace

Control ColumnBoxOf(Column column) { return PlaceOf(column).box; }

std::optional<Column> ColumnOfBox(Control box) {
    for (Column column : kColumns) {
        if (ColumnBoxOf(column) == box) return column;
    }
    return std::nullopt;
}

std::u16string_view ColumnTitle(Column column) {
    switch (column) {
        case Column::Serial: return u"序号列";
        case Column::Name: return u"姓名列";
        case Column::Id: return u"编号列";
    }
    return u"序号列";
}

Roster ReadRoster(const WindowOperations& window) {
    Roster roster;
    roster.serials = ReadColumn(window, Column::Serial);
    roster.names = ReadColumn(window, Column::Name);
    roster.ids = ReadColumn(window, Column::Id);
    roster.unusableSerials = window.LinesWithUnusableCharacters(PlaceOf(Column::Serial).box);
    roster.unusableNames = window.LinesWithUnusableCharacters(PlaceOf(Column::Name).box);
    roster.unusableIds = window.LinesWithUnusableCharacters(PlaceOf(Column::Id).box);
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
    const ColumnPlace place = PlaceOf(column);
    const int32_t rows = ElementCount(ReadColumn(window, column));
    window.WriteText(place.label, ConcatText(Utf16ToGbk(ColumnTitle(column)), IntToText(rows), "行"_gbk));
}

}  // namespace korvel
