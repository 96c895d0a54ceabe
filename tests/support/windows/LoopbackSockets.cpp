// The loopback server's socket calls over Winsock.
#include "tests/support/LoopbackSockets.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>

namespace korvel::testing::sockets {
namespace {

// Socket carries the Winsock handle as an integer; each function here that receives one casts it
// back with this before calling Winsock.
SOCKET AsSocket(Socket socket) { return static_cast<SOCKET>(socket); }

// Winsock is started once for the test program and left running until it ends.
bool WinsockStarted() {
    // The lambda runs once, on the first call, under the thread-safe initialisation of a
    // function-local static; a failed WSAStartup is remembered, so later calls return kNoSocket
    // without retrying.
    static const bool started = [] {
        WSADATA data{};
        return ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
}

}  // namespace

Socket ListenOnLoopback(uint16_t port, uint16_t* bound, int backlog) {
    if (!WinsockStarted()) return kNoSocket;
    // WSA_FLAG_NO_HANDLE_INHERIT keeps the handle out of processes started from this one.
    const SOCKET listener = ::WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
    if (listener == INVALID_SOCKET) return kNoSocket;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    // getsockname needs length to hold the buffer size on entry.
    int length = sizeof address;
    // No SO_REUSEADDR: on Windows it would let another socket take the same port.
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener, backlog) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::closesocket(listener);
        return kNoSocket;
    }
    *bound = ntohs(address.sin_port);
    return static_cast<Socket>(listener);
}

// select() rather than WSAPoll: WSAPoll does not report a failed connect on Windows.
Socket ConnectWithin(uint16_t port, int milliseconds, bool* unanswered) {
    *unanswered = false;
    if (!WinsockStarted()) return kNoSocket;
    const SOCKET connection = ::WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
    if (connection == INVALID_SOCKET) return kNoSocket;
    // Non-blocking, so connect returns at once and the select below bounds the attempt; connect's
    // own result is ignored because select reports the outcome.
    u_long nonBlocking = 1;
    ::ioctlsocket(connection, FIONBIO, &nonBlocking);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    ::connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // Winsock marks a finished connect as writable and a refused one in the except set.
    fd_set writable, failed;
    FD_ZERO(&writable);
    FD_ZERO(&failed);
    FD_SET(connection, &writable);
    FD_SET(connection, &failed);
    // Example: 2500 ms becomes {2 s, 500000 µs}.
    timeval wait{milliseconds / 1000, (milliseconds % 1000) * 1000};
    const int ready = ::select(0, nullptr, &writable, &failed, &wait);
    // A timeout (ready 0) sets unanswered; a refusal or a select error leaves it false. A socket
    // that is returned stays non-blocking.
    if (ready == 1 && FD_ISSET(connection, &writable)) return static_cast<Socket>(connection);
    *unanswered = ready == 0;
    ::closesocket(connection);
    return kNoSocket;
}

Socket Accept(Socket listener) {
    // Blocks until a client arrives, since the listener is never set non-blocking.
    const SOCKET connection = ::accept(AsSocket(listener), nullptr, nullptr);
    return connection == INVALID_SOCKET ? kNoSocket : static_cast<Socket>(connection);
}

Readiness WaitReady(Socket socket, bool forWriting, int milliseconds) {
    // A negative milliseconds waits without limit and 0 only checks. Any positive count, including
    // a hang-up or error event, is taken as kReady.
    WSAPOLLFD entry{AsSocket(socket), static_cast<SHORT>(forWriting ? POLLWRNORM : POLLRDNORM), 0};
    const int ready = ::WSAPoll(&entry, 1, milliseconds);
    if (ready > 0) return Readiness::kReady;
    return ready < 0 ? Readiness::kFailed : Readiness::kNotYet;
}

std::ptrdiff_t SendSome(Socket socket, std::string_view bytes) {
    // The 1 << 20 cap keeps the count within send's int; the caller loops for the rest. A result
    // of 0 is also turned into -1.
    const int wanted = static_cast<int>(std::min<std::size_t>(bytes.size(), 1 << 20));
    const int sent = ::send(AsSocket(socket), bytes.data(), wanted, 0);
    return sent <= 0 ? -1 : sent;
}

std::ptrdiff_t ReceiveSome(Socket socket, char* buffer, std::size_t capacity) {
    // The peer's orderly close (0) and an error both become -1.
    const int wanted = static_cast<int>(std::min<std::size_t>(capacity, 1 << 20));
    const int count = ::recv(AsSocket(socket), buffer, wanted, 0);
    return count <= 0 ? -1 : count;
}

// shutdown(SD_SEND) sends FIN first, so the peer sees the stream end rather than a reset.
void CloseGracefully(Socket socket) {
    ::shutdown(AsSocket(socket), SD_SEND);
    ::closesocket(AsSocket(socket));
}

void Close(Socket socket) { ::closesocket(AsSocket(socket)); }

// Winsock does not tell how much the peer has acknowledged; on loopback every byte sent
// reaches the peer within moments, so a short pause stands in for the count.
void ResetAfterAcknowledgement(Socket socket, const std::atomic<bool>& stopping) {
    // At most 10 pauses of 20 ms, about 200 ms, cut short once stopping is set.
    for (int step = 0; step < 10 && !stopping; ++step) ::Sleep(20);
    // l_onoff 1 with l_linger 0 makes closesocket abort the connection, so the peer gets a reset
    // instead of a FIN.
    linger abort{1, 0};
    ::setsockopt(AsSocket(socket), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&abort), sizeof abort);
    ::closesocket(AsSocket(socket));
}

void Pause(int milliseconds) { ::Sleep(static_cast<DWORD>(milliseconds)); }

}  // namespace korvel::testing::sockets
