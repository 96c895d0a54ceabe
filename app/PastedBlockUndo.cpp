#include "app/PastedBlockUndo.h"

#include <cstddef>

namespace korvel {
namespace {

// from's texts become to's in every column that still holds from's text, the one the
// undo or redo happened in included; the others keep what the user made of them.
ColumnTexts Carried(const ColumnTexts& now, const ColumnTexts& from, const ColumnTexts& to) {
    ColumnTexts result = now;
    for (std::size_t c = 0; c < result.size(); ++c) {
        if (now[c] == from[c]) result[c] = to[c];
    }
    return result;
}

}  // namespace

void PastedBlockUndo::Pasted(Column into, ColumnTexts before, ColumnTexts after) {
    last_ = Paste{into, std::move(before), std::move(after)};
}

std::optional<ColumnTexts> PastedBlockUndo::Follow(Column undoneIn, const ColumnTexts& now) const {
    if (!last_ || undoneIn != last_->into) return std::nullopt;
    const auto at = ColumnIndex(undoneIn);
    if (now[at] == last_->before[at]) return Carried(now, last_->after, last_->before);
    if (now[at] == last_->after[at]) return Carried(now, last_->before, last_->after);
    return std::nullopt;
}

}  // namespace korvel
