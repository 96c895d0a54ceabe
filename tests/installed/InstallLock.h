#pragma once
// Holds the lock of a build folder's installs while it lives: tests that run side by side
// install (or package) one after the other, since an install also writes into the build
// folder.
#include <chrono>
#include <filesystem>

namespace korvel::test {

class InstallLock {
public:
    explicit InstallLock(const std::filesystem::path& buildFolder);
    ~InstallLock();
    InstallLock(const InstallLock&) = delete;
    InstallLock& operator=(const InstallLock&) = delete;

    // True once the lock is ours; false when the other install still held it at timeout.
    bool Take(std::chrono::milliseconds timeout);

private:
    int descriptor_;
};

}  // namespace korvel::test
