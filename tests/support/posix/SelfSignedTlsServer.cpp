// The https server as a child of the test: openssl makes the key and certificate in a
// folder of the server's own, then serves on an ephemeral port of 127.0.0.1.
#include "tests/support/SelfSignedTlsServer.h"

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "tests/support/ChildProgram.h"

namespace korvel::testing {
namespace {

using namespace std::chrono_literals;

// s_server reports "ACCEPT 127.0.0.1:<port>" once it listens.
uint16_t AcceptedPort(const std::string& output) {
    std::istringstream words(output);
    std::string word, address;
    while (words >> word) {
        if (word == "ACCEPT" && words >> address) {
            size_t colon = address.rfind(':');
            return colon == std::string::npos ? 0 : static_cast<uint16_t>(std::atoi(address.c_str() + colon + 1));
        }
    }
    return 0;
}

}  // namespace

SelfSignedTlsServer::SelfSignedTlsServer() {
    if (folder_.path().empty()) return;
    const std::string key = (folder_.path() / "key.pem").string();
    const std::string certificate = (folder_.path() / "certificate.pem").string();
    const testing_support::ChildResult made = testing_support::RunChild(
        {.program = "openssl",
         .arguments = {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                       key, "-out", certificate, "-days", "1", "-subj", "/CN=127.0.0.1"},
         .timeLimit = 10s});
    if (!made.EndedWith(0)) return;
    server_ = std::make_unique<testing_support::ChildProgram>(testing_support::ChildCommand{
        .program = "openssl",
        .arguments = {"s_server", "-accept", "127.0.0.1:0", "-cert", certificate, "-key", key, "-www"}});
    if (!server_->Started()) return;
    for (int waited = 0; waited < 100 && port_ == 0; ++waited) {   // at most 5 s
        std::this_thread::sleep_for(50ms);
        port_ = AcceptedPort(server_->Output());
    }
}

SelfSignedTlsServer::~SelfSignedTlsServer() {
    if (server_) server_->Stop(5s);
}

}  // namespace korvel::testing
