// The request routine against servers that misbehave: each fault gives its stated
// result, nothing that did arrive is lost, every wait is bounded, and a normal request
// right after it works.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "core/CodePage.h"
#include "core/TextOperations.h"
#include "http/HttpRequest.h"
#include "http/RequestErrors.h"
#include "tests/automation/TextPrinting.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/MemoryFigures.h"
#include "tests/support/WineDifference.h"

namespace korvel {
namespace {

using testing::HttpResponse;
using testing::LoopbackHttpServer;
using testing::ServerReply;
using testing::ClosedPort;

constexpr int32_t kTimeoutSeconds = 5;

Text UrlOf(const LoopbackHttpServer& server, std::string_view path = "/") { return Text(server.Url(path)); }

// The server answers the next request normally, and the routine takes that answer whole.
void ExpectANormalRequestWorks(LoopbackHttpServer& server) {
    SCOPED_TRACE("normal request afterwards");
    server.Enqueue(ServerReply::Raw(HttpResponse(200, "OK", {{"Set-Cookie", "after=1; path=/"}}, "fine")));
    Text status, cookies;
    Text result = HttpRequest({.url = UrlOf(server, "/after"), .returnedCookies = &cookies,
                               .timeoutSeconds = kTimeoutSeconds, .statusText = &status});
    EXPECT_EQ(status, Text("200 OK"));
    EXPECT_EQ(result, Text("fine"));
    EXPECT_EQ(cookies, Text("after=1"));
}

TEST(FaultsOverLoopback, HundredMegabyteBodyArrivesWholeInBoundedMemory) {
    constexpr int64_t kBodyBytes = int64_t{100} << 20;
    LoopbackHttpServer server;
    server.Enqueue(ServerReply::LargeBody(kBodyBytes));
    const bool peakReset = testing::ResetMemoryPeak();
    const int64_t before = testing::ResidentBytes();

    Text status;
    Bytes bytes;
    Text result;
    result = HttpRequest({.url = UrlOf(server), .timeoutSeconds = kTimeoutSeconds, .statusText = &status,
                          .responseBytes = &bytes});
    const int64_t peak = testing::PeakResidentBytes();

    EXPECT_EQ(status, Text("200 OK"));
    ASSERT_EQ(bytes.size(), kBodyBytes);
    ASSERT_EQ(result.size(), kBodyBytes);   // the body holds no NUL, so the page is all of it
    int64_t firstWrong = -1;
    for (int64_t i = 0; i < kBodyBytes && firstWrong < 0; ++i) {
        const uint8_t expected = testing::LargeBodyByte(static_cast<uint64_t>(i));
        if (bytes[static_cast<int32_t>(i)] != expected || result.at(static_cast<int32_t>(i)) != expected) firstWrong = i;
    }
    EXPECT_EQ(firstWrong, -1);

    // The body is held a fixed number of times at once (by the platform's transfer, the
    // routine, the caller's bytes and page text), never once per piece read.
    ASSERT_TRUE(peakReset && before > 0 && peak > 0) << "no memory figures from the system";
    int64_t allowance = 6 * kBodyBytes;
#if defined(__SANITIZE_ADDRESS__)
    allowance += int64_t{256 + 128} << 20;   // the sanitizer's quarantine of freed blocks, and its shadow
#endif
    EXPECT_LT(peak - before, allowance) << "peak grew by " << (peak - before) / (1 << 20) << " MB";
    std::printf("[ figure   ] 100 MB body: peak resident size grew by %lld MB\n",
                static_cast<long long>((peak - before) >> 20));
    ExpectANormalRequestWorks(server);
}

// An answer came, but it is no HTTP: the receive fails as a reply that could not be read
// (713), not as silence. Under Wine some of these heads are taken as an answer: its status
// comes back, and the body is what followed the head as Wine reads it.
TEST(FaultsOverLoopback, GarbledResponseHeadsFailAsUnreadableAndTouchNothing) {
    struct Case {
        const char* name;
        std::string response;
        const char* wineDiffers = nullptr;
        std::string wineBody = "";
    };
    const Case cases[] = {
        {"no status line", "garbage\r\n\r\nbody"},
        {"binary bytes", std::string("\x01\x02\xFF\xFE\0\x7F\r\n\r\n", 10)},
        {"no status code", "HTTP/1.1 OK\r\nContent-Length: 2\r\n\r\nhi"},
        {"four-digit status code", "HTTP/1.1 2000 OK\r\nContent-Length: 2\r\n\r\nhi"},
        {"unknown version", "HTTP/9.9 200 OK\r\nContent-Length: 2\r\n\r\nhi",
         "Wine's WinHTTP answers for any HTTP version", "hi"},
        {"header line without colon", "HTTP/1.1 200 OK\r\nNo colon here\r\nContent-Length: 2\r\n\r\nhi",
         "Wine's WinHTTP ends the head at a line without a colon and reads the rest as the body",
         "Content-Length: 2\r\n\r\nhi"},
        {"length not a number", "HTTP/1.1 200 OK\r\nContent-Length: abc\r\n\r\nhi",
         "Wine's WinHTTP takes a length that is no number for no body"},
        {"lines ended by CR alone", "HTTP/1.1 200 OK\rContent-Length: 2\r\rhi"},
    };
    LoopbackHttpServer server;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Enqueue(ServerReply::Raw(c.response));
        if (testing::WineDiffers(c.wineDiffers)) {
            Text status;
            Bytes bytes;
            HttpRequest({.url = UrlOf(server), .timeoutSeconds = kTimeoutSeconds, .statusText = &status,
                         .responseBytes = &bytes});
            EXPECT_EQ(status, Text("200 OK")) << c.wineDiffers;
            EXPECT_EQ(bytes.view(), c.wineBody) << c.wineDiffers;
            ExpectANormalRequestWorks(server);
            continue;
        }
        Text status, headers("kept"), cookies("kept"), location("kept");
        Bytes bytes(std::string_view("kept").data(), 4);
        Text result = HttpRequest({.url = UrlOf(server), .returnedCookies = &cookies, .returnedHeaders = &headers,
                                   .timeoutSeconds = kTimeoutSeconds, .location = &location, .statusText = &status,
                                   .responseBytes = &bytes});
        EXPECT_EQ(status, RequestErrorText(RequestError::kBodyNotRead));
        EXPECT_EQ(result, Text());
        EXPECT_EQ(headers, Text("kept"));
        EXPECT_EQ(cookies, Text("kept"));
        EXPECT_EQ(location, Text("kept"));
        EXPECT_EQ(bytes.view(), "kept");
        ExpectANormalRequestWorks(server);
    }
}

TEST(FaultsOverLoopback, HeaderLinesEndedByLfAloneReadAsCrLfLines) {
    struct Case {
        const char* name;
        std::string response;
    };
    const Case cases[] = {
        {"every line", "HTTP/1.1 201 Made\nSet-Cookie: a=1; path=/\nset-cookie: b=2\nLocation: /next\nContent-Length: 2\n\nhi"},
        {"some lines", "HTTP/1.1 201 Made\r\nSet-Cookie: a=1; path=/\nset-cookie: b=2\r\nLocation: /next\nContent-Length: 2\r\n\nhi"},
    };
    LoopbackHttpServer server;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Enqueue(ServerReply::Raw(c.response));
        Text status, headers, cookies, location;
        Bytes bytes;
        Text result = HttpRequest({.url = UrlOf(server), .returnedCookies = &cookies, .returnedHeaders = &headers,
                                   .timeoutSeconds = kTimeoutSeconds, .location = &location, .statusText = &status,
                                   .responseBytes = &bytes});
        EXPECT_EQ(status, Text("201 Made"));
        EXPECT_EQ(headers, Text("HTTP/1.1 201 Made\r\nSet-Cookie: a=1; path=/\r\nSet-Cookie: b=2\r\nLocation: /next\r\n"
                                "Content-Length: 2\r\n\r\n"));
        EXPECT_EQ(cookies, Text("a=1; b=2"));
        EXPECT_EQ(location, Text("/next"));
        EXPECT_EQ(bytes.view(), "hi");
        EXPECT_EQ(result, Text("hi"));
        ExpectANormalRequestWorks(server);
    }
}

// A reset inside the body fails the read (713); the status of the headers that did arrive
// then takes the place of that text, as after any broken body, and every byte that
// arrived before the reset is kept.
TEST(FaultsOverLoopback, ResetInsideTheBodyKeepsTheBytesThatArrived) {
    struct Case {
        const char* name;
        size_t sentBytes;
    };
    std::string body(64 << 10, 'x');
    for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>('a' + i % 26);
    const Case cases[] = {{"right after the headers", 0}, {"after one byte", 1}, {"after most of it", 60000}};
    LoopbackHttpServer server;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Enqueue(ServerReply::ResetMidBody(body, c.sentBytes));
        Text status;
        Bytes bytes;
        Text result = HttpRequest({.url = UrlOf(server), .timeoutSeconds = kTimeoutSeconds, .statusText = &status,
                                   .responseBytes = &bytes});
        EXPECT_EQ(status, Text("200 OK"));
        EXPECT_EQ(bytes.view(), std::string_view(body).substr(0, c.sentBytes));
        EXPECT_EQ(result.view(), std::string_view(body).substr(0, c.sentBytes));
        ExpectANormalRequestWorks(server);
    }
}

// A redirect that leads back to itself is followed ten times, then the chain is given up
// as a redirect that failed (709); a redirect to a port where nothing listens gets no
// answer at all (712). Either way the routine returns at once with the empty text, leaving
// every output but the status as it was. With redirects switched off the first 3xx comes
// back as the answer.
TEST(FaultsOverLoopback, RedirectChainsThatCannotEndFailTheReceive) {
    struct Case {
        const char* name;
        std::string firstPath;
        bool noRedirect;
        size_t requests;
        Text status, location, result;
        const char* wineDiffers = nullptr;
    };
    // Wine's receive then fails with a code of its own, no redirect failure: 712.
    const char* notFollowed = "Wine's WinHTTP follows no redirect after Connection: close: one request, not eleven, "
                              "and the failure is no redirect failure (712)";
    const Case cases[] = {
        {"to itself", "/loop", false, 11, RequestErrorText(RequestError::kRedirectOptionNotSet), Text("kept"), Text(),
         notFollowed},
        {"between two pages", "/a", false, 11, RequestErrorText(RequestError::kRedirectOptionNotSet), Text("kept"), Text(),
         notFollowed},
        {"to a file", "/file", false, 1, RequestErrorText(RequestError::kRedirectOptionNotSet), Text("kept"), Text(),
         "Wine's WinHTTP fails a redirect to another scheme with a code of its own, no redirect failure (712)"},
        {"to itself, switched off", "/loop", true, 1, Text("302 Found"), Text("/loop"), Text("moved")},
        {"to a port where nothing listens", "/away", false, 1, RequestErrorText(RequestError::kNoResponse), Text("kept"), Text()},
    };
    const std::string closedPortUrl = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/next";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server;
        server.SetDefaultReply(ServerReply::From([&](const testing::RecordedRequest& request) {
            std::string next = request.target == "/a"      ? "/b"
                               : request.target == "/b"    ? "/a"
                               : request.target == "/away" ? closedPortUrl
                               : request.target == "/file" ? "file:///etc/passwd"
                                                           : "/loop";
            return HttpResponse(302, "Found", {{"Location", next}}, "moved");
        }));
        Text status, location("kept"), cookies("kept");
        Text result = HttpRequest({.url = UrlOf(server, c.firstPath), .method = 1, .body = Text("x=1"),
                                   .returnedCookies = &cookies, .noRedirect = c.noRedirect,
                                   .timeoutSeconds = kTimeoutSeconds, .location = &location, .statusText = &status});
        const bool wineDiffers = testing::WineDiffers(c.wineDiffers);
        EXPECT_EQ(status, wineDiffers ? RequestErrorText(RequestError::kNoResponse) : c.status);
        EXPECT_EQ(location, c.location);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(cookies, Text(c.noRedirect ? "" : "kept"));
        EXPECT_EQ(server.RequestCount(), wineDiffers ? 1 : c.requests);
        ExpectANormalRequestWorks(server);
    }
}

// The head declares more body than arrives before the server closes, resets or stalls:
// the read fails (713, kept in failureText beside the status), and the bytes that came are
// kept.
TEST(FaultsOverLoopback, ABodyShorterThanItsDeclaredLengthFailsTheRead) {
    struct Case {
        const char* name;
        ServerReply reply;
        const char* wineDiffers = nullptr;
    };
    const std::string body(100, '7');
    const Case cases[] = {
        {"closed after ten of a hundred bytes", ServerReply::CutBody(body, 10)},
        {"reset after ten of a hundred bytes", ServerReply::ResetMidBody(body, 10)},
        {"stalled after ten of a hundred bytes", ServerReply::StallMidBody(body, 10),
         "Wine's WinHTTP applies no receive time-out, and closing the request does not end its wait: "
         "the read would wait for the server, so the case is not run"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (testing::WineDiffers(c.wineDiffers)) continue;
        LoopbackHttpServer server;
        server.Enqueue(c.reply);
        Text status, failure;
        Bytes bytes;
        HttpRequest({.url = UrlOf(server), .timeoutSeconds = 1, .statusText = &status, .responseBytes = &bytes,
                     .failureText = &failure});
        EXPECT_EQ(failure, RequestErrorText(RequestError::kBodyNotRead));
        EXPECT_EQ(status, Text("200 OK"));
        EXPECT_EQ(bytes.view(), body.substr(0, 10));
    }
}

// Replies that never end: a chunked body without end stops at the caller's body limit,
// one byte past it; a server that sends a byte now and then, never quiet for a time-out,
// ends at the caller's deadline as a server that does not answer (712).
TEST(FaultsOverLoopback, ABodyLimitAndADeadlineEndRepliesThatNeverEnd) {
    constexpr int32_t kLimit = 1 << 20;
    LoopbackHttpServer server;
    {
        SCOPED_TRACE("a chunked body that never ends");
        server.Enqueue(ServerReply::EndlessChunks());
        Text status, failure;
        Bytes bytes;
        bool overLimit = false;
        HttpRequest({.url = UrlOf(server), .timeoutSeconds = kTimeoutSeconds, .statusText = &status,
                     .responseBytes = &bytes, .failureText = &failure, .bodyLimit = kLimit, .bodyOverLimit = &overLimit,
                     .deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20)});
        EXPECT_TRUE(overLimit);
        EXPECT_EQ(status, Text("200 OK"));
        EXPECT_EQ(failure, Text());
        EXPECT_EQ(bytes.view(), std::string(kLimit + 1, '7'));
    }
    struct Case {
        const char* name;
        size_t atOnce;
    };
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n";
    // A byte every 50 ms: no single wait lasts long enough for the window's messages to run.
    for (const Case& c : {Case{"the head a byte at a time", 0}, Case{"the body a byte at a time", head.size()}}) {
        SCOPED_TRACE(c.name);
        server.Enqueue(ServerReply::Trickle(head + std::string(1000, '7'), std::chrono::milliseconds(50), c.atOnce));
        Text status, failure;
        Text result = HttpRequest({.url = UrlOf(server), .timeoutSeconds = kTimeoutSeconds, .statusText = &status,
                                   .failureText = &failure,
                                   .deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1)});
        EXPECT_EQ(status, RequestErrorText(RequestError::kNoResponse));
        EXPECT_EQ(failure, RequestErrorText(RequestError::kNoResponse));
        EXPECT_EQ(result, Text());
    }
    ExpectANormalRequestWorks(server);
}

}  // namespace
}  // namespace korvel
