#pragma once
// The fatal report as the program shows it on Windows: a message box titled "错误".

namespace korvel::platform {

// Sets the fatal report hook to the message box; the report then ends the process with
// exit code -1 once the box is closed. main() calls it; the test programs keep the report
// on standard error, as no one would close a box there.
void InstallFatalReportBox();

}  // namespace korvel::platform
