#include "http/HttpRequest.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "core/BytesOperations.h"
#include "core/Services.h"
#include "core/TextOperations.h"
#include "core/binding/Binding.h"
#include "core/os/ThreadError.h"
#include "http/DeclaredBodyLength.h"
#include "http/NetworkWait.h"
#include "http/RegexObject.h"
#include "http/RequestErrors.h"
#include "http/RequestHeaderBlock.h"
#include "http/ResponseSteps.h"
#include "http/TextConversions.h"

namespace korvel {
namespace {

using binding::Call;

constexpr DWORD kAskForPointer = 0xFFFFFFFF;
constexpr int32_t kDefaultTimeoutMs = 30000;
// The largest time-out whose milliseconds still fit a 32-bit signed integer.
constexpr int32_t kLongestTimeoutSeconds = 2147483;

const char* VerbOf(int32_t method) {
    switch (method) {
        case 1: return "POST";
        case 2: return "HEAD";
        case 3: return "PUT";
        default: return "GET";
    }
}

// The step's error for a receive that failed, by the code it left: a reply that is no HTTP
// came but could not be read (713); a redirect that could not be followed, in a loop or to
// another scheme, is the redirect's (709); anything else is a server that did not answer.
RequestError ReceiveFailure(uint32_t code) {
    switch (code) {
        case ERROR_WINHTTP_INVALID_SERVER_RESPONSE: return RequestError::kBodyNotRead;
        case ERROR_WINHTTP_REDIRECT_FAILED: return RequestError::kRedirectOptionNotSet;
        default: return RequestError::kNoResponse;
    }
}

int32_t TimeoutMs(int32_t seconds) {
    return seconds > 0 ? std::min(seconds, kLongestTimeoutSeconds) * 1000 : kDefaultTimeoutMs;
}

// A pointer to the first UTF-16 unit of converted text, or null for empty Bytes.
const char16_t* Wide(const Bytes& utf16) { return static_cast<const char16_t*>(utf16.ArgumentPointer()); }

// The UTF-16 units from a cracked URL piece, as Bytes.
Bytes UnitsAt(const char16_t* units, DWORD count) { return BytesFromAddress(units, static_cast<int32_t>(count * 2)); }

// One call of the routine: its handles, the URL pieces and the count of steps that
// succeeded (each is owed one yield before the handles close).
class RequestCall {
public:
    RequestCall(const HttpRequestArguments& arguments, const ResponseOutputs& outputs, Text* failureText,
                bool* overLimit)
        : a_(arguments),
          out_(outputs),
          failureText_(failureText),
          overLimit_(overLimit),
          wait_([this] { return ShouldGiveUp(); }, [this] { CancelRequest(); }) {}

    Text Run();

private:
    // Calls entry N on the network-waiting thread; the window takes its messages meanwhile.
    // A request given up is not called again, so the call fails at once: its handle may
    // have been closed while the call before it ran.
    template <binding::Entry N, typename... Args>
    auto Waiting(Args... args) {
        return WaitingForError<N>(nullptr, args...);
    }
    // As Waiting; when the call fails and error is given, *error receives the code the call
    // left for its thread, read on that thread.
    template <binding::Entry N, typename... Args>
    auto WaitingForError(uint32_t* error, Args... args) {
        auto* function = binding::BoundFunction<N>();
        if (wait_.GiveUpNow()) return decltype(function(args...)){};
        return wait_.Run([=] {
            auto result = function(args...);
            if (!result && error) *error = LastThreadError();
            return result;
        });
    }
    bool ShouldGiveUp();
    Text GivenUp();
    void CancelRequest();
    void Fail(RequestError error);
    bool Succeeded(bool ok, RequestError error);
    Text ReadResponse();
    bool CrackUrl();
    bool OpenHandles();
    std::optional<RequestError> ConfigureRequest();
    Bytes ReadBody();
    DWORD WantedBytes(DWORD available, const Bytes& body) const;
    Text Finish(const Text& result);  // yields, closes, returns
    Text CloseAtOnce(RequestError error);

    const HttpRequestArguments& a_;
    ResponseOutputs out_;
    Text* failureText_;
    bool* overLimit_;
    bool pastDeadline_ = false;
    bool bodyEnded_ = false;       // the data calls said the body is over, none failed
    // Each call holds one regular-expression object from its start to its return.
    RegexObject regex_;
    int32_t yieldsOwed_ = 0;
    HINTERNET session_ = nullptr;
    HINTERNET connection_ = nullptr;
    HINTERNET request_ = nullptr;
    Bytes url_;                 // UTF-16 with NUL; the cracked pieces point into it
    URL_COMPONENTS components_;
    Text host_;
    Bytes objectName_;          // UTF-16 with NUL
    INTERNET_PORT port_ = 0;
    bool secure_ = false;
    bool requestClosed_ = false;   // closed early, to cancel a call that waits on it
    // Last: its thread ends before the handles and buffers the calls use.
    NetworkWait wait_;
};

bool RequestCall::ShouldGiveUp() {
    if (a_.deadline && std::chrono::steady_clock::now() >= *a_.deadline) {
        pastDeadline_ = true;
        return true;
    }
    return a_.giveUp && a_.giveUp();
}

// The end of a request given up: past its deadline the server is taken as not answering,
// whichever step waited for it.
Text RequestCall::GivenUp() {
    if (pastDeadline_) Fail(RequestError::kNoResponse);
    return Text();
}

// Closing the request handle makes a call that waits on it return with a failure.
void RequestCall::CancelRequest() {
    if (!request_ || requestClosed_) return;
    Call<binding::kWinHttpCloseHandle>(request_);
    requestClosed_ = true;
}

void RequestCall::Fail(RequestError error) {
    *out_.statusText = RequestErrorText(error);
    *failureText_ = *out_.statusText;
}

bool RequestCall::Succeeded(bool ok, RequestError error) {
    if (ok) {
        ++yieldsOwed_;
    } else {
        Fail(error);
    }
    return ok;
}

// Cracks the URL, then takes host, object name, port and scheme from it.
bool RequestCall::CrackUrl() {
    url_ = AnsiToUtf16(a_.url);
    components_.dwStructSize = sizeof(URL_COMPONENTS);
    components_.dwSchemeLength = kAskForPointer;
    components_.dwHostNameLength = kAskForPointer;
    components_.dwUrlPathLength = kAskForPointer;
    components_.dwExtraInfoLength = kAskForPointer;
    auto units = static_cast<DWORD>(std::max(BytesLength(url_) / 2 - 1, 0));
    if (!Succeeded(Call<binding::kWinHttpCrackUrl>(Wide(url_), units, 0u, &components_), RequestError::kUrlNotCracked)) {
        return false;
    }

    host_ = Utf16ToAnsi(UnitsAt(components_.lpszHostName, components_.dwHostNameLength));
    if (components_.dwUrlPathLength < 1) {
        // Without a path the request goes to "/", and any query is left behind.
        objectName_ = AnsiToUtf16(Text("/"));
    } else {
        objectName_ = ConcatBytes(UnitsAt(components_.lpszUrlPath, components_.dwUrlPathLength),
                                  UnitsAt(components_.lpszExtraInfo, components_.dwExtraInfoLength), BlankBytes(2));
    }
    port_ = components_.nPort;
    secure_ = components_.nScheme == INTERNET_SCHEME_HTTPS;
    return true;
}

// Opens the session, the connection and the request, each on the one before.
bool RequestCall::OpenHandles() {
    Text proxy = a_.proxy.value_or(Text());
    DWORD accessType = proxy.empty() ? WINHTTP_ACCESS_TYPE_NO_PROXY : WINHTTP_ACCESS_TYPE_NAMED_PROXY;
    // The proxy serves the http scheme alone unless the request itself is secure.
    Text proxyName = proxy.empty() || secure_ ? proxy : ConcatText("http=", proxy);
    Bytes proxyWide = AnsiToUtf16(proxyName);
    session_ = Call<binding::kWinHttpOpen>(nullptr, accessType, Wide(proxyWide), nullptr, 0u);
    if (!Succeeded(session_ != nullptr, RequestError::kSessionNotOpened)) return false;

    Bytes hostWide = AnsiToUtf16(host_);
    connection_ = Call<binding::kWinHttpConnect>(session_, Wide(hostWide), port_, 0u);
    if (!Succeeded(connection_ != nullptr, RequestError::kConnectionNotOpened)) return false;

    Bytes verbWide = AnsiToUtf16(Text(VerbOf(a_.method.value_or(0))));
    request_ = Call<binding::kWinHttpOpenRequest>(connection_, Wide(verbWide), Wide(objectName_), nullptr, nullptr,
                                                  nullptr, secure_ ? WINHTTP_FLAG_SECURE : 0u);
    return Succeeded(request_ != nullptr, RequestError::kRequestNotOpened);
}

// Sets the credentials, the cookie option and the redirect option: the error that ends
// the call at once, or nothing.
std::optional<RequestError> RequestCall::ConfigureRequest() {
    auto setCredentials = [this](DWORD target, const std::optional<Text>& user, const std::optional<Text>& password) {
        Text name = user.value_or(Text()), secret = password.value_or(Text());
        if (name.empty() || secret.empty()) return true;
        Bytes nameWide = AnsiToUtf16(name), secretWide = AnsiToUtf16(secret);
        return Call<binding::kWinHttpSetCredentials>(request_, target, WINHTTP_AUTH_SCHEME_BASIC, Wide(nameWide),
                                                     Wide(secretWide), nullptr) != 0;
    };
    if (!setCredentials(WINHTTP_AUTH_TARGET_SERVER, a_.user, a_.password)) {
        return RequestError::kServerCredentialsNotSet;
    }
    if (!setCredentials(WINHTTP_AUTH_TARGET_PROXY, a_.proxyUser, a_.proxyPassword)) {
        return RequestError::kProxyCredentialsNotSet;
    }

    // Without cookies the platform's own cookie handling is switched off; with them it
    // stays on, and revocation checking is asked for instead.
    DWORD enable = 1;
    DWORD option = a_.cookies ? WINHTTP_OPTION_ENABLE_FEATURE : WINHTTP_OPTION_DISABLE_FEATURE;
    if (!Call<binding::kWinHttpSetOption>(request_, option, &enable, 4u)) return RequestError::kCookieOptionNotSet;
    if (a_.noRedirect.value_or(false)) {
        DWORD disableRedirects = WINHTTP_DISABLE_REDIRECTS;
        if (!Call<binding::kWinHttpSetOption>(request_, WINHTTP_OPTION_DISABLE_FEATURE, &disableRedirects, 4u)) {
            return RequestError::kRedirectOptionNotSet;
        }
    }
    return std::nullopt;
}

// The bytes to ask for: all that are available, or with a body limit no more than one
// byte past it, enough to tell that the body passes it.
DWORD RequestCall::WantedBytes(DWORD available, const Bytes& body) const {
    if (!a_.bodyLimit) return available;
    const int64_t room = int64_t{std::max(*a_.bodyLimit, 0)} + 1 - BytesLength(body);
    return static_cast<DWORD>(std::min<int64_t>(available, std::max<int64_t>(room, 1)));
}

// Reads the body: as many bytes as are available, until none are; a failed call keeps
// what came. A failed query is no end of the body either: the connection broke.
Bytes RequestCall::ReadBody() {
    Bytes body;
    while (true) {
        DWORD available = 0;
        DWORD* availableOut = &available;
        if (!Waiting<binding::kWinHttpQueryDataAvailable>(request_, availableOut)) {
            Fail(RequestError::kBodyNotRead);
            break;
        }
        if (static_cast<int32_t>(available) < 1) {
            bodyEnded_ = true;
            break;
        }
        const DWORD wanted = WantedBytes(available, body);
        Bytes buffer = BlankBytes(static_cast<int32_t>(wanted));
        DWORD read = 0;
        DWORD* readOut = &read;
        if (!Waiting<binding::kWinHttpReadData>(request_, buffer.ArgumentPointer(), wanted, readOut)) {
            Fail(RequestError::kBodyNotRead);
            break;
        }
        // A read that brings nothing although data was announced would loop for ever.
        if (read == 0) break;
        body.vector().insert(body.vector().end(), buffer.data(), buffer.data() + std::min(read, wanted));
        if (a_.bodyLimit && BytesLength(body) > *a_.bodyLimit) {
            *overLimit_ = true;
            break;
        }
    }
    return body;
}

Text RequestCall::Finish(const Text& result) {
    for (int32_t i = 0; i < yieldsOwed_; ++i) ProcessPendingMessages();
    if (request_ && !requestClosed_) Call<binding::kWinHttpCloseHandle>(request_);
    if (connection_) Call<binding::kWinHttpCloseHandle>(connection_);
    if (session_) Call<binding::kWinHttpCloseHandle>(session_);
    return result;
}

// The early end of a failed configuration: the handles close without the yields.
Text RequestCall::CloseAtOnce(RequestError error) {
    Fail(error);
    yieldsOwed_ = 0;
    return Finish(Text());
}

Text RequestCall::Run() {
    if (!Succeeded(Call<binding::kWinHttpCheckPlatform>() != 0, RequestError::kPlatformUnsupported)) {
        return Finish(Text());
    }
    if (!CrackUrl() || !OpenHandles()) return Finish(Text());
    int32_t ms = TimeoutMs(a_.timeoutSeconds.value_or(0));
    if (!Succeeded(Call<binding::kWinHttpSetTimeouts>(request_, ms, ms, ms, ms) != 0, RequestError::kTimeoutsNotSet)) {
        return Finish(Text());
    }
    if (const std::optional<RequestError> error = ConfigureRequest()) return CloseAtOnce(*error);

    Bytes headers = AnsiToUtf16(BuildRequestHeaderBlock(a_.extraHeaders.value_or(Text()), a_.cookies.value_or(Text())));
    auto headerUnits = static_cast<DWORD>(std::max(BytesLength(headers) / 2 - 1, 0));
    if (!Succeeded(Call<binding::kWinHttpAddRequestHeaders>(request_, Wide(headers), headerUnits,
                                                            WINHTTP_ADDREQ_FLAG_ADD | WINHTTP_ADDREQ_FLAG_REPLACE) != 0,
                   RequestError::kHeadersNotAdded)) {
        return Finish(Text());
    }
    return Finish(ReadResponse());
}

// Sends, receives, reads the body and runs the response steps. A request given up while
// it waited goes no further.
Text RequestCall::ReadResponse() {
    Bytes body = TextToBytes(a_.body.value_or(Text()));
    auto bodyLength = static_cast<DWORD>(BytesLength(body));
    const void* bodyBytes = body.ArgumentPointer();
    const char16_t* noHeaders = nullptr;
    if (!Succeeded(Waiting<binding::kWinHttpSendRequest>(request_, noHeaders, DWORD{0}, bodyBytes, bodyLength, bodyLength,
                                                         uintptr_t{0}) != 0,
                   RequestError::kNotSent) ||
        wait_.GaveUp()) {
        return GivenUp();
    }
    void* reserved = nullptr;
    uint32_t receiveError = 0;
    const BOOL received = WaitingForError<binding::kWinHttpReceiveResponse>(&receiveError, request_, reserved);
    if (!Succeeded(received != 0, ReceiveFailure(receiveError)) || wait_.GaveUp()) {
        return GivenUp();
    }
    Bytes responseBody = ReadBody();
    if (wait_.GaveUp()) return GivenUp();
    const int64_t bytesRead = BytesLength(responseBody);
    std::optional<Text> page = RunResponseSteps(request_, std::move(responseBody), out_, regex_);
    // The data calls may end quietly where the connection broke; the length the head
    // declared tells a body cut short. The status stays in statusText, as after a failed read.
    if (page && bodyEnded_ &&
        BodyShorterThanDeclared(*out_.returnedHeaders, bytesRead, VerbOf(a_.method.value_or(0)) == std::string_view("HEAD"))) {
        *failureText_ = RequestErrorText(RequestError::kBodyNotRead);
    }
    return page.value_or(Text());
}

}  // namespace

Text HttpRequest(const HttpRequestArguments& arguments) {
    // Outputs the caller did not give are written to scratch values dropped on return.
    Text scratchCookies, scratchHeaders, scratchLocation, scratchStatus, scratchFailure;
    Bytes scratchBytes;
    ResponseOutputs outputs{
        arguments.returnedHeaders ? arguments.returnedHeaders : &scratchHeaders,
        arguments.statusText ? arguments.statusText : &scratchStatus,
        arguments.returnedCookies ? arguments.returnedCookies : &scratchCookies,
        arguments.location ? arguments.location : &scratchLocation,
        arguments.responseBytes ? arguments.responseBytes : &scratchBytes,
    };
    Text* failureText = arguments.failureText ? arguments.failureText : &scratchFailure;
    *failureText = Text();
    bool scratchOverLimit = false;
    bool* overLimit = arguments.bodyOverLimit ? arguments.bodyOverLimit : &scratchOverLimit;
    *overLimit = false;
    return RequestCall(arguments, outputs, failureText, overLimit).Run();
}

}  // namespace korvel
