#pragma once
// The end a session or a user asks for with SIGTERM, SIGHUP or SIGINT: the program leaves
// nothing behind. The signal handler only writes the signal's number into a pipe; the
// window's thread reads it in its event loop and calls `end`, which closes the window and
// leaves every event loop, so a workflow nested in one returns as after a close. Once the
// loop has ended, main() calls EndBySignal. A second signal (the window's thread may be
// held up in a long request) ends the process at once from the handler, after removing the
// picture folder with calls that are safe there. One object at a time; create it after
// the QApplication. A signal that was ignored when the program started (nohup ignores
// SIGHUP) stays ignored.
#include <functional>
#include <memory>
#include <vector>

class QSocketNotifier;

namespace korvel {

class SignalEnding {
public:
    explicit SignalEnding(std::function<void()> end);
    // Gives the signals it handled back their default action.
    ~SignalEnding();
    SignalEnding(const SignalEnding&) = delete;
    SignalEnding& operator=(const SignalEnding&) = delete;

    // The signal that asked the program to end; 0 when none did.
    int Received() const { return received_; }

private:
    void TakeSignal();

    std::function<void()> end_;
    std::unique_ptr<QSocketNotifier> notifier_;   // none when no pipe could be made
    std::vector<int> handled_;                     // the signals given to the handler
    int received_ = 0;
};

// Removes the picture folder and ends the process by the signal, with its default action,
// so the parent sees how it ended. Call it once no thread makes images any more.
[[noreturn]] void EndBySignal(int signal);

}  // namespace korvel
