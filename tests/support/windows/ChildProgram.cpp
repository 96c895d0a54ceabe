// A child program over CreateProcessW: standard streams as inheritable handles on the
// child's files, the command line quoted as the C run-time splits it, the environment
// given as a whole (UTF-16) when the command changes it.
#include "tests/support/ChildProgram.h"

#include <windows.h>

#include <cwchar>
#include <optional>
#include <utility>
#include <vector>

#include "platform/windows/WideText.h"

namespace korvel::testing_support {
namespace {

// One argument as CommandLineToArgvW and the C run-time read it back: quoted when it holds
// a space, a tab or a quote; a run of backslashes doubled before a quote it precedes.
std::wstring Quoted(const std::wstring& argument) {
    if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) return argument;
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    return quoted.append(2 * backslashes, L'\\') + L"\"";
}

std::wstring CommandLine(const ChildCommand& command) {
    std::wstring line = Quoted(command.program.wstring());
    for (const std::string& argument : command.arguments) {
        line += L" " + Quoted(platform::ToWide(platform::kCodePageUtf8, argument));
    }
    return line;
}

// Windows compares variable names without regard to letter case.
bool SameName(const std::wstring& a, const std::wstring& b) {
    return ::CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// This process's environment with the command's changes, as CreateProcessW takes it: each
// "name=value" ended by a NUL, the block by one more.
std::wstring EnvironmentBlock(const EnvironmentChanges& changes) {
    std::vector<std::pair<std::wstring, std::optional<std::wstring>>> wideChanges;
    for (const auto& [name, value] : changes) {
        std::optional<std::wstring> wideValue;
        if (value) wideValue = platform::ToWide(platform::kCodePageUtf8, *value);
        wideChanges.emplace_back(platform::ToWide(platform::kCodePageUtf8, name), std::move(wideValue));
    }
    std::wstring block;
    wchar_t* own = ::GetEnvironmentStringsW();
    for (const wchar_t* entry = own; entry && *entry; entry += std::wcslen(entry) + 1) {
        const std::wstring line = entry;
        // Names such as "=C:" begin with '='; their own '=' comes after.
        const std::wstring name = line.substr(0, line.find(L'=', 1));
        bool changed = false;
        for (const auto& change : wideChanges) changed = changed || SameName(change.first, name);
        if (!changed) block += line + L'\0';
    }
    if (own) ::FreeEnvironmentStringsW(own);
    for (const auto& [name, value] : wideChanges) {
        if (value) block += name + L"=" + *value + L'\0';
    }
    return block + L'\0';
}

HANDLE InheritableFile(const std::filesystem::path& path, bool forReading) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return ::CreateFileW(path.c_str(), forReading ? GENERIC_READ : GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                         &inherit, forReading ? OPEN_EXISTING : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The three inheritable handles of the child's streams, closed once the child has its own.
struct StreamFiles {
    HANDLE input;
    HANDLE output;
    HANDLE errors;
    bool Opened() const {
        return input != INVALID_HANDLE_VALUE && output != INVALID_HANDLE_VALUE && errors != INVALID_HANDLE_VALUE;
    }
    ~StreamFiles() {
        for (const HANDLE handle : {input, output, errors}) {
            if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
        }
    }
};

double Seconds(const FILETIME& time) {
    return static_cast<double>((static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime) / 1e7;
}

HANDLE ProcessOf(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

void ChildProgram::Start(const ChildCommand& command) {
    if (command.inheritedDescriptor >= 0) {
        startError_ = "a descriptor to inherit is POSIX only";
        return;
    }
    const StreamFiles streams{InheritableFile(InputFile(), true), InheritableFile(OutputFile(), false),
                              InheritableFile(ErrorFile(), false)};
    if (!streams.Opened()) {
        startError_ = "the child's stream files could not be opened";
        return;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = streams.input;
    startup.hStdOutput = streams.output;
    startup.hStdError = streams.errors;
    std::wstring commandLine = CommandLine(command);
    std::wstring environment = command.environment.empty() ? std::wstring() : EnvironmentBlock(command.environment);
    const DWORD flags = CREATE_UNICODE_ENVIRONMENT | (command.ownProcessGroup ? CREATE_NEW_PROCESS_GROUP : 0);
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(command.program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, flags,
                          environment.empty() ? nullptr : environment.data(), nullptr, &startup, &process)) {
        startError_ = command.program.string() + " could not be started: error " + std::to_string(::GetLastError());
        return;
    }
    ::CloseHandle(process.hThread);
    started_ = true;
    id_ = static_cast<long>(process.dwProcessId);
    handle_ = reinterpret_cast<std::intptr_t>(process.hProcess);
}

bool ChildProgram::CollectEnd() {
    if (::WaitForSingleObject(ProcessOf(handle_), 0) != WAIT_OBJECT_0) return false;
    DWORD exitCode = 0;
    exitCode_ = ::GetExitCodeProcess(ProcessOf(handle_), &exitCode) ? static_cast<int>(exitCode) : -1;
    FILETIME created, exited, kernel, user;
    if (::GetProcessTimes(ProcessOf(handle_), &created, &exited, &kernel, &user)) {
        processorSeconds_ = Seconds(kernel) + Seconds(user);
    }
    return true;
}

// Windows has no request to end that every program hears: both requests terminate it.
void ChildProgram::Send(Request) { ::TerminateProcess(ProcessOf(handle_), 1); }

void ChildProgram::Release() {
    if (started_) ::CloseHandle(ProcessOf(handle_));
}

}  // namespace korvel::testing_support
