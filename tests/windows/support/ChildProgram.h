#pragma once
// Runs a Windows program as a child process, for the tests of how a program ends.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace korvel::testing_support {

struct ChildEnd {
    bool started = false;
    unsigned long exitCode = 0;
    std::string output;  // what the child wrote to standard output and error, as bytes
};

struct ChildOptions {
    unsigned long creationFlags = 0;  // CreateProcessW's, such as CREATE_NEW_PROCESS_GROUP
    // Runs once the child has started, with its process id and a reader of what it has
    // written so far; the end is awaited after it returns.
    std::function<void(unsigned long processId, const std::function<std::string()>& outputSoFar)> meanwhile;
    // Environment variables (name, value) the child starts with, beside this program's own.
    std::vector<std::pair<std::wstring, std::wstring>> environment;
};

// Runs program (a full path) with the command line's arguments and waits for it to end.
ChildEnd RunChildProgram(const std::wstring& program, const std::wstring& arguments, const ChildOptions& options = {});

}  // namespace korvel::testing_support
