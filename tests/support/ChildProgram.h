#pragma once
// Another program a test or a benchmark runs: the decoders and PDF tools, the installed
// program on its X server, a copy of the test program itself. Its standard streams go
// through files of a private folder, so nothing needs a reader thread and nothing is left
// behind; a child still running when its object goes is killed. One implementation per
// platform (support/posix/, support/windows/) behind this one interface.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace korvel::testing_support {

// The test's own environment with some variables replaced (a value) or removed (nullopt).
using EnvironmentChanges = std::map<std::string, std::optional<std::string>>;

struct ChildCommand {
    // A path, or (POSIX) a bare name that is looked for through PATH.
    std::filesystem::path program{};
    // What follows the program's name on its command line, UTF-8.
    std::vector<std::string> arguments{};
    EnvironmentChanges environment{};
    // What the child reads from standard input before its end; empty: nothing at all.
    std::string standardInput{};
    // RunChild's limit: a child still running then is killed.
    std::chrono::milliseconds timeLimit = std::chrono::minutes(2);
    // The child leads a process group of its own, so that a signal or console event sent
    // to its group reaches it alone.
    bool ownProcessGroup = false;
    // POSIX only: a descriptor of the test that the child inherits under the same number
    // (Xvfb's -displayfd); -1 for none. Windows starts no child that asks for one.
    int inheritedDescriptor = -1;
};

enum class ChildEnding {
    kNotStarted,  // the program could not be started
    kEnded,       // it ended by itself or by a signal (see exitCode)
    kOutOfTime,   // it was killed at the time limit
};

struct ChildResult {
    ChildEnding ending = ChildEnding::kNotStarted;
    // The exit code (Windows' 32 bits read as a signed number, so -1 stays -1), or 128 +
    // the signal that ended a POSIX child, as a shell reports it; -1 when it did not end.
    int exitCode = -1;
    std::string output;             // standard output, byte for byte
    std::string errors;             // standard error, after why it did not start or end
    double processorSeconds = 0;    // user and system time the child used

    bool EndedWith(int code) const { return ending == ChildEnding::kEnded && exitCode == code; }
};

class ChildProgram {
public:
    // Starts the program; Started() says whether it did.
    explicit ChildProgram(const ChildCommand& command);
    ~ChildProgram();
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    bool Started() const { return started_; }
    // Why the child did not start.
    const std::string& StartError() const { return startError_; }
    // The system's process id; 0 when it did not start.
    long Id() const { return id_; }

    // Waits at most timeout for the child to end: its exit code (as ChildResult::exitCode),
    // or nullopt while it still runs (or never started).
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
    bool Running() { return Started() && !WaitForExit(std::chrono::milliseconds(0)); }
    // Asks the child to end (POSIX: SIGTERM), then kills it when it has not ended within
    // grace; waits for its end.
    void Stop(std::chrono::milliseconds grace);

    // What the child has written so far.
    std::string Output() const;
    std::string Errors() const;
    // User and system time of a child that has ended; 0 before.
    double ProcessorSeconds() const { return processorSeconds_; }

private:
    enum class Request { kAskToEnd, kKill };

    // The platform's part: starting sets started_, id_ and handle_ (or startError_);
    // CollectEnd is true once the child has ended, and sets exitCode_ and
    // processorSeconds_; Release lets go of the handle.
    void Start(const ChildCommand& command);
    bool CollectEnd();
    void Send(Request request);
    void Release();

    std::filesystem::path InputFile() const { return files_.path() / "input"; }
    std::filesystem::path OutputFile() const { return files_.path() / "output"; }
    std::filesystem::path ErrorFile() const { return files_.path() / "errors"; }

    TempFolder files_;  // first made, last gone: outlives the child that writes into it
    bool started_ = false;
    long id_ = 0;
    std::intptr_t handle_ = 0;  // Windows: the process's handle
    std::string startError_;
    std::optional<int> exitCode_;
    double processorSeconds_ = 0;
};

// Runs a program to its end, killed once command.timeLimit has passed.
ChildResult RunChild(const ChildCommand& command);

}  // namespace korvel::testing_support
