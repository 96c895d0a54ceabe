#include "platform/linux/posix/EndingSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cassert>
#include <cerrno>

namespace korvel::platform {
namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The pipe's write end; -1 while no EndingSignals lives. The handler may run on any thread.
std::atomic<int> g_writeEnd{-1};
// A signal came before: the program is already ending.
std::atomic<bool> g_ending{false};
// What the handler does before it ends the process at a second signal.
std::atomic<void (*)()> g_cleanUp{nullptr};

void SetDisposition(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Calls that the handler interrupts go on: the window's thread learns of the signal
    // through the pipe, not through a failed call.
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

// A signal ignored when the program started (nohup ignores SIGHUP) stays ignored.
bool IgnoredAtStart(int signal) {
    struct sigaction current {};
    return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

[[noreturn]] void EndNowBy(int signal) {
    SetDisposition(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    // Blocked while its own handler runs; delivered, with its default action, once unblocked.
    raise(signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    _exit(128 + signal);
}

// Only calls that are safe in a signal handler.
void OnEndingSignal(int signal) {
    if (g_ending.exchange(true)) {
        if (void (*cleanUp)() = g_cleanUp.load()) cleanUp();
        EndNowBy(signal);
    }
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    // A full pipe already holds a signal for the window's thread; one is enough.
    [[maybe_unused]] const ssize_t written = ::write(g_writeEnd.load(), &number, 1);
    errno = savedErrno;
}

}  // namespace

EndingSignals::EndingSignals(void (*cleanUp)()) {
    assert(g_writeEnd.load() < 0 && "one EndingSignals at a time");
    g_cleanUp.store(cleanUp);
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
    readEnd_ = ends[0];
    g_writeEnd.store(ends[1]);
    for (const int signal : kEndingSignals) {
        if (IgnoredAtStart(signal)) continue;
        SetDisposition(signal, OnEndingSignal);
        handled_.push_back(signal);
    }
}

EndingSignals::~EndingSignals() {
    if (readEnd_ < 0) return;
    for (const int signal : handled_) SetDisposition(signal, SIG_DFL);
    ::close(g_writeEnd.exchange(-1));
    ::close(readEnd_);
}

int EndingSignals::Take() {
    unsigned char number = 0;
    if (readEnd_ < 0 || ::read(readEnd_, &number, 1) != 1) return 0;
    return number;
}

void EndBySignal(int signal) { EndNowBy(signal); }

}  // namespace korvel::platform
