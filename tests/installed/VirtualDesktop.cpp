/*
 * Starts a private Xvfb server and drives windows on it by running xdotool as a child process for
 * each action. The constructor reads the display number the server writes into a pipe and keeps it
 * as ":N", or records why it could not in error_. Every xdotool call gets that DISPLAY and a
 * ten-second bound, and a call that does not end with 0 leaves its text in lastFailure_. The wait
 * methods repeat one query every 100 ms until it succeeds or the deadline passes.
 */
#include "tests/installed/VirtualDesktop.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cctype>
#include <thread>

namespace korvel::test {
namespace {

using namespace std::chrono_literals;
using testing_support::ChildResult;

constexpr auto kServerStart = 30s;
constexpr auto kXdotoolCall = 10s;
constexpr auto kPoll = 100ms;

// xdotool takes the title as a regular expression: every character that could mean more
// than itself is escaped, and the whole title must match.
std::string ExactTitlePattern(const std::string& title) {
    std::string pattern = "^";
    for (const char c : title) {
        if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) pattern += '\\';
        pattern += c;
    }
    return pattern + "$";
}

// A text without a newline is returned whole.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// Reads the display number the server writes once it takes connections.
std::string ReadDisplayNumber(int descriptor, std::chrono::milliseconds timeout) {
    // Reads one byte at a time and skips anything that is not a digit, so "12\n" gives "12"; a
    // quiet poll retries until the deadline, while end of input or a read error gives an empty
    // string.
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd waiting{.fd = descriptor, .events = POLLIN, .revents = 0};
        if (::poll(&waiting, 1, static_cast<int>(kPoll.count())) <= 0) continue;
        char c = 0;
        if (::read(descriptor, &c, 1) != 1) break;
        if (c == '\n') return number;
        if (std::isdigit(static_cast<unsigned char>(c))) number += c;
    }
    return {};
}

}  // namespace

VirtualDesktop::VirtualDesktop() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        error_ = "pipe failed";
        return;
    }
    // -displayfd makes the server choose a free display and write its number to the given
    // descriptor; -noreset keeps it from resetting each time a client such as a single xdotool
    // call disconnects.
    server_ = std::make_unique<testing_support::ChildProgram>(testing_support::ChildCommand{
        .program = "Xvfb",
        .arguments = {"-displayfd", std::to_string(ends[1]), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                      "-noreset"},
        .inheritedDescriptor = ends[1]});
    ::close(ends[1]);
    if (!server_->Started()) {
        error_ = server_->StartError() + " (scripts/install-deps installs xvfb)";
    } else {
        const std::string number = ReadDisplayNumber(ends[0], kServerStart);
        if (number.empty()) {
            error_ = "Xvfb gave no display number: " + server_->Errors();
        } else {
            display_ = ":" + number;
        }
    }
    ::close(ends[0]);
}

VirtualDesktop::~VirtualDesktop() {
    if (server_) server_->Stop(5s);
}

ChildResult VirtualDesktop::Xdotool(std::vector<std::string> arguments) {
    // The action name is copied before the arguments are moved into the child command, so a
    // failure can still be labelled with it.
    const std::string action = arguments.front();
    ChildResult finished = testing_support::RunChild(
        {.program = "xdotool", .arguments = std::move(arguments), .environment = {{"DISPLAY", display_}},
         .timeLimit = kXdotoolCall});
    if (!finished.EndedWith(0)) {
        lastFailure_ = "xdotool " + action + ": " + finished.errors;
        if (finished.ending == testing_support::ChildEnding::kNotStarted) {
            lastFailure_ += " (scripts/install-deps installs xdotool)";
        }
    }
    return finished;
}

std::optional<std::string> VirtualDesktop::WaitForWindow(const std::string& title, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The do-while makes at least one search even with a zero timeout.
    do {
        // Exit code 1 and no output: no such window yet.
        const ChildResult found = Xdotool({"search", "--onlyvisible", "--name", ExactTitlePattern(title)});
        // Only the first window ID is used when several windows have the same title.
        if (found.EndedWith(0) && !FirstLine(found.output).empty()) return FirstLine(found.output);
        std::this_thread::sleep_for(kPoll);
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

bool VirtualDesktop::WaitUntilGone(const std::string& title, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    do {
        const ChildResult found = Xdotool({"search", "--onlyvisible", "--name", ExactTitlePattern(title)});
        // Gone means xdotool actually ran and printed no window; a call that timed out or never
        // started does not count.
        if (found.ending == testing_support::ChildEnding::kEnded && FirstLine(found.output).empty()) return true;
        std::this_thread::sleep_for(kPoll);
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

bool VirtualDesktop::WaitForFocus(const std::string& title, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string focused;
    do {
        // The two chained commands print the name of the window that holds the keyboard.
        const ChildResult focus = Xdotool({"getwindowfocus", "getwindowname"});
        focused = FirstLine(focus.output);
        if (focus.EndedWith(0) && focused == title) return true;
        std::this_thread::sleep_for(kPoll);
    } while (std::chrono::steady_clock::now() < deadline);
    // The failure text names the last focused window that was seen.
    lastFailure_ = "the keyboard stayed with \"" + focused + "\", not \"" + title + "\"";
    return false;
}

bool VirtualDesktop::Focus(const std::string& window) {
    const ChildResult focused = Xdotool({"windowfocus", window});
    return focused.EndedWith(0);
}

bool VirtualDesktop::Click(const std::string& window, int x, int y) {
    const ChildResult clicked =
        Xdotool({"mousemove", "--window", window, std::to_string(x), std::to_string(y), "click", "1"});
    return clicked.EndedWith(0);
}

std::optional<int> VirtualDesktop::Height(const std::string& window) {
    const ChildResult geometry = Xdotool({"getwindowgeometry", "--shell", window});
    if (!geometry.EndedWith(0)) return std::nullopt;
    const std::size_t at = geometry.output.find("HEIGHT=");
    if (at == std::string::npos) return std::nullopt;
    // Seven is the length of "HEIGHT=", so "HEIGHT=496" gives 496.
    return std::atoi(geometry.output.c_str() + at + 7);
}

bool VirtualDesktop::Type(const std::string& text) {
    // Five milliseconds pass between keystrokes.
    const ChildResult typed = Xdotool({"type", "--delay", "5", text});
    return typed.EndedWith(0);
}

bool VirtualDesktop::Key(const std::string& keys, const std::optional<std::string>& window) {
    std::vector<std::string> arguments = {"key"};
    // With a window given, the keys are sent to that window instead of to the one that has focus.
    if (window) {
        arguments.push_back("--window");
        arguments.push_back(*window);
    }
    arguments.push_back(keys);
    const ChildResult pressed = Xdotool(arguments);
    return pressed.EndedWith(0);
}

}  // namespace korvel::test
