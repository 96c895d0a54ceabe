/*
 * Sends the program's fatal report to a task-modal error box, after converting its GBK text to
 * UTF-16.
 */
#include "platform/windows/FatalReportBox.h"

#include <windows.h>

#include "core/FatalError.h"
#include "platform/windows/WideText.h"

namespace korvel::platform {

void InstallFatalReportBox() {
    SetFatalReportHook([](const Text& report) {
        const std::wstring message = ToWide(kCodePageGbk, report.view());
        ::MessageBoxW(nullptr, message.c_str(), L"错误", MB_OK | MB_ICONERROR | MB_TASKMODAL);
    });
}

}  // namespace korvel::platform
