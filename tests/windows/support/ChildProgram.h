#pragma once
// Runs a Windows program as a child process, for the tests of how a program ends.
#include <string>

namespace korvel::testing_support {

struct ChildEnd {
    bool started = false;
    unsigned long exitCode = 0;
    std::string output;  // what the child wrote to standard output and error, as bytes
};

// Runs program (a full path) with the command line's arguments and waits for it to end.
ChildEnd RunChildProgram(const std::wstring& program, const std::wstring& arguments);

}  // namespace korvel::testing_support
