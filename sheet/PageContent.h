#pragma once
// One page of the sheet as a PDF content stream: the cut guides, every label's code and
// text, the footer. It draws what the layout gives and decides nothing about places.
#include <span>
#include <string>

#include "sheet/ChineseFont.h"
#include "sheet/CodeModules.h"
#include "sheet/SheetLayout.h"

namespace korvel::sheet {

struct PlacedLabel {
    LabelLayout layout;
    CodeModules modules;
};

// The page's content stream, uncompressed; every text drawn is added to codes.
std::string PageContent(const SheetGeometry& geometry, std::span<const PlacedLabel> labels, const TextLine& footer,
                        UsedCodes& codes);

}  // namespace korvel::sheet
