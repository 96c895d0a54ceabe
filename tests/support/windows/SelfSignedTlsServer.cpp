// The suite's https server, started on the Linux side before the Windows tests run: its
// port comes from the file the start wrote (KORVEL_TLS_PORT_FILE).
#include "tests/support/SelfSignedTlsServer.h"

#include <fstream>

namespace korvel::testing {

SelfSignedTlsServer::SelfSignedTlsServer() {
    std::ifstream file(KORVEL_TLS_PORT_FILE);
    unsigned port = 0;
    if (file >> port && port < 65536) port_ = static_cast<uint16_t>(port);
}

SelfSignedTlsServer::~SelfSignedTlsServer() = default;

}  // namespace korvel::testing
