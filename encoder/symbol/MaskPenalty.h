#pragma once
// The standard's four rules that score a masked symbol; the mask whose symbol scores least is
// the one used.
#include "encoder/symbol/ModuleGrid.h"

namespace korvel::encoder::symbol {

struct Penalty {
    // Each run of 5 or more modules of one colour in a row or a column: 3 points, plus 1 for
    // each module past 5.
    int runs = 0;
    // Each 2 x 2 block of one colour: 3 points. A larger block of one colour scores each 2 x 2
    // block inside it, m x n modules (m - 1)(n - 1) times.
    int blocks = 0;
    // Each stretch shaped like a finder in a row or a column: five runs, dark first, in the
    // ratio 1:1:3:1:1 (n, n, 3n, n and n modules long, n 1 or more), with a light run at
    // least 4n long right before or right after it: 40 points, once however many sides are
    // light. Past the symbol's edge counts as light, as the quiet zone is.
    int finderLike = 0;
    // 10 points for each whole 5 per cent by which the dark modules' share of the symbol
    // lies away from half.
    int balance = 0;

    int Total() const { return runs + blocks + finderLike + balance; }
};

// Scores a whole symbol, format and version information included; side 1..192.
Penalty ScorePenalty(const ModuleGrid& symbol);

}  // namespace korvel::encoder::symbol
