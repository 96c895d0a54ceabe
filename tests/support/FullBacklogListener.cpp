#include "tests/support/FullBacklogListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace korvel::testing {
namespace {

// A connect on loopback that is answered completes at once; one whose SYN was dropped is
// still pending after this long.
constexpr int kAnswerWaitMs = 200;
// More connections than any kernel queues for a backlog of 0.
constexpr int kMostFillers = 64;

sockaddr_in LoopbackAddress(uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

// A non-blocking connect to port: the socket once connected, -1 once it is still
// unanswered after kAnswerWaitMs (the queue is full) or failed.
int ConnectOrTimeOut(uint16_t port, bool& unanswered) {
    unanswered = false;
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in address = LoopbackAddress(port);
    connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    pollfd entry{fd, POLLOUT, 0};
    int ready = poll(&entry, 1, kAnswerWaitMs);
    int error = 0;
    socklen_t length = sizeof error;
    if (ready == 1 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0) return fd;
    unanswered = ready == 0;
    close(fd);
    return -1;
}

}  // namespace

FullBacklogListener::FullBacklogListener() {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = LoopbackAddress(0);
    socklen_t length = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 0) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return;
    }
    port_ = ntohs(address.sin_port);
    if (!Fill()) port_ = 0;
}

FullBacklogListener::~FullBacklogListener() {
    for (int fd : fillers_) close(fd);
    if (listener_ >= 0) close(listener_);
}

// Connects until a connect goes unanswered; the ones answered stay queued for ever.
bool FullBacklogListener::Fill() {
    for (int i = 0; i < kMostFillers; ++i) {
        bool unanswered = false;
        int fd = ConnectOrTimeOut(port_, unanswered);
        if (unanswered) return true;
        if (fd < 0) return false;
        fillers_.push_back(fd);
    }
    return false;
}

}  // namespace korvel::testing
