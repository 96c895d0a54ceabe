/*
 * Replaces each WinHTTP entry point the request routine calls. RecordingWinHttpTest::SetUp
 * registers them under "Winhttp.dll". Each function writes its arguments into the global g_record
 * and takes its answers from the global g_script, which a test edits through script() before it
 * calls the routine. The handles are the addresses of three ints, so CloseHandle can name what was
 * closed. The body is served from g_script.body two bytes per query, counted by g_served, which
 * SendRequest rewinds. TearDown registers the platform libraries again and resets the bindings, so
 * later tests resolve the real functions.
 */
#include "RecordingWinHttp.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>

#include "core/BytesOperations.h"
#include "core/CodePage.h"
#include "core/Services.h"
#include "core/binding/Binding.h"
#include "http/CharsetStep.h"
#include "platform/Platform.h"

namespace korvel::testing {
namespace {

// State shared by every function below. SetUp resets the script and the record before each test.
// g_served counts the body bytes handed out so far.
WinHttpScript g_script;
// Atomic because SlowCallStarted may be read from another thread while the slow call sleeps.
std::atomic<bool> g_slowCallStarted{false};
WinHttpRecord g_record;
size_t g_served = 0;

// Distinct handles that point nowhere.
int g_handleTargets[3];
HINTERNET const kSession = &g_handleTargets[0];
HINTERNET const kConnection = &g_handleTargets[1];
HINTERNET const kRequest = &g_handleTargets[2];

// Records the call; true when the script makes it fail.
bool Fails(const char* name) {
    // The name is recorded before the failure check, so a failing call still appears in calls. The
    // comparison is exact, so an empty failing string matches no call.
    g_record.calls.emplace_back(name);
    return g_script.failing == name;
}

// Takes the script's time when name is the slow call, once: after it is recorded, so the
// record shows it before whatever happens while it waits.
void WaitIfSlow(const char* name) {
    // exchange(true) tests and sets the flag in one step, so only the first call of the named
    // function sleeps. Later calls return at once. An empty slowCall matches no name.
    if (g_script.slowCall != name || g_slowCallStarted.exchange(true)) return;
    std::this_thread::sleep_for(g_script.slowFor);
}

// A null pointer is recorded as an empty string. Open keeps proxyNameNull beside it to tell the
// two apart.
std::u16string Units(const char16_t* text) { return text ? std::u16string(text) : std::u16string(); }

BOOL CheckPlatform() { return Fails("WinHttpCheckPlatform") ? 0 : 1; }

// The real cracker's job is covered by its own tests; the routine only needs the pieces.
BOOL CrackUrl(const char16_t* url, DWORD length, DWORD, URL_COMPONENTS* components) {
    if (Fails("WinHttpCrackUrl") || !url) return 0;
    std::u16string_view text(url, length);
    size_t hostStart = text.find(u"://") + 3;
    size_t pathStart = std::min(text.find_first_of(u"/?", hostStart), text.size());
    size_t extraStart = std::min(text.find(u'?', hostStart), text.size());
    if (extraStart < pathStart) pathStart = extraStart;
    std::u16string_view hostPort = text.substr(hostStart, pathStart - hostStart);
    size_t colon = hostPort.find(u':');
    components->nScheme = text.starts_with(u"https") ? INTERNET_SCHEME_HTTPS : INTERNET_SCHEME_HTTP;
    components->nPort = components->nScheme == INTERNET_SCHEME_HTTPS ? 443 : 80;
    if (colon != std::u16string_view::npos) {
        // The port is built digit by digit from the URL the test gave, replacing the scheme's
        // default 443 or 80.
        components->nPort = 0;
        for (char16_t c : hostPort.substr(colon + 1)) components->nPort = static_cast<INTERNET_PORT>(components->nPort * 10 + (c - u'0'));
    }
    components->lpszHostName = const_cast<char16_t*>(url) + hostStart;
    // With no colon, colon is npos, and min gives the whole host-and-port length.
    components->dwHostNameLength = static_cast<DWORD>(std::min(colon, hostPort.size()));
    components->lpszUrlPath = const_cast<char16_t*>(url) + pathStart;
    components->dwUrlPathLength = static_cast<DWORD>(extraStart - pathStart);
    components->lpszExtraInfo = const_cast<char16_t*>(url) + extraStart;
    components->dwExtraInfoLength = static_cast<DWORD>(text.size() - extraStart);
    return 1;
}

HINTERNET Open(const char16_t*, DWORD accessType, const char16_t* proxyName, const char16_t*, DWORD) {
    g_record.accessType = accessType;
    g_record.proxyName = Units(proxyName);
    g_record.proxyNameNull = proxyName == nullptr;
    return Fails("WinHttpOpen") ? nullptr : kSession;
}

HINTERNET Connect(HINTERNET, const char16_t* host, INTERNET_PORT port, DWORD) {
    g_record.host = Units(host);
    g_record.port = port;
    return Fails("WinHttpConnect") ? nullptr : kConnection;
}

HINTERNET OpenRequest(HINTERNET, const char16_t* verb, const char16_t* objectName, const char16_t*, const char16_t*,
                      const char16_t* const*, DWORD flags) {
    g_record.verb = Units(verb);
    g_record.objectName = Units(objectName);
    g_record.requestFlags = flags;
    return Fails("WinHttpOpenRequest") ? nullptr : kRequest;
}

BOOL SetTimeouts(HINTERNET, int32_t resolveMs, int32_t connectMs, int32_t sendMs, int32_t receiveMs) {
    g_record.timeouts = {resolveMs, connectMs, sendMs, receiveMs};
    return Fails("WinHttpSetTimeouts") ? 0 : 1;
}

BOOL SetCredentials(HINTERNET, DWORD target, DWORD scheme, const char16_t* user, const char16_t* password, void*) {
    g_record.credentials.push_back({target, scheme, Units(user), Units(password)});
    // Fails only when the script names this function and the target equals
    // failingCredentialsTarget, so one of two credential calls can fail while the other succeeds.
    return Fails("WinHttpSetCredentials") && g_script.failingCredentialsTarget == target ? 0 : 1;
}

BOOL CloseHandle(HINTERNET handle) {
    g_record.calls.emplace_back("WinHttpCloseHandle");
    g_record.closed.push_back(handle == kRequest ? "request" : handle == kConnection ? "connection" : handle == kSession ? "session" : "?");
    return 1;
}

BOOL SetOption(HINTERNET, DWORD option, void* buffer, DWORD length) {
    DWORD value = 0;
    // Only the first DWORD of the buffer is read as the option's value. The length is recorded as
    // given.
    std::memcpy(&value, buffer, sizeof value);
    g_record.options.push_back({option, value, length});
    return Fails("WinHttpSetOption") && g_script.failingOptionValue == value ? 0 : 1;
}

BOOL AddRequestHeaders(HINTERNET, const char16_t* headers, DWORD length, DWORD modifiers) {
    g_record.headers.assign(headers, length);
    // Reads one unit past the counted length to see whether the caller ended the block with a NUL,
    // so the buffer must hold length + 1 units.
    g_record.headersTerminated = headers[length] == u'\0';
    g_record.headersModifiers = modifiers;
    return Fails("WinHttpAddRequestHeaders") ? 0 : 1;
}

BOOL SendRequest(HINTERNET, const char16_t*, DWORD, const void* optional, DWORD optionalLength, DWORD totalLength,
                 uintptr_t) {
    g_record.sentBody = optional ? std::string(static_cast<const char*>(optional), optionalLength) : "";
    g_record.optionalLength = optionalLength;
    g_record.totalLength = totalLength;
    // Each send rewinds the body, so a repeated request is served from its first byte.
    g_served = 0;
    const bool fails = Fails("WinHttpSendRequest");
    WaitIfSlow("WinHttpSendRequest");
    return fails ? 0 : 1;
}

BOOL ReceiveResponse(HINTERNET, void*) {
    const bool fails = Fails("WinHttpReceiveResponse");
    WaitIfSlow("WinHttpReceiveResponse");
    return fails ? 0 : 1;
}

BOOL QueryDataAvailable(HINTERNET, DWORD* available) {
    g_record.calls.emplace_back("WinHttpQueryDataAvailable");
    WaitIfSlow("WinHttpQueryDataAvailable");
    // Two bytes at a time, so the loop turns more than once.
    size_t left = g_script.body.size() - g_served;
    *available = static_cast<DWORD>(std::min<size_t>(left, 2));
    // When readFailsAfter is set and the body is used up, one more byte is announced so that the
    // routine calls ReadData, which then fails. Example: body "body" with readFailsAfter 4 gives
    // 2, 2, then 1, and the read at g_served 4 fails.
    if (left == 0 && g_script.readFailsAfter >= 0) *available = 1;
    // Otherwise 0 announces the end. With queryFailsAtTheEnd, the query itself fails at that point
    // instead.
    return left == 0 && g_script.queryFailsAtTheEnd ? 0 : 1;
}

BOOL ReadData(HINTERNET, void* buffer, DWORD toRead, DWORD* read) {
    g_record.calls.emplace_back("WinHttpReadData");
    WaitIfSlow("WinHttpReadData");
    // The failure also applies mid-body: with readFailsAfter 2, the first read delivers two bytes
    // and the next one fails.
    if (g_script.readFailsAfter >= 0 && g_served >= static_cast<size_t>(g_script.readFailsAfter)) return 0;
    size_t count = std::min<size_t>(toRead, g_script.body.size() - g_served);
    std::memcpy(buffer, g_script.body.data() + g_served, count);
    g_served += count;
    *read = static_cast<DWORD>(count);
    return 1;
}

BOOL QueryHeaders(HINTERNET, DWORD, const char16_t*, void* buffer, DWORD* size, DWORD*) {
    g_record.calls.emplace_back("WinHttpQueryHeaders");
    // The size is in bytes, including a terminating NUL unit, at two bytes per UTF-16 unit: 3
    // units need 8 bytes.
    auto needed = static_cast<DWORD>((g_script.rawHeaders.size() + 1) * 2);
    // A null or short buffer gets the needed size and a failure, the first half of
    // WinHttpQueryHeaders' two-call pattern. secondHeaderQueryFails makes the sized call fail as
    // well.
    if (!buffer || *size < needed) {
        *size = needed;
        return 0;
    }
    if (g_script.secondHeaderQueryFails) return 0;
    std::memcpy(buffer, g_script.rawHeaders.c_str(), needed);
    *size = needed - 2;
    return 1;
}

}  // namespace

void RecordingWinHttpTest::SetUp() {
    // Resetting here keeps one test's script, slow flag and record from reaching the next.
    // g_served is rewound by SendRequest instead.
    g_script = WinHttpScript();
    g_slowCallStarted = false;
    g_record = WinHttpRecord();
    using binding::DeclaredSymbol;
    binding::RegisterSystemLibrary("Winhttp.dll", {
        DeclaredSymbol<binding::kWinHttpCheckPlatform>(&CheckPlatform),
        DeclaredSymbol<binding::kWinHttpCrackUrl>(&CrackUrl),
        DeclaredSymbol<binding::kWinHttpOpen>(&Open),
        DeclaredSymbol<binding::kWinHttpConnect>(&Connect),
        DeclaredSymbol<binding::kWinHttpOpenRequest>(&OpenRequest),
        DeclaredSymbol<binding::kWinHttpSetTimeouts>(&SetTimeouts),
        DeclaredSymbol<binding::kWinHttpSetCredentials>(&SetCredentials),
        DeclaredSymbol<binding::kWinHttpCloseHandle>(&CloseHandle),
        DeclaredSymbol<binding::kWinHttpSetOption>(&SetOption),
        DeclaredSymbol<binding::kWinHttpAddRequestHeaders>(&AddRequestHeaders),
        DeclaredSymbol<binding::kWinHttpSendRequest>(&SendRequest),
        DeclaredSymbol<binding::kWinHttpReceiveResponse>(&ReceiveResponse),
        DeclaredSymbol<binding::kWinHttpQueryDataAvailable>(&QueryDataAvailable),
        DeclaredSymbol<binding::kWinHttpReadData>(&ReadData),
        DeclaredSymbol<binding::kWinHttpQueryHeaders>(&QueryHeaders),
    });
    // Drops bindings resolved earlier, so the next call binds to the functions just registered.
    binding::ResetBindings();
    yields_ = 0;
    // Counts every pending-message yield made during the test, for yields().
    SetPendingMessagesHook([this] { ++yields_; });
}

void RecordingWinHttpTest::TearDown() {
    SetPendingMessagesHook(nullptr);
    // Re-registers the platform libraries and resets the bindings again, so later tests resolve
    // the real functions.
    platform::RegisterSystemLibraries();
    binding::ResetBindings();
}

int RecordingWinHttpTest::CharsetStepYields(const std::string& body) {
    int count = 0;
    // Swaps in a local counter while the charset step runs on a copy of the page, then restores
    // the yields_ hook. These yields are therefore not added to yields().
    SetPendingMessagesHook([&count] { ++count; });
    Bytes bytes = BytesFromAddress(body.data(), static_cast<int32_t>(body.size()));
    ApplyCharsetStep(BytesToText(bytes), bytes);
    SetPendingMessagesHook([this] { ++yields_; });
    return count;
}

WinHttpScript& RecordingWinHttpTest::script() { return g_script; }
const WinHttpRecord& RecordingWinHttpTest::record() { return g_record; }
// Clears only the record. The script and g_served are left as they are.
void RecordingWinHttpTest::ClearRecord() { g_record = WinHttpRecord(); }
bool RecordingWinHttpTest::SlowCallStarted() { return g_slowCallStarted; }

// Converts recorded UTF-16 into GBK bytes so it can be compared with Text values.
std::string Narrow(const std::u16string& text) { return Utf16ToGbk(text).str(); }

}  // namespace korvel::testing
