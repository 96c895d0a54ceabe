// The WinHTTP stand-in against a real server on loopback: what goes on the wire, the
// raw header text and its size protocol, redirects, which call fails for each way an
// exchange can break, and a send cancelled by a close on another thread.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <string>
#include <thread>

#include "platform/linux/winhttp/WinHttpFunctions.h"
#include "tests/support/FullBacklogListener.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/SelfSignedTlsServer.h"

namespace korvel::platform::winhttp {
namespace {

using korvel::testing::HttpResponse;
using korvel::testing::LoopbackHttpServer;
using korvel::testing::ServerReply;
using korvel::testing::ClosedPort;

// One session, connection and request, closed in reverse order at the end.
class Exchange {
public:
    // Each handle is opened from the one before it and none is checked here, so a failure only
    // shows in later calls; a test that needs the request handle asserts on request() itself.
    Exchange(uint16_t port, const std::u16string& verb, const std::u16string& object, DWORD flags = 0,
             const std::u16string& host = u"127.0.0.1", DWORD accessType = WINHTTP_ACCESS_TYPE_NO_PROXY,
             const std::u16string& proxy = u"") {
        // An empty proxy string goes out as nullptr rather than as an empty name; the user agent
        // is always nullptr.
        session_ = WinHttpOpen(nullptr, accessType, proxy.empty() ? nullptr : proxy.c_str(), nullptr, 0);
        connection_ = WinHttpConnect(session_, host.c_str(), port, 0);
        request_ = WinHttpOpenRequest(connection_, verb.c_str(), object.c_str(), nullptr, nullptr, nullptr, flags);
    }
    // Closes in the reverse of the opening order. If a test has already closed the request, this
    // close of it fails (the cancellation test checks that a second close fails), and the other
    // two closes still run.
    ~Exchange() {
        WinHttpCloseHandle(request_);
        WinHttpCloseHandle(connection_);
        WinHttpCloseHandle(session_);
    }
    HINTERNET request() const { return request_; }

    // The length is the count of UTF-16 units, not bytes. The default modifiers add each line and
    // replace a header already present under the same name.
    bool AddHeaders(const std::u16string& block, DWORD modifiers = WINHTTP_ADDREQ_FLAG_ADD | WINHTTP_ADDREQ_FLAG_REPLACE) {
        return WinHttpAddRequestHeaders(request_, block.c_str(), static_cast<DWORD>(block.size()), modifiers);
    }
    // Passes the address of the by-value copy and a size of four bytes; the options test shows
    // that WinHttpSetOption refuses any other size for this option.
    bool SetOption(DWORD option, DWORD value) { return WinHttpSetOption(request_, option, &value, sizeof value); }
    // An empty body goes out as a null pointer and zero lengths. Otherwise its size is given both
    // as the optional length and as the total, so the whole body goes in this one call.
    bool Send(const std::string& body = "") {
        return WinHttpSendRequest(request_, nullptr, 0, body.empty() ? nullptr : body.data(),
                                  static_cast<DWORD>(body.size()), static_cast<DWORD>(body.size()), 0);
    }
    bool Receive() { return WinHttpReceiveResponse(request_, nullptr); }

    // The read loop of a caller: available count, read, append; false when a read failed.
    bool ReadAll(std::string& body) {
        DWORD available = 0;
        // The loop ends on a zero count or on a failed availability query, and neither makes the
        // result false; only a failed read does. Only the bytes the read reports are appended, so
        // a short read adds no filler.
        while (WinHttpQueryDataAvailable(request_, &available) && available > 0) {
            std::string buffer(available, '\0');
            DWORD read = 0;
            if (!WinHttpReadData(request_, buffer.data(), available, &read)) return false;
            body.append(buffer, 0, read);
        }
        return true;
    }

    // Asks twice: first with no buffer, which reports the size in bytes with the NUL, then into
    // size / 2 units. After success, size holds the bytes without the NUL, so the resize drops it.
    // For example, 40 units of text need 82 bytes, get 41 units, and end at 40. A failed second
    // call gives an empty string.
    std::u16string RawHeaders() {
        DWORD size = 0, index = 0;
        WinHttpQueryHeaders(request_, WINHTTP_QUERY_RAW_HEADERS_CRLF, nullptr, nullptr, &size, &index);
        std::u16string text(size / 2, u'\0');
        if (!WinHttpQueryHeaders(request_, WINHTTP_QUERY_RAW_HEADERS_CRLF, nullptr, text.data(), &size, &index)) return u"";
        text.resize(size / 2);
        return text;
    }

private:
    HINTERNET session_ = nullptr;
    HINTERNET connection_ = nullptr;
    HINTERNET request_ = nullptr;
};

// Nothing is added besides Host first and Content-Length last: no Expect, no user agent, no accept
// line. The block sends X-One and then x-one with add-and-replace, so x-one: 3 takes X-One's place
// and spelling instead of going to the end.
TEST(WinHttpExchange, SendsOnlyTheCallersHeadersBesidesHostAndContentLength) {
    LoopbackHttpServer server;
    Exchange exchange(server.port(), u"POST", u"/form?x=1");
    ASSERT_TRUE(exchange.AddHeaders(u"X-One: 1\r\nX-Two: 2\r\nx-one: 3\r\n\r\n"));
    // A body beyond libcurl's threshold for "Expect: 100-continue" still goes out at once.
    std::string body(2 * 1024 * 1024, 'a');
    // A NUL and a byte above 0x7F at the front show that the body goes out as raw bytes, with its
    // declared length of 2097152 (2 × 1024 × 1024).
    body[0] = '\0';
    body[1] = '\xD6';
    ASSERT_TRUE(exchange.Send(body));
    ASSERT_TRUE(exchange.Receive());

    ASSERT_EQ(server.RequestCount(), 1u);
    auto request = server.Requests()[0];
    EXPECT_EQ(request.requestLine, "POST /form?x=1 HTTP/1.1");
    EXPECT_EQ(request.headerLines, "Host: 127.0.0.1:" + std::to_string(server.port()) +
                                       "\r\nx-one: 3\r\nX-Two: 2\r\nContent-Length: 2097152\r\n");
    EXPECT_EQ(request.body, body);
}

// The object name goes out as UTF-8, escaped; a lone surrogate half becomes U+FFFD.
TEST(WinHttpExchange, TheObjectNameGoesOutAsEscapedUtf8) {
    LoopbackHttpServer server;
    // U+4E2D becomes %E4%B8%AD and the space %20. The surrogate pair of U+1F600 becomes one
    // four-byte sequence, and the lone 0xD800 before x becomes %EF%BF%BD; ? and = stay as they
    // are.
    Exchange exchange(server.port(), u"GET", std::u16string(u"/\u4E2D \U0001F600?q=") + char16_t(0xD800) + u"x");
    ASSERT_TRUE(exchange.Send());
    ASSERT_TRUE(exchange.Receive());
    ASSERT_EQ(server.RequestCount(), 1u);
    EXPECT_EQ(server.Requests()[0].requestLine, "GET /%E4%B8%AD%20%F0%9F%98%80?q=%EF%BF%BDx HTTP/1.1");
}

TEST(WinHttpExchange, AddAndReplaceFollowTheModifierFlags) {
    LoopbackHttpServer server;
    Exchange exchange(server.port(), u"GET", u"/");
    EXPECT_TRUE(exchange.AddHeaders(u"A: 1\r\nB: 2", WINHTTP_ADDREQ_FLAG_ADD));
    // Adding a name that differs only in case keeps both lines.
    EXPECT_TRUE(exchange.AddHeaders(u"a: 1b", WINHTTP_ADDREQ_FLAG_ADD));                 // added beside A
    EXPECT_TRUE(exchange.AddHeaders(u"B:", WINHTTP_ADDREQ_FLAG_REPLACE));                // empty value removes
    EXPECT_FALSE(exchange.AddHeaders(u"C: 3", WINHTTP_ADDREQ_FLAG_REPLACE));             // nothing to replace
    EXPECT_FALSE(exchange.AddHeaders(u"A: x", 0x10000000));                              // add-if-new: present
    // A line without a colon is refused, and so is an empty block.
    EXPECT_FALSE(exchange.AddHeaders(u"no colon here"));
    EXPECT_FALSE(exchange.AddHeaders(u""));
    ASSERT_TRUE(exchange.Send());
    ASSERT_TRUE(exchange.Receive());
    auto request = server.Requests().at(0);
    // A and a are counted together here, so the name match is case-blind.
    EXPECT_EQ(request.HeaderCount("A"), 2u);
    EXPECT_EQ(request.HeaderCount("B"), 0u);
    EXPECT_EQ(request.HeaderCount("C"), 0u);
}

TEST(WinHttpExchange, RawHeadersFollowTheSizeProtocol) {
    LoopbackHttpServer server;
    // A header byte above 0x7F arrives as ISO-8859-1; a bare LF line end becomes CR LF.
    server.Enqueue(ServerReply::Raw("HTTP/1.1 404 Not Found\r\nX-Name: caf\xE9\nContent-Length: 2\r\n\r\nno"));
    Exchange exchange(server.port(), u"GET", u"/");
    ASSERT_TRUE(exchange.Send());
    ASSERT_TRUE(exchange.Receive());
    const std::u16string expected = u"HTTP/1.1 404 Not Found\r\nX-Name: caf\u00E9\r\nContent-Length: 2\r\n\r\n";
    // The bytes needed for the text plus its NUL, at two bytes per UTF-16 unit.
    const DWORD needed = static_cast<DWORD>((expected.size() + 1) * 2);

    DWORD size = 0, index = 0;
    // With no buffer the query fails but writes the needed size, NUL included.
    EXPECT_FALSE(WinHttpQueryHeaders(exchange.request(), 22, nullptr, nullptr, &size, &index));
    EXPECT_EQ(size, needed);
    std::u16string buffer(expected.size() + 1, u'#');
    size = needed - 2;   // room for the text but not its NUL
    // A buffer one unit short fails the same way and puts size back to the full need.
    EXPECT_FALSE(WinHttpQueryHeaders(exchange.request(), 22, nullptr, buffer.data(), &size, &index));
    EXPECT_EQ(size, needed);
    // Level 21 is refused here even though size now equals the full need.
    EXPECT_FALSE(WinHttpQueryHeaders(exchange.request(), 21, nullptr, buffer.data(), &size, &index));
    // With room for the NUL the query succeeds. Size drops to the bytes of the text alone, and the
    // NUL lands in the buffer's last unit, where the # filler was.
    ASSERT_TRUE(WinHttpQueryHeaders(exchange.request(), 22, nullptr, buffer.data(), &size, &index));
    EXPECT_EQ(size, needed - 2);
    EXPECT_EQ(buffer, expected + u'\0');

    std::string body;
    // The header queries leave the body in place: both bytes are still there to read.
    EXPECT_TRUE(exchange.ReadAll(body));
    EXPECT_EQ(body, "no");
}

// 301, 302 and 303 turn the POST into a GET with no body, while 307 repeats the POST with its
// body. Each case gets a fresh server queued with the redirect and then the final answer.
TEST(WinHttpExchange, RedirectsTurnPostIntoGetAsBrowsersDo) {
    struct Case {
        int status;
        const char* secondMethod;
    };
    for (Case c : {Case{301, "GET"}, Case{302, "GET"}, Case{303, "GET"}, Case{307, "POST"}}) {
        SCOPED_TRACE(c.status);
        LoopbackHttpServer server;
        server.Enqueue(ServerReply::Raw(HttpResponse(c.status, "Moved", {{"Location", "/next"}}, "")));
        server.Enqueue(ServerReply::Raw(HttpResponse(200, "OK", {}, "arrived")));
        Exchange exchange(server.port(), u"POST", u"/first");
        ASSERT_TRUE(exchange.Send("k=v"));
        ASSERT_TRUE(exchange.Receive());
        std::string body;
        EXPECT_TRUE(exchange.ReadAll(body));
        EXPECT_EQ(body, "arrived");
        // The headers read after the redirect are those of the final 200, not of the redirect.
        EXPECT_EQ(exchange.RawHeaders().substr(0, 15), u"HTTP/1.1 200 OK");
        auto requests = server.Requests();
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[1].method, c.secondMethod);
        EXPECT_EQ(requests[1].target, "/next");
        // The char pointer is compared through std::string, so the texts are compared rather than
        // the addresses.
        EXPECT_EQ(requests[1].body, c.secondMethod == std::string("POST") ? "k=v" : "");
    }
}

TEST(WinHttpExchange, RedirectOptionAndCookieOptionHoldForTheRequest) {
    struct Case {
        const char* name;
        DWORD disable;   // option 63 value; 0: no option set
        size_t requests;
        bool cookieSentOn;
    };
    const Case cases[] = {
        {"defaults: follows and keeps cookies", 0, 2, true},
        {"cookies off", WINHTTP_DISABLE_COOKIES, 2, false},
        {"redirects off", WINHTTP_DISABLE_REDIRECTS, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server;
        // The redirect sets a cookie for path /, which the second request to /b carries unless
        // cookies are off.
        server.Enqueue(ServerReply::Raw(HttpResponse(302, "Found", {{"Location", "/b"}, {"Set-Cookie", "s=1; Path=/"}}, "")));
        Exchange exchange(server.port(), u"GET", u"/a");
        // A value of 0 keeps the defaults; any other value is set through the disable-feature
        // option before sending.
        if (c.disable) {
            ASSERT_TRUE(exchange.SetOption(WINHTTP_OPTION_DISABLE_FEATURE, c.disable));
        }
        ASSERT_TRUE(exchange.Send());
        ASSERT_TRUE(exchange.Receive());
        auto requests = server.Requests();
        ASSERT_EQ(requests.size(), c.requests);
        // With redirects off there is no second request: the 302 itself is the response the caller
        // sees, and the cookie column is not checked.
        if (c.requests == 2) {
            EXPECT_EQ(requests[1].Header("Cookie").value_or(""), c.cookieSentOn ? "s=1" : "");
        } else {
            EXPECT_EQ(exchange.RawHeaders().substr(0, 18), u"HTTP/1.1 302 Found");
        }
    }
}

// With the cookie handling on, the caller's Cookie line goes out where it stands among the
// caller's headers; after a redirect, cookies the server set join it on one line.
TEST(WinHttpExchange, CallersCookieLineKeepsItsPlaceAndRedirectCookiesJoinIt) {
    LoopbackHttpServer server;
    server.Enqueue(ServerReply::Raw(HttpResponse(302, "Found", {{"Location", "/b"}, {"Set-Cookie", "s=1; Path=/"}}, "")));
    Exchange exchange(server.port(), u"GET", u"/a");
    // The enable-feature option is set before the headers are added; the joined line on the second
    // request shows that the cookie handling is still on.
    ASSERT_TRUE(exchange.SetOption(WINHTTP_OPTION_ENABLE_FEATURE, WINHTTP_ENABLE_SSL_REVOCATION));
    ASSERT_TRUE(exchange.AddHeaders(u"X-Before: 1\r\nCookie: mine=1\r\nX-After: 2"));
    ASSERT_TRUE(exchange.Send());
    ASSERT_TRUE(exchange.Receive());
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    // The first request carries the caller's lines in the order given, with Cookie between the
    // other two and nothing joined to it yet.
    EXPECT_EQ(requests[0].headerLines, "Host: 127.0.0.1:" + std::to_string(server.port()) +
                                           "\r\nX-Before: 1\r\nCookie: mine=1\r\nX-After: 2\r\n");
    // The redirect has one Cookie line only, holding both the caller's pair and the server's; the
    // find checks leave the order within it open.
    EXPECT_EQ(requests[1].HeaderCount("Cookie"), 1u);
    std::string second = requests[1].Header("Cookie").value_or("");
    EXPECT_NE(second.find("s=1"), std::string::npos) << second;
    EXPECT_NE(second.find("mine=1"), std::string::npos) << second;
    // The caller's other headers are carried to the redirected request too.
    EXPECT_EQ(requests[1].Header("X-After").value_or(""), "2");
}

// A body goes out with its length whatever the verb, HEAD included; the answer to a HEAD
// still has no body to read, though its headers announce one.
TEST(WinHttpExchange, EveryVerbSendsTheBodyItIsGiven) {
    struct Case {
        std::u16string verb;
        std::string body;
        const char* method;
        std::optional<std::string> contentLength;
        std::string answerBody;
    };
    const Case cases[] = {
        {u"HEAD", "k=v", "HEAD", "3", ""},
        {u"HEAD", "", "HEAD", std::nullopt, ""},
        {u"GET", "k=v", "GET", "3", "hello"},
        {u"OPTIONS", "k=v", "OPTIONS", "3", "hello"},
        {u"PUT", "k=v", "PUT", "3", "hello"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method + std::string(" ") + c.body);
        LoopbackHttpServer server;
        // This default reply answers every request. For a HEAD it cuts the five bytes of hello but
        // keeps the header that announces them.
        server.SetDefaultReply(ServerReply::From([](const korvel::testing::RecordedRequest& request) {
            std::string answer = HttpResponse(200, "OK", {}, "hello");
            return request.method == "HEAD" ? answer.substr(0, answer.size() - 5) : answer;
        }));
        Exchange exchange(server.port(), c.verb, u"/");
        ASSERT_TRUE(exchange.Send(c.body));
        ASSERT_TRUE(exchange.Receive());
        std::string body;
        EXPECT_TRUE(exchange.ReadAll(body));
        EXPECT_EQ(body, c.answerBody);
        auto request = server.Requests().at(0);
        EXPECT_EQ(request.method, c.method);
        EXPECT_EQ(request.body, c.body);
        // An empty body sends no Content-Length at all, so the optional compares equal to nullopt;
        // a three-byte body sends 3.
        EXPECT_EQ(request.Header("Content-Length"), c.contentLength);
    }
}

// Accepted: disable-feature values 1 and 2 and enable-feature value 1. Every other call below is
// refused.
TEST(WinHttpExchange, OnlyTheOptionsTheRoutineUsesAreAccepted) {
    LoopbackHttpServer server;
    Exchange exchange(server.port(), u"GET", u"/");
    EXPECT_TRUE(exchange.SetOption(WINHTTP_OPTION_DISABLE_FEATURE, 1));
    EXPECT_TRUE(exchange.SetOption(WINHTTP_OPTION_DISABLE_FEATURE, 2));
    EXPECT_TRUE(exchange.SetOption(WINHTTP_OPTION_ENABLE_FEATURE, 1));
    EXPECT_FALSE(exchange.SetOption(WINHTTP_OPTION_DISABLE_FEATURE, 4));
    EXPECT_FALSE(exchange.SetOption(WINHTTP_OPTION_ENABLE_FEATURE, 2));
    EXPECT_FALSE(exchange.SetOption(31, 1));
    DWORD value = 1;
    // The right option with a two-byte buffer is refused, so the buffer must be the size of a
    // DWORD.
    EXPECT_FALSE(WinHttpSetOption(exchange.request(), WINHTTP_OPTION_DISABLE_FEATURE, &value, 2));
    // A time-out of -2 is refused.
    EXPECT_FALSE(WinHttpSetTimeouts(exchange.request(), -2, 0, 0, 0));
    // Auth scheme 2 is refused, while the proxy test shows scheme 1 accepted.
    EXPECT_FALSE(WinHttpSetCredentials(exchange.request(), WINHTTP_AUTH_TARGET_SERVER, 2, u"u", u"p", nullptr));
}

TEST(WinHttpExchange, ProxySeesTheAbsoluteRequestWithItsCredentials) {
    LoopbackHttpServer proxy;
    // The proxy list has a per-scheme entry for http; its port digits are widened one ASCII
    // character at a time.
    std::u16string proxyName = u"http=127.0.0.1:";
    for (char c : std::to_string(proxy.port())) proxyName += static_cast<char16_t>(c);
    // The host does not resolve: only the proxy can answer for it.
    Exchange exchange(8080, u"GET", u"/p?q=1", 0, u"unresolvable.invalid", WINHTTP_ACCESS_TYPE_NAMED_PROXY, proxyName);
    // Credentials are set for both targets, and the proxy receives each as a Basic header on its
    // own line.
    ASSERT_TRUE(WinHttpSetCredentials(exchange.request(), WINHTTP_AUTH_TARGET_PROXY, 1, u"pu", u"pp", nullptr));
    ASSERT_TRUE(WinHttpSetCredentials(exchange.request(), WINHTTP_AUTH_TARGET_SERVER, 1, u"su", u"sp", nullptr));
    ASSERT_TRUE(exchange.Send());
    ASSERT_TRUE(exchange.Receive());
    auto request = proxy.Requests().at(0);
    // Through the proxy, the request line carries the absolute URL with the target host and port
    // 8080, so only the proxy needs to reach that host.
    EXPECT_EQ(request.requestLine, "GET http://unresolvable.invalid:8080/p?q=1 HTTP/1.1");
    EXPECT_EQ(request.Header("Proxy-Authorization").value_or(""), "Basic cHU6cHA=");
    EXPECT_EQ(request.Header("Authorization").value_or(""), "Basic c3U6c3A=");
    // No Proxy-Connection line is added.
    EXPECT_EQ(request.HeaderCount("Proxy-Connection"), 0u);
}

// Each row is bounded by one of the time-outs below (two seconds to connect, half a second
// of silence once connected), so the whole exchange ends well before three seconds; a
// connection bound that added the resolve and connect time-outs would take four.
TEST(WinHttpExchange, EachWayOfBreakingFailsItsOwnCall) {
    using namespace std::chrono;
    struct Case {
        const char* name;
        ServerReply reply;
        bool sent, received, bodyIntact;
        std::string bodyBytes;
        bool toFullBacklog = false;   // the request goes to a port whose accept queue is full
    };
    // Its port has a full accept queue, so a connect there cannot complete. Port 0 means the queue
    // could not be filled, and the test stops.
    korvel::testing::FullBacklogListener fullBacklog;
    ASSERT_NE(fullBacklog.port(), 0) << "the accept queue could not be filled";
    // ClosedPort() is a port where nothing listens; the redirect case points its Location there.
    const std::string closedPortUrl = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/next";
    // The stall, the close and the half status line break before the headers, so Receive fails.
    // The cut and reset bodies fail only in ReadAll, which still keeps the bytes that came. A body
    // without a length ends cleanly at the close. A redirect to a closed port fails inside
    // Receive. A full accept queue fails the Send.
    const Case cases[] = {
        {"stall", ServerReply::Stall(), true, false, false, ""},
        {"closed without answer", ServerReply::CloseWithoutAnswer(), true, false, false, ""},
        {"half a status line", ServerReply::Raw("HTTP/1.1 200"), true, false, false, ""},
        {"body cut short", ServerReply::CutBody("0123456789", 4), true, true, false, "0123"},
        {"body cut short after three of six bytes", ServerReply::CutBody("123456", 3), true, true, false, "123"},
        {"reset inside the body", ServerReply::ResetMidBody("0123456789", 4), true, true, false, "0123"},
        {"body without length ends at close", ServerReply::Raw("HTTP/1.1 200 OK\r\n\r\nall"), true, true, true, "all"},
        {"redirect to a port where nothing listens",
         ServerReply::Raw(HttpResponse(302, "Found", {{"Location", closedPortUrl}}, "moved")), true, false, false, ""},
        {"accept queue full", ServerReply::Stall(), false, false, false, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server;
        server.Enqueue(c.reply);
        Exchange exchange(c.toFullBacklog ? fullBacklog.port() : server.port(), u"POST", u"/");
        // Resolve and connect get two seconds each, send and receive half a second each; these
        // bounds keep each case well under the three seconds checked below.
        ASSERT_TRUE(WinHttpSetTimeouts(exchange.request(), 2000, 2000, 500, 500));
        auto start = steady_clock::now();
        EXPECT_EQ(exchange.Send("x=1"), c.sent);
        bool received = exchange.Receive();
        EXPECT_EQ(received, c.received);
        EXPECT_LT(steady_clock::now() - start, seconds(3));
        // A failed receive leaves no body to read, so the read checks run only for cases that got
        // headers.
        if (!received) continue;
        std::string body;
        EXPECT_EQ(exchange.ReadAll(body), c.bodyIntact);
        EXPECT_EQ(body, c.bodyBytes);
    }
}

// Polls until done() or the deadline; false at the deadline.
template <typename Done>
bool WaitUntil(Done done, std::chrono::milliseconds deadline) {
    // The condition is checked before the deadline, so one that already holds returns true at once
    // even with a zero deadline; after that it polls every 10 ms.
    auto end = std::chrono::steady_clock::now() + deadline;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// A whole exchange with a server of its own, on the calling thread.
void ExpectANestedExchangeWorks() {
    SCOPED_TRACE("nested exchange");
    LoopbackHttpServer server;
    server.Enqueue(ServerReply::Raw(HttpResponse(200, "OK", {}, "nested")));
    // All three handles of this exchange open and close inside this call, before the test closes
    // the blocked request.
    Exchange exchange(server.port(), u"GET", u"/");
    ASSERT_TRUE(exchange.Send());
    ASSERT_TRUE(exchange.Receive());
    std::string body;
    EXPECT_TRUE(exchange.ReadAll(body));
    EXPECT_EQ(body, "nested");
}

// A caller sends on a helper thread while its own thread goes on (and may run another
// request); closing the request handle there cancels the send that is still blocked. The
// send fails within a fraction of a second, the close does not wait for it, and every
// later call on the closed handle fails.
TEST(WinHttpExchange, ClosingTheRequestOnAnotherThreadCancelsTheSend) {
    using namespace std::chrono;
    struct Case {
        const char* name;
        ServerReply reply;
        bool toFullBacklog;
    };
    korvel::testing::FullBacklogListener fullBacklog;
    ASSERT_NE(fullBacklog.port(), 0) << "the accept queue could not be filled";
    // In every case the send is still blocked when the close comes: in the connect, while the
    // server stays silent, or while a reply trickles in one byte a second.
    const Case cases[] = {
        {"connecting to a full accept queue", ServerReply::Stall(), true},
        {"server never answers", ServerReply::Stall(), false},
        {"server sends a byte a second", ServerReply::Trickle("HTTP/1.1 200 OK\r\n\r\nslow", seconds(1)), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server;
        server.Enqueue(c.reply);
        Exchange exchange(c.toFullBacklog ? fullBacklog.port() : server.port(), u"POST", u"/");
        // Far beyond every bound below: only the close can end the send in time.
        ASSERT_TRUE(WinHttpSetTimeouts(exchange.request(), 10000, 10000, 10000, 10000));
        std::promise<bool> sent;
        std::future<bool> sendResult = sent.get_future();
        steady_clock::time_point sendEnded;
        // The helper captures the exchange and sendEnded by reference. sendEnded is written before
        // set_value and read only after join, so the printed figure is the helper's own.
        std::thread helper([&] {
            bool ok = exchange.Send("x=1");
            sendEnded = steady_clock::now();
            sent.set_value(ok);
        });
        // For a listening server this waits until the request has arrived, so the send is past
        // connecting. A full accept queue never records a request, so that case goes on at once.
        EXPECT_TRUE(WaitUntil([&] { return c.toFullBacklog || server.RequestCount() == 1; }, seconds(5)));
        // A further 300 ms lets the send settle into its blocking wait before the nested exchange
        // and the close.
        std::this_thread::sleep_for(milliseconds(300));
        ExpectANestedExchangeWorks();

        auto closing = steady_clock::now();
        // The close runs while the helper is still inside Send, and it must return within half a
        // second without waiting for it.
        EXPECT_TRUE(WinHttpCloseHandle(exchange.request()));
        EXPECT_LT(steady_clock::now() - closing, milliseconds(500));
        // The helper is joined whether or not the send ended in time, so the thread never outlives
        // the exchange it refers to.
        bool ended = sendResult.wait_for(seconds(1)) == std::future_status::ready;
        helper.join();
        EXPECT_TRUE(ended) << "the send went on after its handle was closed";
        EXPECT_FALSE(sendResult.get());
        // Prints the measured delay as an extra figure in the test output; nothing checks it.
        std::printf("[ figure   ] %s: the send returned %lld ms after the close\n", c.name,
                    static_cast<long long>(duration_cast<milliseconds>(sendEnded - closing).count()));

        // Every later call on the closed handle fails, a second close included, so the
        // destructor's own close of it fails too.
        EXPECT_FALSE(exchange.Receive());
        DWORD available = 0, read = 0;
        char byte = 0;
        EXPECT_FALSE(WinHttpQueryDataAvailable(exchange.request(), &available));
        EXPECT_FALSE(WinHttpReadData(exchange.request(), &byte, 1, &read));
        EXPECT_FALSE(exchange.SetOption(WINHTTP_OPTION_DISABLE_FEATURE, WINHTTP_DISABLE_COOKIES));
        EXPECT_FALSE(WinHttpCloseHandle(exchange.request()));
    }
}

TEST(WinHttpExchange, NoConnectionFailsTheSend) {
    struct Case {
        const char* name;
        std::u16string host;
        uint16_t port;
        DWORD flags;
    };
    korvel::testing::SelfSignedTlsServer tls;
    ASSERT_NE(tls.port(), 0) << "openssl s_server did not start";
    // The three cases are a refused connect, a name that does not resolve, and a TLS server whose
    // certificate is signed by itself. In each, the handles open, the send fails, and so does the
    // receive.
    const Case cases[] = {
        {"refused", u"127.0.0.1", ClosedPort(), 0},
        {"unresolvable", u"unresolvable.invalid", 80, 0},
        {"certificate signed by itself", u"127.0.0.1", tls.port(), WINHTTP_FLAG_SECURE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exchange exchange(c.port, u"GET", u"/", c.flags, c.host);
        // Opening the request succeeds even for an unresolvable host; the failure comes only at
        // Send.
        ASSERT_TRUE(exchange.request());
        EXPECT_FALSE(exchange.Send());
        EXPECT_FALSE(exchange.Receive());
    }
}

}  // namespace
}  // namespace korvel::platform::winhttp
