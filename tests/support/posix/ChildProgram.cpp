// A child program over posix_spawn: standard streams opened on the child's files, the
// environment given as a whole, the end collected with wait4 for its processor time.
#include "tests/support/ChildProgram.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace korvel::testing_support {
namespace {

// Keeps each inherited entry whose name (the text before its first '=') is not among the changes,
// then adds each change that has a value; a change without a value removes the variable. Example:
// with LANG set to "C" and HOME without a value, the old LANG is replaced and HOME is left out.
std::vector<std::string> EnvironmentWith(const EnvironmentChanges& changes) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string line = *entry;
        if (!changes.contains(line.substr(0, line.find('=')))) environment.push_back(line);
    }
    for (const auto& [name, value] : changes) {
        if (value) environment.push_back(name + "=" + *value);
    }
    return environment;
}

// The pointers point into the strings they were taken from, so those strings must outlive every
// use of the result; Start keeps them as locals until posix_spawnp has returned.
std::vector<char*> PointersTo(const std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (const std::string& s : strings) pointers.push_back(const_cast<char*>(s.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// Owns the spawn's file actions and attributes for as long as the spawn needs them.
struct SpawnSettings {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    SpawnSettings() {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    ~SpawnSettings() {
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;
};

// Example: 2 s and 500000 µs give 2.5.
double Seconds(const timeval& time) { return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6; }

}  // namespace

// The file actions run in the child in the order they were added: standard input from InputFile,
// standard output and standard error truncated into their files.
void ChildProgram::Start(const ChildCommand& command) {
    SpawnSettings settings;
    posix_spawn_file_actions_addopen(&settings.actions, STDIN_FILENO, InputFile().c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&settings.actions, STDOUT_FILENO, OutputFile().c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&settings.actions, STDERR_FILENO, ErrorFile().c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Clearing close-on-exec in the child only: the test's own copy keeps the flag, so no
    // other child inherits the descriptor.
    if (command.inheritedDescriptor >= 0) {
        posix_spawn_file_actions_adddup2(&settings.actions, command.inheritedDescriptor, command.inheritedDescriptor);
    }
    if (command.ownProcessGroup) {
        // Process group 0 makes the child the leader of a new group whose id is its own, so it and
        // its descendants can be signalled as one group.
        posix_spawnattr_setflags(&settings.attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&settings.attributes, 0);
    }
    std::vector<std::string> arguments{command.program.string()};
    arguments.insert(arguments.end(), command.arguments.begin(), command.arguments.end());
    const std::vector<std::string> environment = EnvironmentWith(command.environment);
    std::vector<char*> argv = PointersTo(arguments);
    std::vector<char*> envp = PointersTo(environment);
    pid_t child = 0;
    // posix_spawnp looks the program up in PATH when it has no slash, and reports failure through
    // its return value rather than errno, hence strerror(spawned).
    const int spawned = posix_spawnp(&child, argv[0], &settings.actions, &settings.attributes, argv.data(), envp.data());
    if (spawned != 0) {
        startError_ = arguments[0] + " could not be started: " + std::strerror(spawned);
        return;
    }
    started_ = true;
    id_ = child;
}

bool ChildProgram::CollectEnd() {
    int status = 0;
    rusage usage{};
    // WNOHANG makes this a poll: 0 means still running and EINTR means try again, both giving
    // false; any other failure is taken as an end with exit code -1 and no processor time.
    const pid_t ended = ::wait4(static_cast<pid_t>(id_), &status, WNOHANG, &usage);
    if (ended == 0 || (ended < 0 && errno == EINTR)) return false;
    if (ended < 0) {
        exitCode_ = -1;
        return true;
    }
    // A child ended by a signal reports 128 plus its number, so SIGKILL (9) gives 137; processor
    // time is user plus system time.
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    processorSeconds_ = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    return true;
}

// kKill sends SIGKILL, which cannot be caught; any other request sends SIGTERM, which the child
// may handle.
void ChildProgram::Send(Request request) { ::kill(static_cast<pid_t>(id_), request == Request::kKill ? SIGKILL : SIGTERM); }

// A process id needs no letting go.
void ChildProgram::Release() {}

}  // namespace korvel::testing_support
