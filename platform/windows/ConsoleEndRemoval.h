#pragma once
// Folders removed when the console ends the process: Ctrl+C, Ctrl+Break, the console's
// window closed, log-off or shut-down. The system then ends the process without running
// its exit handlers, so a console control handler removes them first.
#include <string>

namespace korvel::platform {

// Adds the folder (a full wide path) to those removed at the console's end; the first
// call installs the handler. Safe from any thread.
void RemoveAtConsoleEnd(const std::wstring& folder);
// Takes the folder off that list again (its owner is gone).
void ForgetAtConsoleEnd(const std::wstring& folder);

// What the handler does for any console event: removes every folder on the list. The
// handler then returns false, so that the system's own handling ends the process.
void RemoveFoldersForConsoleEnd();

}  // namespace korvel::platform
