#pragma once
// The few socket calls the loopback HTTP server makes, one implementation per platform
// (support/posix/, support/windows/), so the server itself reads the same on both.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace korvel::testing::sockets {

// A socket descriptor or handle; kNoSocket for none.
using Socket = std::intptr_t;
inline constexpr Socket kNoSocket = -1;

// A socket listening on 127.0.0.1 at port (0: an ephemeral one) with the given accept
// queue, with the port it got in *bound; kNoSocket when it cannot be had.
Socket ListenOnLoopback(uint16_t port, uint16_t* bound, int backlog = 64);
// A connection to 127.0.0.1:port once the peer answers within milliseconds; kNoSocket when
// it does not (*unanswered: still waiting then, rather than refused or failed).
Socket ConnectWithin(uint16_t port, int milliseconds, bool* unanswered);
// The next connection waiting on listener; kNoSocket when none.
Socket Accept(Socket listener);

enum class Readiness { kReady, kNotYet, kFailed };
// Waits up to milliseconds until the socket can be read (or written, forWriting).
Readiness WaitReady(Socket socket, bool forWriting, int milliseconds);

// Bytes sent or received by one call, 0 when an interruption asks to try again, -1 on a
// failure or (receiving) the end of the stream.
std::ptrdiff_t SendSome(Socket socket, std::string_view bytes);
std::ptrdiff_t ReceiveSome(Socket socket, char* buffer, std::size_t capacity);

// Ends the sending side, then closes: the peer sees a plain end of stream.
void CloseGracefully(Socket socket);
void Close(Socket socket);
// Waits, bounded and noticing a stop, until the peer has acknowledged every byte sent,
// then closes with a reset (RST) instead of an end of stream.
void ResetAfterAcknowledgement(Socket socket, const std::atomic<bool>& stopping);

void Pause(int milliseconds);

}  // namespace korvel::testing::sockets
