#pragma once
// The objects behind the opaque WinHTTP handles. Each handle stands alone: a connection
// copies what it needs from its session, a request from its connection, so closing them
// in any order leaves no dangling reference.
//
// Any thread may call: the table is shared, and a call holds the object it works on, so a
// close on another thread never frees it under the call. Calls on one request come one at
// a time, except the close, which may come while a send is still running and ends it.
#include <atomic>
#include <memory>
#include <string>

#include "core/binding/WindowsTypes.h"
#include "platform/linux/winhttp/CurlExchange.h"
#include "platform/linux/winhttp/ProxySetting.h"
#include "platform/linux/winhttp/RequestHeaderList.h"

namespace korvel::platform::winhttp {

struct Handle {
    virtual ~Handle() = default;
    // Set when the handle is closed; a call still running on the object gives up.
    std::atomic<bool> closed{false};
};

struct Session : Handle {
    std::string agent;    // UTF-8; sent as User-Agent unless a request names its own
    ProxySetting proxy;   // no entries: every request goes direct
};

struct Connection : Handle {
    std::string agent;
    ProxySetting proxy;
    std::string host;     // UTF-8
    INTERNET_PORT port = 0;   // 0: the scheme's default
};

struct Request : Handle {
    enum class Stage { Opened, Sent, Received };

    // Set up by WinHttpOpenRequest and the option calls.
    std::string url;          // absolute, as libcurl takes it
    std::string verb;
    bool secure = false;
    std::string agent;
    RequestHeaderList headers;
    ExchangeTimeouts timeouts;
    ExchangeCredentials server;
    ExchangeCredentials proxyCredentials;
    std::string proxyUrl;
    bool cookieEngine = true;
    bool followRedirects = true;
    // Revocation checking was asked for. The TLS library verifies the chain and the host
    // name on every request; it offers no revocation switch beyond that, so this stays a
    // record of the request.
    bool revocationCheckRequested = false;

    // Filled by WinHttpSendRequest, served by the receive and read calls.
    Stage stage = Stage::Opened;
    ExchangeResult response;
    size_t served = 0;        // body bytes handed to the caller so far
};

// Hands out a new handle for the object, which the table then shares.
HINTERNET Adopt(std::shared_ptr<Handle> object);

// Closes handle and marks its object closed; false when it is not open. The object lives
// on until the last call that holds it returns.
bool Close(HINTERNET handle);

// The object behind handle when it is open; null otherwise. The caller holds it for the
// length of its call.
std::shared_ptr<Handle> LookupAny(HINTERNET handle);

// The object behind handle when it is open and of type T; null otherwise.
template <typename T>
std::shared_ptr<T> Lookup(HINTERNET handle) {
    return std::dynamic_pointer_cast<T>(LookupAny(handle));
}

}  // namespace korvel::platform::winhttp
