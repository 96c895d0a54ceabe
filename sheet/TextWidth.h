#pragma once
// The sheet's text widths, in the sheet's one font (the standard Chinese CID font, drawn
// through the GBK-EUC-H encoding): a two-byte GBK character is one em wide, a single-byte
// one half an em, as the widths the PDF gives the font say (ChineseFont.cpp).
#include <cstdint>
#include <string_view>

namespace korvel::sheet {

// Thousandths of an em: the unit of PDF font widths.
inline constexpr int32_t kFullWidth = 1000;
inline constexpr int32_t kHalfWidth = 500;

// The width of GBK text in thousandths of an em. A lead byte without a valid second byte
// is read alone, as the code page converter reads it.
int64_t TextWidth(std::string_view gbk);

// The longest start of gbk, cut between characters, whose width is at most width
// (thousandths of an em). Its length in bytes.
std::size_t FittingStart(std::string_view gbk, int64_t width);

}  // namespace korvel::sheet
