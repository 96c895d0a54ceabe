#include "app/SpreadsheetBlock.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "app/Utf16Lines.h"
#include "core/CodePage.h"
#include "core/TextOperations.h"

namespace korvel {
namespace {

using Row = std::vector<std::u16string>;

bool EndsRow(char16_t c) { return c == u'\r' || c == u'\n'; }

// Moves past the row's line break (CR LF counting as one) at position i.
std::size_t PastLineBreak(std::u16string_view text, std::size_t i) {
    if (i < text.size() && text[i] == u'\r') ++i;
    if (i < text.size() && text[i] == u'\n') ++i;
    return i;
}

// The quoted cell that starts at text[i] == '"': its value with each "" read as one quote,
// and the position after the closing quote; nothing when no quote closes it, and the cell
// is then taken as it stands.
std::optional<std::pair<std::u16string, std::size_t>> QuotedCell(std::u16string_view text, std::size_t i) {
    std::u16string value;
    for (++i; i < text.size(); ++i) {
        if (text[i] != u'"') {
            value += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == u'"') {
            value += u'"';
            ++i;
        } else {
            return std::make_pair(std::move(value), i + 1);
        }
    }
    return std::nullopt;
}

// The rows of the text, each a list of its cells.
std::vector<Row> ReadRows(std::u16string_view text) {
    std::vector<Row> rows;
    Row row;
    std::u16string cell;
    std::size_t i = 0;
    bool cellStart = true;
    while (i < text.size()) {
        if (cellStart && text[i] == u'"') {
            if (auto quoted = QuotedCell(text, i)) {
                cell = std::move(quoted->first);
                i = quoted->second;
                cellStart = false;
                continue;
            }
        }
        cellStart = false;
        if (text[i] == u'\t') {
            row.push_back(std::exchange(cell, {}));
            cellStart = true;
            ++i;
        } else if (EndsRow(text[i])) {
            row.push_back(std::exchange(cell, {}));
            rows.push_back(std::exchange(row, {}));
            cellStart = true;
            i = PastLineBreak(text, i);
        } else {
            cell += text[i++];
        }
    }
    // A last row without a line break after it; the break after the last row adds none.
    if (!cellStart || !row.empty() || !cell.empty()) {
        row.push_back(std::move(cell));
        rows.push_back(std::move(row));
    }
    return rows;
}

// A count as the message writes it; no clipboard holds more than INT32_MAX of anything.
Text CountText(std::size_t count) { return IntToText(static_cast<int32_t>(std::min<std::size_t>(count, INT32_MAX))); }

// The message of a block refused at its row (1-based), what is wrong with the row in GBK.
Text RowRefusal(std::size_t row, const Text& problem) {
    return ConcatText("粘贴的表格第"_gbk, CountText(row), "行"_gbk, problem,
                      "，未粘贴任何内容。只能粘贴相邻的三列：序号、姓名、编号。"_gbk);
}

bool HoldsLineBreak(std::u16string_view cell) { return std::any_of(cell.begin(), cell.end(), IsLineBreak); }

}  // namespace

PastedBlock ReadPastedBlock(std::u16string_view text) {
    if (text.find(u'\t') == std::u16string_view::npos) return NotABlock{};
    std::vector<Row> rows = ReadRows(text);
    BlockColumns columns;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        Row& row = rows[r];
        // An empty line is a row of three empty cells, as a spreadsheet's empty row is.
        if (row.size() == 1 && row[0].empty()) row.resize(3);
        if (row.size() != 3) {
            return RefusedBlock{RowRefusal(r + 1, ConcatText("有"_gbk, CountText(row.size()), "列"_gbk))};
        }
        if (std::any_of(row.begin(), row.end(), HoldsLineBreak)) return RefusedBlock{RowRefusal(r + 1, "的单元格含有换行"_gbk)};
        for (std::size_t c = 0; c < 3; ++c) {
            if (r > 0) columns[c] += u'\n';
            columns[c] += row[c];
        }
    }
    // A column's line break at its very end adds no row: a column whose last cell is
    // empty needs one more, or its box would count one row less than the block has.
    for (std::size_t c = 0; c < 3; ++c) {
        if (rows.back()[c].empty()) columns[c] += u'\n';
    }
    return columns;
}

}  // namespace korvel
