#pragma once
// A sheet's PDF read back by tools that share nothing with its writer: qpdf checks its
// structure, poppler (pdftoppm) and MuPDF (mutool draw) draw its pages at 150 dpi,
// ZXingReader and zbarimg read every code of every page, pdftotext gives its text. Linux
// only: the Windows build's sheets are read back here too (SheetFromWindowsTest.cpp).
#include <filesystem>
#include <span>

#include "sheet/PrintSheet.h"

namespace korvel::sheet {

enum class Renderer { kPoppler, kMupdf };

// Checks, with gtest expectations, that the PDF at pdf is the sheet of rows (every one
// printable) at size: qpdf finds no error; each renderer's pages give each decoder the
// codes of that page's rows in row order, each once; pdftotext gives every label's serial
// and name line and ID as drawn, and places every word inside its label's text band.
void ExpectSheetReadsBack(const std::filesystem::path& pdf, std::span<const SheetRow> rows, LabelSize size,
                          std::span<const Renderer> renderers);

inline constexpr Renderer kBothRenderers[] = {Renderer::kPoppler, Renderer::kMupdf};

}  // namespace korvel::sheet
