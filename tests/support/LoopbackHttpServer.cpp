/*
 * Runs a one-thread HTTP server. Serve polls the listener, accepts one connection at a time and
 * hands it to ServeConnection. ServeConnection reads and records the request, takes the next reply
 * under the mutex and acts by the reply's kind. The mutex guards the script, the default reply,
 * the recorded requests and the held connections, which the test's thread and the server's thread
 * share. stopping_ is read by every wait, so Stop can join the thread within about one poll step.
 * Connections are served one after another, so a slow reply delays reading the next request.
 */
#include "tests/support/LoopbackHttpServer.h"

#include <algorithm>
#include <chrono>

#include "core/AsciiCase.h"
#include "tests/support/LoopbackSockets.h"

namespace korvel::testing {
namespace {

using namespace sockets;

using Clock = std::chrono::steady_clock;
// Longest time any wait runs without looking at stopping_, and so roughly how long Stop waits for
// the thread.
constexpr int kPollStepMs = 50;
constexpr auto kRequestDeadline = std::chrono::seconds(10);
// A head still without its blank line past 1 MiB ends the read, and nothing is recorded.
constexpr size_t kHeaderLimit = 1 << 20;

// Strips only spaces and tabs, the blanks allowed around a header value.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Waits until fd is ready for events, in short steps so a stop is noticed; false at the
// deadline or on stop.
bool WaitFor(Socket fd, bool forWriting, Clock::time_point deadline, const std::atomic<bool>& stopping) {
    // Returns false on stop, at the deadline, or when the wait fails; each caller gives up on any
    // of them.
    while (!stopping && Clock::now() < deadline) {
        const Readiness ready = WaitReady(fd, forWriting, kPollStepMs);
        if (ready == Readiness::kReady) return true;
        if (ready == Readiness::kFailed) return false;
    }
    return false;
}

bool SendAll(Socket fd, std::string_view bytes, const std::atomic<bool>& stopping) {
    // One deadline covers every byte of this call, not each send.
    Clock::time_point deadline = Clock::now() + kRequestDeadline;
    while (!bytes.empty()) {
        if (!WaitFor(fd, true, deadline, stopping)) return false;
        const std::ptrdiff_t sent = SendSome(fd, bytes);
        if (sent < 0) return false;
        bytes.remove_prefix(static_cast<size_t>(sent));
    }
    return true;
}

// The head passed in always ends in the CR LF of its last line, so lineEnd is found. For "GET /a
// HTTP/1.1\r\nHost: x\r\n": method "GET", target "/a", headerLines "Host: x\r\n", headers {Host,
// x}.
RecordedRequest ParseHead(std::string_view head) {
    RecordedRequest request;
    size_t lineEnd = head.find("\r\n");
    request.requestLine = std::string(head.substr(0, lineEnd));
    size_t firstBlank = request.requestLine.find(' ');
    size_t secondBlank = request.requestLine.find(' ', firstBlank + 1);
    request.method = request.requestLine.substr(0, firstBlank);
    // Without a blank the method is the whole line and target stays empty. Without a second blank,
    // npos makes the target run to the line's end.
    if (firstBlank != std::string::npos) request.target = request.requestLine.substr(firstBlank + 1, secondBlank - firstBlank - 1);
    request.headerLines = std::string(head.substr(lineEnd + 2));
    std::string_view rest = request.headerLines;
    while (!rest.empty()) {
        size_t end = rest.find("\r\n");
        std::string_view line = rest.substr(0, end);
        size_t colon = line.find(':');
        // A line without a colon is left out of headers but stays in headerLines.
        if (colon != std::string_view::npos) {
            request.headers.emplace_back(std::string(line.substr(0, colon)), std::string(Trim(line.substr(colon + 1))));
        }
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 2);
    }
    return request;
}

// Reads one request: the head up to the empty line, then Content-Length body bytes.
std::optional<RecordedRequest> ReadRequest(Socket fd, const std::atomic<bool>& stopping) {
    Clock::time_point deadline = Clock::now() + kRequestDeadline;
    std::string received;
    size_t headEnd = std::string::npos;
    std::optional<RecordedRequest> request;
    size_t bodyLength = 0;
    // One 64 KiB receive buffer on the stack, appended to received after each read.
    char chunk[65536];
    while (true) {
        if (headEnd == std::string::npos) {
            headEnd = received.find("\r\n\r\n");
            if (headEnd != std::string::npos) {
                // headEnd + 2 keeps the last header line's CR LF and drops the blank line.
                request = ParseHead(std::string_view(received).substr(0, headEnd + 2));
                std::optional<std::string> length = request->Header("Content-Length");
                // Without Content-Length the body is taken as empty.
                bodyLength = length ? std::stoul(*length) : 0;
            } else if (received.size() > kHeaderLimit) {
                return std::nullopt;
            }
        }
        // The body starts after the four bytes of CR LF CR LF. With headEnd 20 and length 5, 29
        // bytes are needed and the body is bytes 24 to 28. Any bytes beyond it are ignored.
        if (request && received.size() >= headEnd + 4 + bodyLength) {
            request->body = received.substr(headEnd + 4, bodyLength);
            return request;
        }
        if (!WaitFor(fd, false, deadline, stopping)) return std::nullopt;
        const std::ptrdiff_t count = ReceiveSome(fd, chunk, sizeof chunk);
        if (count < 0) return std::nullopt;
        received.append(chunk, static_cast<size_t>(count));
    }
}

}  // namespace

// Returns the first match in arrival order, compared without regard to ASCII case.
std::optional<std::string> RecordedRequest::Header(std::string_view name) const {
    for (const auto& [headerName, value] : headers) {
        if (EqualIgnoringAsciiCase(headerName, name)) return value;
    }
    return std::nullopt;
}

// Counts every header with the name, so a header sent twice shows as 2.
size_t RecordedRequest::HeaderCount(std::string_view name) const {
    size_t count = 0;
    for (const auto& header : headers) count += EqualIgnoringAsciiCase(header.first, name) ? 1 : 0;
    return count;
}

ServerReply ServerReply::Raw(std::string response) {
    ServerReply reply;
    reply.response_ = std::move(response);
    return reply;
}

ServerReply ServerReply::Stall() {
    ServerReply reply;
    reply.kind_ = Kind::Stall;
    return reply;
}

ServerReply ServerReply::CloseWithoutAnswer() {
    ServerReply reply;
    reply.kind_ = Kind::Close;
    return reply;
}

// Announces the whole body but sends only its first sentBytes: body "hello" with 2 sends
// "Content-Length: 5" then "he". A sentBytes past the end sends the whole body.
ServerReply ServerReply::CutBody(std::string body, size_t sentBytes) {
    std::string head = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    return Raw(head + body.substr(0, sentBytes));
}

ServerReply ServerReply::From(Handler handler) {
    ServerReply reply;
    reply.kind_ = Kind::Handler;
    reply.handler_ = std::move(handler);
    return reply;
}

ServerReply ServerReply::LargeBody(uint64_t bodyBytes) {
    ServerReply reply;
    reply.kind_ = Kind::Large;
    reply.bodyBytes_ = bodyBytes;
    return reply;
}

ServerReply ServerReply::ResetMidBody(std::string body, size_t sentBytes) {
    // Reuses CutBody's bytes; only the kind changes, and that decides how ServeConnection ends the
    // connection.
    ServerReply reply = CutBody(std::move(body), sentBytes);
    reply.kind_ = Kind::Reset;
    return reply;
}

ServerReply ServerReply::StallMidBody(std::string body, size_t sentBytes) {
    ServerReply reply = CutBody(std::move(body), sentBytes);
    reply.kind_ = Kind::StallMidBody;
    return reply;
}

ServerReply ServerReply::Trickle(std::string response, std::chrono::milliseconds interval, size_t atOnce) {
    ServerReply reply = Raw(std::move(response));
    reply.kind_ = Kind::Trickle;
    reply.interval_ = interval;
    reply.atOnce_ = atOnce;
    return reply;
}

ServerReply ServerReply::EndlessChunks() {
    ServerReply reply;
    reply.kind_ = Kind::Endless;
    return reply;
}

// Bytes run from '!' (33) to 121 and repeat: offsets 0 and 89 both give '!', and offset 88 gives
// 121.
uint8_t LargeBodyByte(uint64_t offset) { return static_cast<uint8_t>('!' + offset % 89); }

// A handler is called anew for each request, on the server's thread. Every other kind returns the
// stored response, which is empty for Stall, Close, Large and Endless.
std::string ServerReply::ResponseFor(const RecordedRequest& request) const {
    return kind_ == Kind::Handler ? handler_(request) : response_;
}

std::string HttpResponse(int status, std::string_view reason, const std::vector<std::pair<std::string, std::string>>& headers,
                         std::string_view body) {
    std::string out = "HTTP/1.1 " + std::to_string(status) + " " + std::string(reason) + "\r\n";
    for (const auto& [name, value] : headers) out += name + ": " + value + "\r\n";
    // Content-Length and Connection are appended after the given headers even when those already
    // hold them.
    out += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
    out += body;
    return out;
}

// The thread is started only once listening succeeded, so after a failure Stop has no thread to
// join.
LoopbackHttpServer::LoopbackHttpServer(uint16_t port) : defaultReply_(ServerReply::Raw(HttpResponse(200, "OK", {}, ""))) {
    listener_ = ListenOnLoopback(port, &port_);
    if (listener_ == kNoSocket) return;
    thread_ = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() { Stop(); }

// The thread is joined before the listener and held connections are closed, so Serve never touches
// a closed socket. A second call finds nothing left to do, which lets ClosedPort call it before
// the destructor does.
void LoopbackHttpServer::Stop() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ != sockets::kNoSocket) sockets::Close(listener_);
    listener_ = sockets::kNoSocket;
    std::lock_guard lock(mutex_);
    for (sockets::Socket connection : heldConnections_) sockets::Close(connection);
    heldConnections_.clear();
}

std::string LoopbackHttpServer::Url(std::string_view pathAndQuery) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(pathAndQuery);
}

void LoopbackHttpServer::Enqueue(ServerReply reply) {
    std::lock_guard lock(mutex_);
    script_.push_back(std::move(reply));
}

void LoopbackHttpServer::SetDefaultReply(ServerReply reply) {
    std::lock_guard lock(mutex_);
    defaultReply_ = std::move(reply);
}

// Returns a copy taken under the mutex, so the test can read while the server records.
std::vector<RecordedRequest> LoopbackHttpServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

size_t LoopbackHttpServer::RequestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

// A scripted reply is used once; the default is copied, so it stays for every later request.
ServerReply LoopbackHttpServer::NextReply() {
    std::lock_guard lock(mutex_);
    if (script_.empty()) return defaultReply_;
    ServerReply reply = std::move(script_.front());
    script_.pop_front();
    return reply;
}

// The bounded wait lets the loop see stopping_ at least once per step. A failed accept is simply
// skipped.
void LoopbackHttpServer::Serve() {
    while (!stopping_) {
        if (sockets::WaitReady(listener_, false, kPollStepMs) != sockets::Readiness::kReady) continue;
        const sockets::Socket connection = sockets::Accept(listener_);
        if (connection != sockets::kNoSocket) ServeConnection(connection);
    }
}

// After the answer nothing of the request is left unread, so closing sends a plain end of
// stream, never a reset that could drop the bytes in flight.
void LoopbackHttpServer::ServeConnection(sockets::Socket connection) {
    using sockets::CloseGracefully;
    // A request that never fully arrives is neither recorded nor given a reply from the script.
    std::optional<RecordedRequest> request = ReadRequest(connection, stopping_);
    if (!request) {
        sockets::Close(connection);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // Recorded before the reply is chosen, so a request counts even when its reply stalls.
        requests_.push_back(*request);
    }
    ServerReply reply = NextReply();
    switch (reply.kind()) {
        case ServerReply::Kind::Stall: {
            std::lock_guard lock(mutex_);
            // The socket stays open and is kept for Stop to close.
            heldConnections_.push_back(connection);
            return;
        }
        case ServerReply::Kind::Close:
            CloseGracefully(connection);
            return;
        case ServerReply::Kind::Raw:
        case ServerReply::Kind::Handler:
            // A failed send is not reported; the connection is closed either way.
            SendAll(connection, reply.ResponseFor(*request), stopping_);
            CloseGracefully(connection);
            return;
        case ServerReply::Kind::Large:
            SendLargeBody(connection, reply.bodyBytes());
            CloseGracefully(connection);
            return;
        case ServerReply::Kind::Reset:
            ResetAfterSending(connection, reply.ResponseFor(*request));
            return;
        case ServerReply::Kind::Trickle:
            Trickle(connection, reply.ResponseFor(*request), reply.interval(), reply.atOnce());
            CloseGracefully(connection);
            return;
        case ServerReply::Kind::Endless:
            SendEndlessChunks(connection);
            // Closed plainly, not gracefully: the client may have stopped reading.
            sockets::Close(connection);
            return;
        case ServerReply::Kind::StallMidBody: {
            SendAll(connection, reply.ResponseFor(*request), stopping_);
            std::lock_guard lock(mutex_);
            heldConnections_.push_back(connection);
            return;
        }
    }
}

// Sends the body in pieces of at most 256 KiB, each filled from its absolute offset. For 300000
// bytes the pieces are 262144 and 37856. Each SendAll gets its own deadline, and a body of 0 sends
// the head alone.
void LoopbackHttpServer::SendLargeBody(sockets::Socket connection, uint64_t bodyBytes) {
    std::string head = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(bodyBytes) + "\r\nConnection: close\r\n\r\n";
    if (!SendAll(connection, head, stopping_)) return;
    std::string piece;
    for (uint64_t sent = 0; sent < bodyBytes; sent += piece.size()) {
        piece.resize(static_cast<size_t>(std::min<uint64_t>(bodyBytes - sent, 1 << 18)));
        for (size_t i = 0; i < piece.size(); ++i) piece[i] = static_cast<char>(LargeBodyByte(sent + i));
        if (!SendAll(connection, piece, stopping_)) return;
    }
}

// Ends early when the client goes away or the server stops; the pause is taken in short
// steps so a stop is noticed.
void LoopbackHttpServer::Trickle(sockets::Socket connection, std::string_view bytes, std::chrono::milliseconds interval,
                                 size_t atOnce) {
    // A clamped atOnce at or past the end sends the whole response at once with no pause.
    atOnce = std::min(atOnce, bytes.size());
    if (!SendAll(connection, bytes.substr(0, atOnce), stopping_)) return;
    for (size_t i = atOnce; i < bytes.size(); ++i) {
        if (!SendAll(connection, bytes.substr(i, 1), stopping_)) return;
        // The pause follows every byte, the last included, so the answer takes about (size -
        // atOnce) × interval.
        Clock::time_point next = Clock::now() + interval;
        while (!stopping_ && Clock::now() < next) sockets::Pause(kPollStepMs);
        if (stopping_) return;
    }
}

// Ends when the client goes away (a send fails) or the server stops.
void LoopbackHttpServer::SendEndlessChunks(sockets::Socket connection) {
    if (!SendAll(connection, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", stopping_)) return;
    // Chunk size 10000 in hex is 0x10000 = 65536 bytes, the length of the run of '7's.
    const std::string chunk = "10000\r\n" + std::string(0x10000, '7') + "\r\n";
    // Ends only when a send fails: the client is gone, a chunk found no progress within the
    // deadline, or the server stopped.
    while (SendAll(connection, chunk, stopping_)) {
    }
}

// The reset cannot drop any byte in flight: it waits (bounded) until the client has
// acknowledged them all.
void LoopbackHttpServer::ResetAfterSending(sockets::Socket connection, std::string_view bytes) {
    // If the bytes could not all be sent, the connection is closed plainly, with no reset.
    if (!SendAll(connection, bytes, stopping_)) {
        sockets::Close(connection);
        return;
    }
    sockets::ResetAfterAcknowledgement(connection, stopping_);
}

// The port of a server that listened and was then stopped; 0 when no server could listen.
uint16_t ClosedPort() {
    LoopbackHttpServer server;
    const uint16_t port = server.port();
    server.Stop();
    return port;
}

}  // namespace korvel::testing
