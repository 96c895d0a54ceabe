#pragma once
// When a long workflow's progress indicator is due: the personal export and the printable
// sheet show the same indicator at the same pace.
#include <chrono>

namespace korvel {

// When the progress indicator of a long workflow appears and how often it changes.
struct ProgressPacing {
    // A workflow that ends sooner shows no indicator at all.
    std::chrono::milliseconds showAfter{500};
    // Redrawing after every row would slow a long workflow down for nothing the eye sees.
    std::chrono::milliseconds updateEvery{50};
};

// Says when the indicator is due: not before showAfter has passed since the pacer was
// made, then at most once per updateEvery.
class ProgressPacer {
public:
    explicit ProgressPacer(const ProgressPacing& pacing) : pacing_(pacing), start_(Clock::now()) {}

    bool Due();

private:
    using Clock = std::chrono::steady_clock;

    ProgressPacing pacing_;
    Clock::time_point start_;
    Clock::time_point lastShown_;
    bool shown_ = false;
};

}  // namespace korvel
