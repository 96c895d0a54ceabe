#pragma once
// The program's one HTTP client call: a complete synchronous request through the
// platform's HTTP services ("Winhttp.dll"), with default headers, cookies, redirects,
// credentials, a proxy and a time-out. Texts are GBK. Failures never throw: a failing
// step leaves its numbered error text in statusText and the result is the empty text.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "core/Bytes.h"
#include "core/Text.h"

namespace korvel {

// The arguments in their fixed order; fill them with designated initialisers. A value
// not given reads as the empty text, 0 or false, except cookies, whose being given also
// selects the cookie option. Outputs are the caller's variables; null ones are dropped.
struct HttpRequestArguments {
    Text url{};                                 // absolute http or https URL
    std::optional<int32_t> method{};            // 0 GET, 1 POST, 2 HEAD, 3 PUT, any other GET
    std::optional<Text> body{};                 // sent as its bytes, unencoded
    std::optional<Text> cookies{};              // value of a "Cookie: " request header
    Text* returnedCookies = nullptr;            // out: cookies the response set, "; " between
    std::optional<Text> extraHeaders{};         // request header lines, CR LF between
    Text* returnedHeaders = nullptr;            // out: raw response header text
    std::optional<bool> noRedirect{};           // true: a redirect reaches the caller unchanged
    std::optional<Text> user{};                 // Basic credentials for the server ...
    std::optional<Text> password{};             // ... set only when both are non-empty
    std::optional<Text> proxy{};                // "host" or "host:port"
    std::optional<Text> proxyUser{};            // Basic credentials for the proxy ...
    std::optional<Text> proxyPassword{};        // ... set only when both are non-empty
    std::optional<int32_t> timeoutSeconds{};    // 0 or less: 30; above 2147483: 2147483
    Text* location = nullptr;                   // in, out: target of a Location header
    Text* statusText = nullptr;                 // out: error text, or the response status
    Bytes* responseBytes = nullptr;             // out: the raw response body

    // Beyond the routine's own arguments, for a caller that must know more than statusText
    // keeps. out: the numbered error text of the step that failed, or the empty text.
    // Unlike statusText it keeps "713 读取数据失败!" when the response status follows it,
    // so a body cut short is told apart from a whole one.
    Text* failureText = nullptr;
    // Asked before each call that waits on the network and whenever the window's messages
    // have run during one; true cancels the request at once (its step fails, nothing more
    // is sent or read). Empty: the request runs to its end.
    std::function<bool()> giveUp{};
    // The most body bytes the caller takes, 0 or more. Reading stops as soon as the body
    // passes it (no more than bodyLimit + 1 bytes are read), the rest is left unread, and
    // the response steps run on what was read; bodyOverLimit, when given, then reads true.
    // Empty: no bound but memory.
    std::optional<int32_t> bodyLimit{};
    bool* bodyOverLimit = nullptr;              // out: reading stopped at bodyLimit
    // When the whole call must be over. Past it the request is given up wherever it waits,
    // as by giveUp, and the call fails with "712 服务器未响应!": a server that sends a byte
    // now and then, never quiet for a time-out, still cannot hold the caller. Empty: only
    // the time-outs of each step.
    std::optional<std::chrono::steady_clock::time_point> deadline{};
};

// The response body up to its first NUL as GBK text, or the empty text when the exchange
// did not get that far. A body that ends before the length its head declared (closed,
// reset or stalled) fails the read: "713 读取数据失败!", kept in failureText. While a call waits on the network the window's pending messages
// run at least every 100 ms, so handlers (another request among them) may run inside.
Text HttpRequest(const HttpRequestArguments& arguments);

}  // namespace korvel
