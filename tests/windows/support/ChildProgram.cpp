/*
 * Runs a program as a child process and waits for it to end, with its standard output and error
 * both sent to one inheritable file beside the program, named after it with ".output" appended.
 * Any variables in ChildOptions::environment are set in this process only for the CreateProcessW
 * call, so the child inherits them. The optional meanwhile callback runs while the child is alive,
 * gets its process id and a reader of the file, and returns before the unlimited wait. After the
 * child exits, the exit code and the whole file are put in the ChildEnd.
 */
#include "windows/support/ChildProgram.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace korvel::testing_support {
namespace {

// The child's output goes to a file beside the program: a pipe would need a
// reader thread, and the file is gone with the test's folder.
HANDLE InheritableFile(const std::wstring& path) {
    // The handle is marked inheritable so that CreateProcessW, whose bInheritHandles is TRUE,
    // passes it to the child. FILE_SHARE_READ lets ReadAll open the file while the child still
    // writes to it. CREATE_ALWAYS empties any output left by an earlier run.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The file is read in binary mode, so the child's bytes and line ends come back unchanged.
std::string ReadAll(const std::wstring& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sets the variables for as long as it lives, then gives them their values back.
class EnvironmentForChild {
public:
    explicit EnvironmentForChild(const std::vector<std::pair<std::wstring, std::wstring>>& variables) {
        for (const auto& [name, value] : variables) {
            // The buffer size 32768 is the largest an environment variable can be. A result of 0,
            // or one not below the buffer size, is recorded as absent, and the destructor then
            // removes the variable.
            wchar_t before[32768];
            const DWORD length = ::GetEnvironmentVariableW(name.c_str(), before, 32768);
            earlier_.emplace_back(name, length > 0 && length < 32768 ? std::optional<std::wstring>(before) : std::nullopt);
            ::SetEnvironmentVariableW(name.c_str(), value.c_str());
        }
    }
    ~EnvironmentForChild() {
        // A null value passed to SetEnvironmentVariableW removes the variable.
        for (const auto& [name, value] : earlier_) ::SetEnvironmentVariableW(name.c_str(), value ? value->c_str() : nullptr);
    }
    // Copying is deleted because two copies would each restore the variables.
    EnvironmentForChild(const EnvironmentForChild&) = delete;
    EnvironmentForChild& operator=(const EnvironmentForChild&) = delete;

private:
    std::vector<std::pair<std::wstring, std::optional<std::wstring>>> earlier_;
};

}  // namespace

ChildEnd RunChildProgram(const std::wstring& program, const std::wstring& arguments, const ChildOptions& options) {
    ChildEnd end;
    const std::wstring errorPath = program + L".output";
    const HANDLE errorFile = InheritableFile(errorPath);
    if (errorFile == INVALID_HANDLE_VALUE) return end;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = errorFile;
    startup.hStdError = errorFile;
    // The program is quoted so that a path with spaces stays one argument. commandLine must be
    // writable, since CreateProcessW may modify it.
    std::wstring commandLine = L"\"" + program + L"\" " + arguments;
    PROCESS_INFORMATION process{};
    {
        // The environment is scoped to this block, so the variables are set only while the child
        // is created. With a null lpEnvironment, the child copies this process's environment at
        // that moment.
        const EnvironmentForChild environment(options.environment);
        end.started = ::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                       options.creationFlags, nullptr, nullptr, &startup, &process) != 0;
    }
    ::CloseHandle(errorFile);
    // errorFile was already closed in this process, so the child holds the only write handle.
    if (!end.started) return end;
    // The wait below has no limit, so the child must end by itself or through this callback.
    if (options.meanwhile) options.meanwhile(process.dwProcessId, [&errorPath] { return ReadAll(errorPath); });
    ::WaitForSingleObject(process.hProcess, INFINITE);
    ::GetExitCodeProcess(process.hProcess, &end.exitCode);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    // The file is read only after the child has exited, so it holds all the child's output.
    end.output = ReadAll(errorPath);
    return end;
}

}  // namespace korvel::testing_support
