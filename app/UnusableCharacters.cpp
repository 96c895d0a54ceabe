/*
 * Finds and describes roster rows whose values hold characters that code page 936 cannot keep.
 * Each of the roster's three unusable lists holds shown lines for one column. Lookups search these
 * lists, the row list merges them, and the message names the rows with their shown values.
 */
#include "app/UnusableCharacters.h"

#include <algorithm>

#include "app/ListedRows.h"
#include "core/CodePage.h"
#include "core/TextOperations.h"

namespace korvel {
namespace {

// The shown line of row i, when the column's value there holds such a character.
const ShownLine* UnusableAt(const std::vector<ShownLine>& unusable, int32_t i) {
    // Binary search, so each list must be sorted by ascending line number. With numbers {2,5,9},
    // i=5 finds the middle line. i=6 lands on 9, which does not match, so the result is nullptr.
    const auto found = std::lower_bound(unusable.begin(), unusable.end(), i,
                                        [](const ShownLine& line, int32_t row) { return line.number < row; });
    return found != unusable.end() && found->number == i ? &*found : nullptr;
}

// The value of row i as the user sees it.
Text ShownValue(const TextList& column, const std::vector<ShownLine>& unusable, int32_t i) {
    const ShownLine* shown = UnusableAt(unusable, i);
    // A row with no unusable line shows the column's own value unchanged.
    return shown ? shown->text : column[i];
}

}  // namespace

bool RowHasUnusableCharacters(const Roster& roster, int32_t i) {
    return UnusableAt(roster.unusableSerials, i) || UnusableAt(roster.unusableNames, i) || UnusableAt(roster.unusableIds, i);
}

std::vector<int32_t> RowsWithUnusableCharacters(const Roster& roster) {
    std::vector<int32_t> rows;
    for (const auto* column : {&roster.unusableSerials, &roster.unusableNames, &roster.unusableIds}) {
        for (const ShownLine& line : *column) rows.push_back(line.number);
    }
    // Merging can repeat a row. Serials {3} and names {3,7} give {3,3,7}, which sort and unique
    // turn into {3,7}.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

Text ShownRowKey(const Roster& roster, int32_t i) {
    return ConcatText(ShownValue(roster.serials, roster.unusableSerials, i), "-",
                      ShownValue(roster.names, roster.unusableNames, i), "-",
                      ShownValue(roster.ids, roster.unusableIds, i));
}

Text RowsHoldingMessage(const Roster& roster, const std::vector<int32_t>& rows, const Text& what) {
    const auto count = static_cast<int32_t>(rows.size());
    std::vector<Text> listed;
    // At most kListedRows rows are listed. The full count is still passed on, so the message can
    // show that more rows exist.
    for (int32_t k = 0; k < count && k < kListedRows; ++k) {
        listed.push_back(ConcatText("第"_gbk, IntToText(rows[k]), "行："_gbk, ShownRowKey(roster, rows[k])));
    }
    // The heading states the full count, not just the number of rows listed.
    return ListedRowsMessage(ConcatText("有"_gbk, IntToText(count), "行含有"_gbk, what, "："_gbk), listed, count);
}

Text UnusableCharactersMessage(const Roster& roster) {
    return RowsHoldingMessage(roster, RowsWithUnusableCharacters(roster), "无法使用的字符"_gbk);
}

}  // namespace korvel
