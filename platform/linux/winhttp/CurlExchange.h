#pragma once
// One complete HTTP exchange over one libcurl easy handle: connection, request, redirects
// and the whole response, collected in memory. Only CurlExchange.cpp includes libcurl.
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/linux/winhttp/RequestHeaderList.h"

namespace korvel::platform::winhttp {

// Milliseconds; 0 means no limit. Resolving and connecting share one bound, the larger
// of resolveMs and connectMs; the send and receive bounds are for silence.
struct ExchangeTimeouts {
    int32_t resolveMs = 0;
    int32_t connectMs = 60000;
    int32_t sendMs = 30000;
    int32_t receiveMs = 30000;
};

struct ExchangeCredentials {
    bool given = false;
    std::string user;       // code page 936 bytes, as the server sees them
    std::string password;
};

struct ExchangeRequest {
    std::string url;                  // absolute, UTF-8, path already escaped
    std::string verb;                 // "GET", "POST", "HEAD", "PUT" or any other token
    const RequestHeaderList* headers = nullptr;
    std::string_view body;            // sent exactly; must outlive the exchange
    std::string proxyUrl;             // "" for a direct connection
    ExchangeTimeouts timeouts;
    ExchangeCredentials server;
    ExchangeCredentials proxy;
    bool cookieEngine = true;         // cookies set during redirects are sent on
    // At most 10; POST becomes GET on 301, 302 and 303. A HEAD that carries a body ends at
    // its first answer, a redirect included.
    bool followRedirects = true;
    // Set from another thread to end the exchange; seen within a few tens of milliseconds,
    // whatever the exchange is waiting on. Null: the exchange cannot be cancelled.
    const std::atomic<bool>* cancelled = nullptr;
};

// Where the exchange stopped, in the caller's terms.
enum class ExchangeFailure {
    None,
    Send,      // no connection, TLS refused, or the request could not be sent whole
    Receive,   // the request went out but no final response headers came back
    Body,      // the final headers came, the connection broke inside the body
    Cancelled, // ended by the caller, through ExchangeRequest::cancelled
};

struct ExchangeResult {
    ExchangeFailure failure = ExchangeFailure::Send;
    std::string rawHeaders;           // final response: status line, headers, CR LF each, empty line
    std::string body;                 // every body byte that arrived, at most 128 MB (a Body failure past that)
    uint64_t bytesOwed = 0;           // Body failure: bytes the server still owed, at least 1
    // Receive failure: the code WinHTTP leaves for it (ERROR_WINHTTP_..., WindowsTypes.h).
    uint32_t receiveError = 0;
    std::string detail;               // libcurl's words, for a person reading a log
};

ExchangeResult PerformExchange(const ExchangeRequest& request);

// Starts libcurl once per process; the registration calls it.
void StartCurl();

}  // namespace korvel::platform::winhttp
