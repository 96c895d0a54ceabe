#include "platform/Platform.h"

#include "core/CodePage.h"
#include "platform/linux/IcuCodePage.h"
#include "platform/linux/Ole32.h"
#include "platform/linux/Registrations.h"

namespace korvel::platform {

void Install() {
    SetCodePage936(&SharedIcuCodePage());
    RegisterSystemLibraries();
    RegisterAutomationClasses();
}

void RegisterSystemLibraries() {
    RegisterKernelAndCom();
    RegisterWinHttp();
}

ComOnThisThread::ComOnThisThread() { CoInitialize(nullptr); }

ComOnThisThread::~ComOnThisThread() { CoUninitialize(); }

}  // namespace korvel::platform
