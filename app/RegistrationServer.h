#pragma once
// The companion application's registration server: one host, plain HTTP, and the two
// addresses the import workflow uses on it. The program's own server is fixed when the
// program is built; nothing a user does at run time moves it.
#include <chrono>
#include <cstdint>
#include <optional>
#include <utility>

#include "core/Text.h"

namespace korvel {

class RegistrationServer {
public:
    // How long a whole registration may take, redirects on the server included.
    static constexpr std::chrono::milliseconds kExchangeLimit{60000};

    // host: a name or an address, ASCII; port: 1..65535. timeoutSeconds and exchangeLimit,
    // for a test that cannot wait the request routine's default 30 seconds or a whole
    // minute: timeoutSeconds 1 or more, exchangeLimit above 0.
    RegistrationServer(Text host, uint16_t port, std::optional<int32_t> timeoutSeconds = std::nullopt,
                       std::chrono::milliseconds exchangeLimit = kExchangeLimit)
        : host_(std::move(host)), port_(port), timeoutSeconds_(timeoutSeconds), exchangeLimit_(exchangeLimit) {}

    // The server chosen at build time (KORVEL_REGISTRATION_HOST, port 81).
    static RegistrationServer BuiltIn();

    // Where the roster is posted: "http://" + host + ":" + port + "/kv/dj.asp".
    Text RegistrationUrl() const;
    // Where the phone application finds a registered roster: "http://" + host + ":" +
    // port + "/kv/ck.asp?id=" + reply, the reply appended exactly as received.
    Text ViewUrl(const Text& reply) const;
    // How long the request waits for each step; none given: the routine's default.
    std::optional<int32_t> TimeoutSeconds() const { return timeoutSeconds_; }
    // How long the whole registration may take.
    std::chrono::milliseconds ExchangeLimit() const { return exchangeLimit_; }

    const Text& Host() const { return host_; }
    uint16_t Port() const { return port_; }
    // "http://" + host + ":" + port.
    Text Origin() const;

private:
    Text host_;
    uint16_t port_;
    std::optional<int32_t> timeoutSeconds_;
    std::chrono::milliseconds exchangeLimit_;
};

}  // namespace korvel
