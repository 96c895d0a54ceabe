#pragma once
// The end a session or a user asks for with SIGTERM, SIGHUP or SIGINT, on the POSIX side:
// the handler only writes the signal's number into a pipe, which the window's thread
// watches and reads with Take(). A second signal (the window's thread may be held up in a
// long request) ends the process at once from the handler, after `cleanUp`, which must be
// safe to call there (the picture folders' removal). One object at a time. A signal that was ignored
// when the program started (nohup ignores SIGHUP) stays ignored.
#include <vector>

namespace korvel::platform {

class EndingSignals {
public:
    explicit EndingSignals(void (*cleanUp)());
    // Gives the signals it handled back their default action.
    ~EndingSignals();
    EndingSignals(const EndingSignals&) = delete;
    EndingSignals& operator=(const EndingSignals&) = delete;

    // The pipe's end to watch for reading; -1 when no pipe could be made, and then the
    // signals keep their default action.
    int ReadEnd() const { return readEnd_; }
    // The signal the pipe holds; 0 when it holds none.
    int Take();

private:
    int readEnd_ = -1;
    std::vector<int> handled_;   // the signals given to the handler
};

// Ends the process by the signal, with its default action, so the parent sees how it ended.
[[noreturn]] void EndBySignal(int signal);

}  // namespace korvel::platform
