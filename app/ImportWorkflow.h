#pragma once
// The import workflow against a given registration server. The click handler of 按钮1
// (Workflows.h) uses the server fixed at build time; tests hand in one of their own.
#include "app/RegistrationServer.h"
#include "app/WindowOperations.h"

namespace korvel {

// Registers the roster of the three column boxes with the server and shows the QR code
// of its view URL in the preview; a registration that failed is told and shows no code.
// Runs on the user-interface thread, one workflow at a time (WorkflowGuard.h): the window
// keeps taking its messages while the server is asked, and closing it ends the wait.
void GenerateImportQr(WindowOperations& window, const RegistrationServer& server);

}  // namespace korvel
