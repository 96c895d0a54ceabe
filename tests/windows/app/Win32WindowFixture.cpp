/*
 * Test helpers for driving the real main window. Each test's fixture shows the window and pumps
 * its messages, and PressKey and Type feed it input the way a user would. DialogAnswerer and Later
 * start thread timers that have no window and hand them an instance through a file-level pointer.
 * Their callbacks therefore run inside whichever message loop is dispatching at the time,
 * including a dialog's modal loop. Because each pointer holds a single instance, a newer answerer
 * or Later replaces the older one. FindChildOfClass searches the descendants of a window.
 */
#include "tests/windows/app/Win32WindowFixture.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

namespace korvel::test {
namespace {

// Dispatching a batch of messages can post more, so the pump runs several rounds, each taking what
// is waiting at that moment.
constexpr int kPumpRounds = 20;

// The common controls and the window classes, once for the test program, as main() does.
class WindowClassesEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        win32::MainWindow::RegisterClasses();
    }
};

// Registering the environment makes gtest run SetUp once, before the first test, and gtest takes
// ownership of the object. The pointer exists only so the registration runs during static
// initialisation.
[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new WindowClassesEnvironment);

DialogAnswerer* activeAnswerer = nullptr;
Later* activeLater = nullptr;

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    return name;
}

std::wstring TextOf(HWND window) {
    // The buffer leaves room for the terminator, and the resize trims to the count actually
    // copied. For "OK", the length is 2, the buffer is 3 and the call returns 2.
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace

Win32WindowTest::Win32WindowTest() {
    window_.Show();
    Pump();
}

Win32WindowTest::~Win32WindowTest() {
    MSG quit{};
    // Removes every WM_QUIT still queued for this thread, not just the first.
    while (::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

void Win32WindowTest::Pump() {
    for (int round = 0; round < kPumpRounds; ++round) pump_.DispatchWaiting();
}

std::vector<int> Win32WindowTest::PlaceInParent(HWND control) {
    RECT rect{};
    ::GetWindowRect(control, &rect);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

void Win32WindowTest::PressKey(HWND control, WPARAM key) {
    // In lParam, the repeat count 1 sits in the low word and the scan code in bits 16 to 23.
    // Key-up also sets bit 30 (previously down) and bit 31 (released), which is 3 << 30.
    const UINT scan = ::MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC);
    ::PostMessageW(control, WM_KEYDOWN, key, 1 | (static_cast<LPARAM>(scan) << 16));
    ::PostMessageW(control, WM_KEYUP, key, 1 | (static_cast<LPARAM>(scan) << 16) | (3LL << 30));
    Pump();
}

void Win32WindowTest::Type(HWND box, std::wstring_view text) {
    // SendMessageW delivers each character at once, bypassing the queue, so no Pump follows.
    for (wchar_t c : text) ::SendMessageW(box, WM_CHAR, c, 1);
}

DialogAnswerer::DialogAnswerer(Answer answer) : answer_(std::move(answer)) {
    activeAnswerer = this;
    // A timer with no window is given a fresh id and fires every 20 ms from any loop on this
    // thread that dispatches messages.
    timer_ = ::SetTimer(nullptr, 0, 20, &DialogAnswerer::OnTimer);
}

DialogAnswerer::~DialogAnswerer() {
    ::KillTimer(nullptr, timer_);
    activeAnswerer = nullptr;
}

void DialogAnswerer::PressOk(HWND dialog) { ::PostMessageW(dialog, WM_COMMAND, IDOK, 0); }
void DialogAnswerer::PressCancel(HWND dialog) { ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); }

void CALLBACK DialogAnswerer::OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (activeAnswerer) activeAnswerer->Look();
}

namespace {

// True when a visible window of this thread other than the dialog is enabled.
bool AnotherWindowTakesInput(HWND dialog) {
    struct Search {
        HWND dialog;
        bool enabled = false;
    } search{dialog};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM found) {
            auto* search = reinterpret_cast<Search*>(found);
            if (window != search->dialog && ::IsWindowVisible(window) && ::IsWindowEnabled(window)) search->enabled = true;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.enabled;
}

}  // namespace

void DialogAnswerer::Look() {
    std::vector<HWND> dialogs;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM found) {
            // "#32770" is the system dialog class, which message boxes and the folder picker use.
            if (::IsWindowVisible(window) && ClassOf(window) == L"#32770") {
                reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&dialogs));
    for (HWND dialog : dialogs) {
        // A dialog stays visible until the posted answer is handled, so later ticks would
        // otherwise find it again and answer it twice.
        if (std::find(answered_.begin(), answered_.end(), dialog) != answered_.end()) continue;
        answered_.push_back(dialog);
        HWND owner = ::GetWindow(dialog, GW_OWNER);
        // A message box's text is its static control 0xFFFF.
        wchar_t text[512] = {};
        ::GetDlgItemTextW(dialog, 0xFFFF, text, 512);
        seen_.push_back({TextOf(dialog), text, owner, AnotherWindowTakesInput(dialog)});
        answer_(dialog);
    }
}

Later::~Later() {
    for (const auto& [timer, step] : steps_) ::KillTimer(nullptr, timer);
    activeLater = nullptr;
}

void Later::After(UINT milliseconds, std::function<void()> step) {
    activeLater = this;
    steps_.emplace_back(::SetTimer(nullptr, 0, milliseconds, &Later::OnTimer), std::move(step));
}

void CALLBACK Later::OnTimer(HWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    if (!activeLater) return;
    for (auto& [id, step] : activeLater->steps_) {
        if (id != timer || !step) continue;
        // Run once; the step may start a loop of its own that meets this timer again.
        std::function<void()> once = std::exchange(step, nullptr);
        once();
    }
}

HWND FindChildOfClass(HWND window, const wchar_t* className) {
    struct Search {
        const wchar_t* className;
        HWND found = nullptr;
    } search{className};
    ::EnumChildWindows(
        window,
        [](HWND child, LPARAM data) {
            auto* search = reinterpret_cast<Search*>(data);
            if (!::IsWindowVisible(child) || ClassOf(child) != search->className) return TRUE;
            search->found = child;
            // Returning FALSE stops the enumeration at the first match. EnumChildWindows visits
            // grandchildren as well as children.
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace korvel::test
