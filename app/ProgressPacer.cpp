/*
 * Decides whether the indicator may be drawn now, and keeps the time of the last yes.
 */
#include "app/ProgressPacer.h"

namespace korvel {

bool ProgressPacer::Due() {
    const Clock::time_point now = Clock::now();
    if (now - start_ < pacing_.showAfter) return false;
    if (shown_ && now - lastShown_ < pacing_.updateEvery) return false;
    shown_ = true;
    lastShown_ = now;
    return true;
}

}  // namespace korvel
