// What a child program does, the same on every platform: the waits, the stop, its
// output read back from the files its streams went to.
#include "tests/support/ChildProgram.h"

#include <fstream>
#include <thread>

#include "tests/support/FileContents.h"

namespace korvel::testing_support {
namespace {

using namespace std::chrono_literals;

// Step between checks for the child's end, so a wait can run up to about one step past its
// timeout.
constexpr auto kPoll = 10ms;
// How long a child killed by its object's end may take to go.
constexpr auto kLastWait = 10s;

}  // namespace

// Writes all of standard input to a file before Start, so the child finds it complete. Any failure
// here leaves started_ false and startError_ set, and no child.
ChildProgram::ChildProgram(const ChildCommand& command) {
    if (files_.path().empty()) {
        startError_ = "no folder for the child's streams";
        return;
    }
    std::ofstream input(InputFile(), std::ios::binary);
    input << command.standardInput;
    input.close();
    // Checked after close so a failed flush counts too.
    if (!input) {
        startError_ = "the child's standard input could not be written";
        return;
    }
    Start(command);
}

// The child is killed without being asked to end, and the wait is bounded. Release runs whether or
// not it ended.
ChildProgram::~ChildProgram() {
    if (Running()) {
        Send(Request::kKill);
        WaitForExit(kLastWait);
    }
    Release();
}

// A known exit code is returned without calling CollectEnd again. A timeout of 0 checks exactly
// once, which is how Running asks.
std::optional<int> ChildProgram::WaitForExit(std::chrono::milliseconds timeout) {
    if (!started_ || exitCode_) return exitCode_;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!CollectEnd()) {
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(kPoll);
    }
    return exitCode_;
}

// Each of the two waits may take up to grace, so a stop can take about twice grace.
void ChildProgram::Stop(std::chrono::milliseconds grace) {
    if (!Running()) return;
    Send(Request::kAskToEnd);
    if (WaitForExit(grace)) return;
    Send(Request::kKill);
    WaitForExit(grace);
}

std::string ChildProgram::Output() const { return FileContents(OutputFile()); }

std::string ChildProgram::Errors() const { return FileContents(ErrorFile()); }

ChildResult RunChild(const ChildCommand& command) {
    ChildProgram child(command);
    ChildResult result;
    const std::string name = command.program.filename().string();
    if (!child.Started()) {
        result.errors = child.StartError();
        return result;
    }
    const std::optional<int> exitCode = child.WaitForExit(command.timeLimit);
    // Output and errors are read only after the stop, so the files hold everything the child
    // wrote.
    if (!exitCode) child.Stop(1s);
    result.ending = exitCode ? ChildEnding::kEnded : ChildEnding::kOutOfTime;
    result.exitCode = exitCode.value_or(-1);
    result.output = child.Output();
    // Only a child out of time gets its errors prefixed, and its exitCode stays -1.
    result.errors = exitCode ? child.Errors() : name + " did not end in time; " + child.Errors();
    result.processorSeconds = child.ProcessorSeconds();
    return result;
}

}  // namespace korvel::testing_support
