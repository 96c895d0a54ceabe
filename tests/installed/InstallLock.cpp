/*
 * Runs installs one at a time across test processes by taking an exclusive flock on a file in the
 * build folder. Take retries every 50 ms until it gets the lock or reaches its deadline, and
 * closing the descriptor releases the lock.
 */
#include "tests/installed/InstallLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <thread>

namespace korvel::test {

using namespace std::chrono_literals;

InstallLock::InstallLock(const std::filesystem::path& buildFolder)
    : descriptor_(::open((buildFolder / "installed-test.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {}

InstallLock::~InstallLock() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

bool InstallLock::Take(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // With no descriptor the loop never runs, so Take returns false at once; LOCK_NB keeps each
    // try from blocking past the deadline.
    while (descriptor_ >= 0) {
        if (::flock(descriptor_, LOCK_EX | LOCK_NB) == 0) return true;
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

}  // namespace korvel::test
