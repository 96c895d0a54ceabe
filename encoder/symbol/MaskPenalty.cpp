#include "encoder/symbol/MaskPenalty.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>

namespace korvel::encoder::symbol {
namespace {

// Points per occurrence, as the standard weighs the rules.
constexpr int kRunPoints = 3;           // a run of 5; each module more adds 1
constexpr int kBlockPoints = 3;
constexpr int kFinderLikePoints = 40;
constexpr int kBalancePointsPerStep = 10;

// Bits of word w for the positions below limit.
uint64_t PositionsBelow(int limit, int w) {
    const int inWord = limit - 64 * w;
    if (inWord <= 0) return 0;
    return inWord >= 64 ? ~uint64_t{0} : (uint64_t{1} << inWord) - 1;
}

// A line as its runs of one colour, light and dark in turn, light first and last: a line
// that starts or ends dark gets an empty light run there. Runs 0 and Count() - 1 touch the
// symbol's edges, beyond which the quiet zone is light.
class LineRuns {
public:
    // side 1..192 modules over `words` words.
    LineRuns(const uint64_t* line, int words, int side) {
        int start = 0;
        for (int w = 0; w < words; ++w) {
            const uint64_t previous = w > 0 ? line[w - 1] >> 63 : 0;
            uint64_t changes = (line[w] ^ ((line[w] << 1) | previous)) & PositionsBelow(side, w);
            while (changes != 0) {
                const int at = 64 * w + std::countr_zero(changes);
                lengths_[count_++] = at - start;
                start = at;
                changes &= changes - 1;
            }
        }
        lengths_[count_++] = side - start;
        if (count_ % 2 == 0) lengths_[count_++] = 0;  // ended dark
    }
    int Count() const { return count_; }
    int Length(int run) const { return lengths_[run]; }

private:
    // Runs alternate, so a line of 192 modules has at most 193 of them, plus one empty light run.
    std::array<int, 64 * kMaxLineWords + 2> lengths_;  // the first count_ are set
    int count_ = 0;
};

// Points for the runs of 5 or more modules: 3 for the first five, 1 for each further module.
int RunPoints(const LineRuns& runs) {
    int points = 0;
    for (int i = 0; i < runs.Count(); ++i) {
        if (runs.Length(i) >= 5) points += kRunPoints + runs.Length(i) - 5;
    }
    return points;
}

// Dark runs i to i + 4 (odd i: dark) in the ratio 1:1:3:1:1, and a light run of 4n or the
// quiet zone on at least one side.
int FinderLikeCount(const LineRuns& runs) {
    int count = 0;
    const int last = runs.Count() - 1;
    for (int i = 1; i + 5 <= last; i += 2) {
        const int n = runs.Length(i);
        if (runs.Length(i + 1) != n || runs.Length(i + 2) != 3 * n || runs.Length(i + 3) != n ||
            runs.Length(i + 4) != n) {
            continue;
        }
        const bool lightBefore = i - 1 == 0 || runs.Length(i - 1) >= 4 * n;
        const bool lightAfter = i + 5 == last || runs.Length(i + 5) >= 4 * n;
        if (lightBefore || lightAfter) ++count;
    }
    return count;
}

// The two rules that read one line at a time, over every row and every column.
void ScoreLines(const BitLines& lines, Penalty& penalty) {
    for (int n = 0; n < lines.Side(); ++n) {
        const LineRuns runs(lines.Line(n), lines.Words(), lines.Side());
        penalty.runs += RunPoints(runs);
        penalty.finderLike += kFinderLikePoints * FinderLikeCount(runs);
    }
}

// Bit j of the result is position j + 1 of the line, 0 past its end.
uint64_t NextPosition(const uint64_t* line, int words, int w) {
    uint64_t bits = line[w] >> 1;
    if (w + 1 < words) bits |= line[w + 1] << 63;
    return bits;
}

// 2 x 2 blocks whose top-left module is in the upper of two neighbouring rows.
int BlocksBetween(const uint64_t* upper, const uint64_t* lower, int words, int side) {
    int count = 0;
    for (int w = 0; w < words; ++w) {
        const uint64_t upperNext = NextPosition(upper, words, w);
        const uint64_t sameHere = ~(upper[w] ^ lower[w]);
        const uint64_t sameNext = ~(upperNext ^ NextPosition(lower, words, w));
        const uint64_t sameAlongUpper = ~(upper[w] ^ upperNext);
        count += std::popcount(sameHere & sameNext & sameAlongUpper & PositionsBelow(side - 1, w));
    }
    return count;
}

// k whole 5 per cent steps away from half: the largest k with |dark / total - 1/2| >= k / 20.
// A share exactly on a step (60 per cent of a 25-module side, say) counts the step it reaches.
int BalancePoints(const BitLines& rows) {
    long long dark = 0;
    for (int y = 0; y < rows.Side(); ++y) {
        for (int w = 0; w < rows.Words(); ++w) dark += std::popcount(rows.Line(y)[w]);
    }
    const long long total = static_cast<long long>(rows.Side()) * rows.Side();
    const long long steps = std::llabs(20 * dark - 10 * total) / total;
    return static_cast<int>(steps) * kBalancePointsPerStep;
}

}  // namespace

Penalty ScorePenalty(const ModuleGrid& symbol) {
    Penalty penalty;
    const int side = symbol.Side();
    const int words = symbol.rows.Words();
    ScoreLines(symbol.rows, penalty);
    ScoreLines(symbol.columns, penalty);
    for (int y = 0; y + 1 < side; ++y) {
        penalty.blocks += kBlockPoints * BlocksBetween(symbol.rows.Line(y), symbol.rows.Line(y + 1), words, side);
    }
    penalty.balance = BalancePoints(symbol.rows);
    return penalty;
}

}  // namespace korvel::encoder::symbol
