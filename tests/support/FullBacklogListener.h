#pragma once
// A port on 127.0.0.1 that accepts no connection and refuses none: a listener whose accept
// queue is full and never drained, so the kernel drops every further SYN and a client's
// connect waits until its own time-out. The queue is filled at construction with
// connections the listener never accepts (on Linux one fills a backlog of 0); the
// destructor closes them and the listener.
#include <cstdint>
#include <vector>

#include "tests/support/LoopbackSockets.h"

namespace korvel::testing {

class FullBacklogListener {
public:
    FullBacklogListener();
    ~FullBacklogListener();
    FullBacklogListener(const FullBacklogListener&) = delete;
    FullBacklogListener& operator=(const FullBacklogListener&) = delete;

    // 0 when no listener could be made or its queue could not be filled.
    uint16_t port() const { return port_; }

private:
    bool Fill();

    sockets::Socket listener_ = sockets::kNoSocket;
    uint16_t port_ = 0;
    std::vector<sockets::Socket> fillers_;
};

}  // namespace korvel::testing
