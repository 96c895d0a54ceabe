#pragma once
// The roster's three columns, in the order the window shows them from the left. Which box
// and label each column has is the window's design (WindowDesign.h).
#include <cstddef>

namespace korvel {

enum class Column { Serial, Name, Id };

inline constexpr std::size_t kColumnCount = 3;
inline constexpr Column kColumns[kColumnCount] = {Column::Serial, Column::Name, Column::Id};

// 0, 1 or 2: where the column stands in a per-column array.
inline constexpr std::size_t ColumnIndex(Column column) { return static_cast<std::size_t>(column); }

}  // namespace korvel
