#pragma once
// The real Win32 main window for each test, shown on the test's X display under Wine,
// with the message pump that ProcessPendingMessages runs; and a way to answer the modal
// dialogs (message boxes, the folder picker) a window operation opens.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "app/win32/Win32MainWindow.h"
#include "app/win32/Win32MessagePump.h"

namespace korvel::test {

class Win32WindowTest : public ::testing::Test {
protected:
    Win32WindowTest();
    // Takes back the WM_QUIT a close posted, which the next test's pump would meet first.
    ~Win32WindowTest() override;

    HWND Of(Control control) const { return window_.ControlHandle(control); }
    // Runs the messages waiting, as often as needed for those they post in turn.
    void Pump();
    // The control's place in its parent's client area: left, top, width, height.
    static std::vector<int> PlaceInParent(HWND control);
    // A key as the user presses it on the control: posted, then taken by the pump.
    void PressKey(HWND control, WPARAM key);
    // A character the user types into an edit box (WM_CHAR through the box itself).
    static void Type(HWND box, std::wstring_view text);

    // As main() has it: a close ends the message loop.
    win32::MainWindow window_{[] { ::PostQuitMessage(0); }};
    win32::MessagePump pump_{window_};
};

// Steps run from thread timers after the given delays, inside whatever message loop runs
// then (the program's, a request's pump, a dialog's), as a user's later input arrives.
class Later {
public:
    ~Later();
    void After(UINT milliseconds, std::function<void()> step);

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR timer, DWORD);
    std::vector<std::pair<UINT_PTR, std::function<void()>>> steps_;
};

// A dialog of this thread as the answerer found it.
struct SeenDialog {
    std::wstring caption;
    std::wstring text;        // a message box's text
    HWND owner = nullptr;
    bool ownerEnabled = true;
};

// While it lives, answers each dialog that opens on this thread: answer(dialog) runs from
// a timer inside the dialog's own modal loop and must end it (for example by posting
// IDOK). Only one answerer at a time.
class DialogAnswerer {
public:
    using Answer = std::function<void(HWND dialog)>;
    explicit DialogAnswerer(Answer answer = PressOk);
    ~DialogAnswerer();
    DialogAnswerer(const DialogAnswerer&) = delete;
    DialogAnswerer& operator=(const DialogAnswerer&) = delete;

    const std::vector<SeenDialog>& Seen() const { return seen_; }

    static void PressOk(HWND dialog);
    static void PressCancel(HWND dialog);

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
    void Look();

    Answer answer_;
    UINT_PTR timer_;
    std::vector<HWND> answered_;
    std::vector<SeenDialog> seen_;
};

// The first visible child of the window with the class name, depth first; null if none.
HWND FindChildOfClass(HWND window, const wchar_t* className);

}  // namespace korvel::test
