#include "core/binding/Binding.h"
#include "platform/linux/Kernel32.h"
#include "platform/linux/Ole32.h"
#include "platform/linux/Registrations.h"

namespace korvel::platform {

// Each stand-in is registered through its entry: one whose type differs does not compile.
// "WideCharToMultiByte" serves both its entries, whose declarations are one.
void RegisterKernelAndCom() {
    using binding::DeclaredSymbol;
    binding::RegisterSystemLibrary("kernel32.dll", {
                                                       DeclaredSymbol<binding::kMultiByteToWideChar>(&MultiByteToWideChar),
                                                       DeclaredSymbol<binding::kWideCharToMultiByte>(&WideCharToMultiByte),
                                                   });
    binding::RegisterSystemLibrary("ole32.dll", {
                                                    DeclaredSymbol<binding::kCoInitialize>(&CoInitialize),
                                                    DeclaredSymbol<binding::kCoUninitialize>(&CoUninitialize),
                                                });
}

}  // namespace korvel::platform
