/*
 * A socket notifier watches the signal pipe's read end, so TakeSignal runs inside the window's
 * event loop, records the first signal and calls end_.
 */
#include "app/qt/SignalEnding.h"

#include <QSocketNotifier>

#include "qr/TemporaryImagePath.h"

namespace korvel {

SignalEnding::SignalEnding(std::function<void()> end)
    : end_(std::move(end)), signals_(RemoveTemporaryImageFolder) {
    if (signals_.ReadEnd() < 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(signals_.ReadEnd(), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { TakeSignal(); });
}

SignalEnding::~SignalEnding() = default;

void SignalEnding::TakeSignal() {
    const int signal = signals_.Take();
    // A zero read or any later signal is ignored, so end_ runs only once.
    if (signal == 0 || received_ != 0) return;
    received_ = signal;
    end_();
}

void EndBySignal(int signal) {
    RemoveTemporaryImageFolder();
    platform::EndBySignal(signal);
}

}  // namespace korvel
