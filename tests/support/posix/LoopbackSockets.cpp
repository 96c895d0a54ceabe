// The loopback server's socket calls over POSIX.
#include "tests/support/LoopbackSockets.h"

#include <arpa/inet.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace korvel::testing::sockets {

// SOCK_CLOEXEC keeps child programs from inheriting the listener; getsockname reads back the port
// actually given when 0 was asked for. Any failing step closes the socket and returns kNoSocket,
// and *bound is written only on success.
Socket ListenOnLoopback(uint16_t port, uint16_t* bound, int backlog) {
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0) return kNoSocket;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    socklen_t length = sizeof address;
    int reuse = 1;
    // SO_REUSEADDR lets a port be bound again while earlier connections on it are still closing.
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener, backlog) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(listener);
        return kNoSocket;
    }
    *bound = ntohs(address.sin_port);
    return listener;
}

// *unanswered is cleared first so that it holds a value on every return path.
Socket ConnectWithin(uint16_t port, int milliseconds, bool* unanswered) {
    *unanswered = false;
    const int connection = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (connection < 0) return kNoSocket;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    // The socket is non-blocking, so connect usually returns at once with the connection still in
    // progress; its result is ignored because poll and SO_ERROR tell the outcome. The socket
    // returned stays non-blocking.
    connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address);
    pollfd entry{connection, POLLOUT, 0};
    const int ready = poll(&entry, 1, milliseconds);
    int error = 0;
    socklen_t length = sizeof error;
    // Writable with SO_ERROR 0 means connected; a refused connection is writable too but carries
    // an error.
    if (ready == 1 && getsockopt(connection, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0) return connection;
    *unanswered = ready == 0;
    close(connection);
    return kNoSocket;
}

Socket Accept(Socket listener) {
    // SOCK_CLOEXEC keeps child programs from inheriting the connection.
    const int connection = accept4(static_cast<int>(listener), nullptr, nullptr, SOCK_CLOEXEC);
    return connection < 0 ? kNoSocket : connection;
}

Readiness WaitReady(Socket socket, bool forWriting, int milliseconds) {
    pollfd entry{static_cast<int>(socket), static_cast<short>(forWriting ? POLLOUT : POLLIN), 0};
    const int ready = poll(&entry, 1, milliseconds);
    // poll also counts a hangup or an error on the socket as ready, so the next send or receive is
    // the call that reports it.
    if (ready > 0) return Readiness::kReady;
    return ready < 0 && errno != EINTR ? Readiness::kFailed : Readiness::kNotYet;
}

std::ptrdiff_t SendSome(Socket socket, std::string_view bytes) {
    // MSG_NOSIGNAL makes a send to a closed peer fail with EPIPE instead of raising SIGPIPE, which
    // would end the test process.
    const ssize_t sent = send(static_cast<int>(socket), bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) return 0;
    return sent <= 0 ? -1 : sent;
}

std::ptrdiff_t ReceiveSome(Socket socket, char* buffer, std::size_t capacity) {
    const ssize_t count = recv(static_cast<int>(socket), buffer, capacity, 0);
    if (count < 0 && errno == EINTR) return 0;
    // recv gives 0 at the end of the stream, which is reported as -1 like a failure, as the header
    // says.
    return count <= 0 ? -1 : count;
}

void CloseGracefully(Socket socket) {
    // Shutting down the writing side sends the end of stream before close lets the descriptor go.
    shutdown(static_cast<int>(socket), SHUT_WR);
    close(static_cast<int>(socket));
}

void Close(Socket socket) { close(static_cast<int>(socket)); }

// The kernel tells how many sent bytes the peer has not acknowledged yet (SIOCOUTQ).
void ResetAfterAcknowledgement(Socket socket, const std::atomic<bool>& stopping) {
    // The wait lasts at most 10 s, checking every 5 ms; it also ends when stopping is set, when
    // the ioctl fails, or when nothing is left outstanding.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int unacknowledged = 0;
    while (!stopping && std::chrono::steady_clock::now() < deadline &&
           ioctl(static_cast<int>(socket), SIOCOUTQ, &unacknowledged) == 0 && unacknowledged > 0) {
        poll(nullptr, 0, 5);
    }
    // A linger turned on with a zero time makes close discard whatever is left and send a reset;
    // waiting first means the data has already reached the peer.
    linger abort{1, 0};
    setsockopt(static_cast<int>(socket), SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    close(static_cast<int>(socket));
}

// poll with no descriptors serves as a sleep of the given milliseconds.
void Pause(int milliseconds) { poll(nullptr, 0, milliseconds); }

}  // namespace korvel::testing::sockets
