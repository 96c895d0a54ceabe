#pragma once
// An https server with a certificate made on the spot and signed by itself, which no
// client trusts: `openssl s_server` on an ephemeral port of 127.0.0.1. On Linux it is a
// child program of the test, which the destructor stops, removing its files; every wait is
// bounded. The Windows test programs have no OpenSSL: there the server runs on the Linux
// side for the whole suite (windows/tls-server.in), and this only reads its port.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "tests/support/ChildProgram.h"
#include "tests/support/TempFolder.h"

namespace korvel::testing {

class SelfSignedTlsServer {
public:
    SelfSignedTlsServer();    // running (port() != 0) or failed (port() == 0)
    ~SelfSignedTlsServer();
    SelfSignedTlsServer(const SelfSignedTlsServer&) = delete;
    SelfSignedTlsServer& operator=(const SelfSignedTlsServer&) = delete;

    uint16_t port() const { return port_; }
    // "https://127.0.0.1:<port>" followed by pathAndQuery.
    std::string Url(std::string_view pathAndQuery = "/") const {
        return "https://127.0.0.1:" + std::to_string(port_) + std::string(pathAndQuery);
    }

private:
    testing_support::TempFolder folder_;  // the key and the certificate
    std::unique_ptr<testing_support::ChildProgram> server_;
    uint16_t port_ = 0;
};

}  // namespace korvel::testing
