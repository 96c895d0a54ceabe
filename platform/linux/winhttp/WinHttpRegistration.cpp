// Registers the WinHTTP stand-in as the system library "Winhttp.dll", each function
// through its entry: one whose type differs from its declaration does not compile.
#include "core/binding/Binding.h"
#include "core/os/ThreadError.h"
#include "platform/linux/Registrations.h"
#include "platform/linux/winhttp/CurlExchange.h"
#include "platform/linux/winhttp/WinHttpFunctions.h"

namespace korvel::platform {

// Starts libcurl, registers all fifteen functions under one library name, then installs the error
// reader.
void RegisterWinHttp() {
    using namespace binding;
    using namespace winhttp;
    // libcurl is started before any entry is registered, so no registered call can run an exchange
    // on an unstarted libcurl.
    StartCurl();
    RegisterSystemLibrary("Winhttp.dll", {
        DeclaredSymbol<kWinHttpCheckPlatform>(&WinHttpCheckPlatform),
        DeclaredSymbol<kWinHttpCrackUrl>(&WinHttpCrackUrl),
        DeclaredSymbol<kWinHttpOpen>(&WinHttpOpen),
        DeclaredSymbol<kWinHttpConnect>(&WinHttpConnect),
        DeclaredSymbol<kWinHttpOpenRequest>(&WinHttpOpenRequest),
        DeclaredSymbol<kWinHttpSetTimeouts>(&WinHttpSetTimeouts),
        DeclaredSymbol<kWinHttpSetCredentials>(&WinHttpSetCredentials),
        DeclaredSymbol<kWinHttpCloseHandle>(&WinHttpCloseHandle),
        DeclaredSymbol<kWinHttpSetOption>(&WinHttpSetOption),
        DeclaredSymbol<kWinHttpAddRequestHeaders>(&WinHttpAddRequestHeaders),
        DeclaredSymbol<kWinHttpSendRequest>(&WinHttpSendRequest),
        DeclaredSymbol<kWinHttpReceiveResponse>(&WinHttpReceiveResponse),
        DeclaredSymbol<kWinHttpQueryDataAvailable>(&WinHttpQueryDataAvailable),
        DeclaredSymbol<kWinHttpReadData>(&WinHttpReadData),
        DeclaredSymbol<kWinHttpQueryHeaders>(&WinHttpQueryHeaders),
    });
    // Error lookups on a thread then read the code that WinHttpReceiveResponse left, which only
    // its failures change.
    SetThreadErrorReader(&LastWinHttpError);
}

}  // namespace korvel::platform
