#pragma once
// The end a session or a user asks for with SIGTERM, SIGHUP or SIGINT: the program leaves
// nothing behind. The platform's handler writes the signal into a pipe; the window's
// thread reads it in its event loop and calls `end`, which closes the window and leaves
// every event loop, so a workflow nested in one returns as after a close. Once the loop has
// ended, main() calls EndBySignal. A second signal ends the process at once, after removing
// the picture folders. One object at a time; create it after the QApplication.
#include <functional>
#include <memory>

#include "platform/linux/posix/EndingSignals.h"

class QSocketNotifier;

namespace korvel {

class SignalEnding {
public:
    explicit SignalEnding(std::function<void()> end);
    ~SignalEnding();
    SignalEnding(const SignalEnding&) = delete;
    SignalEnding& operator=(const SignalEnding&) = delete;

    // The signal that asked the program to end; 0 when none did.
    int Received() const { return received_; }

private:
    void TakeSignal();

    std::function<void()> end_;
    platform::EndingSignals signals_;
    // Declared after the pipe it watches, so it goes first; none when no pipe could be made.
    std::unique_ptr<QSocketNotifier> notifier_;
    int received_ = 0;
};

// Removes the picture folders and ends the process by the signal, with its default action,
// so the parent sees how it ended. Call it once no thread makes images any more.
[[noreturn]] void EndBySignal(int signal);

}  // namespace korvel
