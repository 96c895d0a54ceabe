/*
 * Runs the thread's message loop for the main window and, while the pump exists, lets core's
 * pending-messages hook drain waiting messages through the same path. Each message goes first to
 * the window's PreTranslate, and only the ones it leaves are translated and dispatched.
 */
#include "app/win32/Win32MessagePump.h"

#include <windows.h>

#include "app/win32/Win32MainWindow.h"
#include "core/Services.h"

namespace korvel::win32 {
namespace {

void Deliver(MainWindow& window, MSG& message) {
    if (window.PreTranslate(message)) return;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
}

}  // namespace

MessagePump::MessagePump(MainWindow& window) : window_(window) {
    // The hook captures this, so the destructor must clear it before the pump goes.
    SetPendingMessagesHook([this] { DispatchWaiting(); });
}

MessagePump::~MessagePump() { SetPendingMessagesHook(nullptr); }

void MessagePump::DispatchWaiting() {
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // For the loop that waits further out.
            ::PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        Deliver(window_, message);
    }
}

int MessagePump::Run() {
    MSG message{};
    for (;;) {
        const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
        // GetMessageW returns zero only for WM_QUIT, whose wParam holds the exit code given to
        // PostQuitMessage.
        if (got == 0) return static_cast<int>(message.wParam);
        // -1: the queue cannot be read any more; the program ends.
        if (got == -1) return -1;
        Deliver(window_, message);
    }
}

}  // namespace korvel::win32
