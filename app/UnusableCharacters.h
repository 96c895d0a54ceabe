#pragma once
// Rows holding a character code page 936 cannot hold. Such a character would reach the
// server or a file name as "?", silently changed, so these rows are refused and named.
#include <cstdint>
#include <vector>

#include "app/Roster.h"
#include "core/Text.h"

namespace korvel {

// The numbers of the rows where some value holds such a character, ascending, each once.
std::vector<int32_t> RowsWithUnusableCharacters(const Roster& roster);

// True when some value of row i holds such a character.
bool RowHasUnusableCharacters(const Roster& roster, int32_t i);

// RowKey of row i (1 <= i <= the row count) as the user sees it: such characters as "□".
Text ShownRowKey(const Roster& roster, int32_t i);

// "有" + count + "行含有" + what + "：", then the first ten of rows (ascending row numbers
// of a roster of equal counts), one per line, as "第" + number + "行：" + ShownRowKey, and
// "……" on a last line when there are more; CR LF between lines. what and the result GBK.
Text RowsHoldingMessage(const Roster& roster, const std::vector<int32_t>& rows, const Text& what);

// RowsHoldingMessage of the rows with such characters, what being "无法使用的字符". Only for
// a roster of equal counts with such rows.
Text UnusableCharactersMessage(const Roster& roster);

}  // namespace korvel
