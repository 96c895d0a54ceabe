#pragma once
// The thread's message queue on Windows, and core's ProcessPendingMessages over it for
// as long as the pump lives. Every message first passes the main window's own keys (Esc,
// Tab, the dialog keys); WM_QUIT met while a workflow is nested in the pump is posted
// again, so the outer loop still ends.
namespace korvel::win32 {

class MainWindow;

class MessagePump {
public:
    // Sets the pending messages hook; window must outlive the pump.
    explicit MessagePump(MainWindow& window);
    // Clears the hook; afterwards ProcessPendingMessages does nothing.
    ~MessagePump();
    MessagePump(const MessagePump&) = delete;
    MessagePump& operator=(const MessagePump&) = delete;

    // Dispatches every message already waiting, then returns; it never waits for new ones.
    void DispatchWaiting();
    // Runs until WM_QUIT and returns its exit code.
    int Run();

private:
    MainWindow& window_;
};

}  // namespace korvel::win32
