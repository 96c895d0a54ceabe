#pragma once
// The 27 outside functions the program calls. Each entry is keyed by its Entry: one
// declaration gives its library, its exported name and the C++ function type the call
// sites pass, so a call site, a registration or a stand-in that does not match its entry
// does not compile, and an entry without a declaration does not either. The entries never
// change; numbers are their places in the table.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "core/binding/WindowsTypes.h"

namespace korvel::binding {

enum Entry : int {
    kWinHttpCheckPlatform = 0,
    kWinHttpCrackUrl = 1,
    kWinHttpOpen = 2,
    kWinHttpConnect = 3,
    kWinHttpOpenRequest = 4,
    kWinHttpSetTimeouts = 5,
    kWinHttpSetCredentials = 6,
    kWinHttpCloseHandle = 7,
    kWinHttpSetOption = 8,
    kWinHttpAddRequestHeaders = 9,
    kWinHttpSendRequest = 10,
    kWinHttpReceiveResponse = 11,
    kWinHttpQueryDataAvailable = 12,
    kWinHttpReadData = 13,
    kWinHttpQueryHeaders = 14,
    kCoInitialize = 15,
    kCoUninitialize = 16,
    kMultiByteToWideChar = 17,
    kWideCharToMultiByteSize = 18,   // asks for the size only
    kWideCharToMultiByte = 19,       // converts into the buffer
    kQRSetMessage = 20,
    kQRSetBackColor = 21,
    kQRSetBarColor = 22,
    kQRConfigure = 23,
    kQRAppearance = 24,
    kQRSetSize = 25,
    kQRSaveAsBMP = 26,
    kEntryCount = 27,
};

// A name spelled in a declaration, kept as the template's own constant.
template <std::size_t Size>
struct DeclaredName {
    constexpr DeclaredName(const char (&spelled)[Size]) {
        for (std::size_t i = 0; i < Size; ++i) text[i] = spelled[i];
    }
    constexpr std::string_view view() const { return {text, Size - 1}; }
    char text[Size];
};

// The library ("" lets the system library search find it), the exported name (case as
// written) and the function type, in the argument order the call sites pass.
template <DeclaredName Library, DeclaredName Function, typename FunctionType>
struct Declare {
    static constexpr std::string_view library = Library.view();
    static constexpr std::string_view function = Function.view();
    using Type = FunctionType;
};

template <Entry N>
struct Declared;

inline constexpr DeclaredName kWinHttpDll = "Winhttp.dll";
inline constexpr DeclaredName kOle32Dll = "ole32.dll";
inline constexpr DeclaredName kKernel32Dll = "kernel32.dll";
inline constexpr DeclaredName kEncoderDll = "QRCodeWin32.dll";

// clang-format off
template <> struct Declared<kWinHttpCheckPlatform>      : Declare<kWinHttpDll, "WinHttpCheckPlatform", BOOL()> {};
template <> struct Declared<kWinHttpCrackUrl>           : Declare<kWinHttpDll, "WinHttpCrackUrl", BOOL(const char16_t* url, DWORD length, DWORD flags, URL_COMPONENTS* components)> {};
template <> struct Declared<kWinHttpOpen>               : Declare<kWinHttpDll, "WinHttpOpen", HINTERNET(const char16_t* agent, DWORD accessType, const char16_t* proxyName, const char16_t* proxyBypass, DWORD flags)> {};
template <> struct Declared<kWinHttpConnect>            : Declare<kWinHttpDll, "WinHttpConnect", HINTERNET(HINTERNET session, const char16_t* host, INTERNET_PORT port, DWORD reserved)> {};
template <> struct Declared<kWinHttpOpenRequest>        : Declare<kWinHttpDll, "WinHttpOpenRequest", HINTERNET(HINTERNET connection, const char16_t* verb, const char16_t* objectName, const char16_t* version, const char16_t* referrer, const char16_t* const* acceptTypes, DWORD flags)> {};
template <> struct Declared<kWinHttpSetTimeouts>        : Declare<kWinHttpDll, "WinHttpSetTimeouts", BOOL(HINTERNET request, int32_t resolveMs, int32_t connectMs, int32_t sendMs, int32_t receiveMs)> {};
template <> struct Declared<kWinHttpSetCredentials>     : Declare<kWinHttpDll, "WinHttpSetCredentials", BOOL(HINTERNET request, DWORD target, DWORD scheme, const char16_t* user, const char16_t* password, void* params)> {};
template <> struct Declared<kWinHttpCloseHandle>        : Declare<kWinHttpDll, "WinHttpCloseHandle", BOOL(HINTERNET handle)> {};
template <> struct Declared<kWinHttpSetOption>          : Declare<kWinHttpDll, "WinHttpSetOption", BOOL(HINTERNET request, DWORD option, void* buffer, DWORD bufferLength)> {};
template <> struct Declared<kWinHttpAddRequestHeaders>  : Declare<kWinHttpDll, "WinHttpAddRequestHeaders", BOOL(HINTERNET request, const char16_t* headers, DWORD headersLength, DWORD modifiers)> {};
template <> struct Declared<kWinHttpSendRequest>        : Declare<kWinHttpDll, "WinHttpSendRequest", BOOL(HINTERNET request, const char16_t* headers, DWORD headersLength, const void* optional, DWORD optionalLength, DWORD totalLength, uintptr_t context)> {};
template <> struct Declared<kWinHttpReceiveResponse>    : Declare<kWinHttpDll, "WinHttpReceiveResponse", BOOL(HINTERNET request, void* reserved)> {};
template <> struct Declared<kWinHttpQueryDataAvailable> : Declare<kWinHttpDll, "WinHttpQueryDataAvailable", BOOL(HINTERNET request, DWORD* available)> {};
template <> struct Declared<kWinHttpReadData>           : Declare<kWinHttpDll, "WinHttpReadData", BOOL(HINTERNET request, void* buffer, DWORD toRead, DWORD* read)> {};
template <> struct Declared<kWinHttpQueryHeaders>       : Declare<kWinHttpDll, "WinHttpQueryHeaders", BOOL(HINTERNET request, DWORD infoLevel, const char16_t* name, void* buffer, DWORD* bufferLength, DWORD* index)> {};
template <> struct Declared<kCoInitialize>              : Declare<kOle32Dll, "CoInitialize", int32_t(void* reserved)> {};
template <> struct Declared<kCoUninitialize>            : Declare<kOle32Dll, "CoUninitialize", void()> {};
template <> struct Declared<kMultiByteToWideChar>       : Declare<"", "MultiByteToWideChar", int32_t(uint32_t codePage, uint32_t flags, const char* text, int32_t textLength, char16_t* buffer, int32_t capacity)> {};
template <> struct Declared<kWideCharToMultiByte>       : Declare<kKernel32Dll, "WideCharToMultiByte", int32_t(uint32_t codePage, uint32_t flags, const char16_t* units, int32_t unitCount, char* buffer, int32_t capacity, const char* defaultChar, int32_t* usedDefault)> {};
template <> struct Declared<kWideCharToMultiByteSize>   : Declared<kWideCharToMultiByte> {};   // the same function, bound on its own
template <> struct Declared<kQRSetMessage>              : Declare<kEncoderDll, "QRSetMessage", int32_t(const char* text)> {};
template <> struct Declared<kQRSetBackColor>            : Declare<kEncoderDll, "QRSetBackColor", int32_t(int32_t red, int32_t green, int32_t blue)> {};
template <> struct Declared<kQRSetBarColor>             : Declare<kEncoderDll, "QRSetBarColor", int32_t(int32_t red, int32_t green, int32_t blue)> {};
template <> struct Declared<kQRConfigure>               : Declare<kEncoderDll, "QRConfigure", int32_t(int32_t version, int32_t level, int32_t third)> {};
template <> struct Declared<kQRAppearance>              : Declare<kEncoderDll, "QRAppearance", int32_t(double appearance, int32_t second, int32_t third)> {};
template <> struct Declared<kQRSetSize>                 : Declare<kEncoderDll, "QRSetSize", int32_t(int32_t width, int32_t height)> {};
template <> struct Declared<kQRSaveAsBMP>               : Declare<kEncoderDll, "QRSaveAsBMP", int32_t(const char* path)> {};
// clang-format on

// The function type of entry N.
template <Entry N>
using FunctionType = typename Declared<N>::Type;

// An entry's names, for the binding layer to look up at run time.
struct Declaration {
    std::string_view library;
    std::string_view function;
};

namespace detail {
template <std::size_t... N>
constexpr std::array<Declaration, kEntryCount> DeclarationTable(std::index_sequence<N...>) {
    return {{{Declared<static_cast<Entry>(N)>::library, Declared<static_cast<Entry>(N)>::function}...}};
}
}  // namespace detail

// Every entry's names, in entry order.
inline constexpr std::array<Declaration, kEntryCount> kDeclarations =
    detail::DeclarationTable(std::make_index_sequence<kEntryCount>());

}  // namespace korvel::binding
