// The request routine end to end: the real WinHTTP stand-in against a real server on
// loopback, checked at the server (what arrived) and at the caller (what came back).
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "core/CodePage.h"
#include "core/TextOperations.h"
#include "http/HttpRequest.h"
#include "http/RequestErrors.h"
#include "tests/automation/TextPrinting.h"
#include "tests/support/FullBacklogListener.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/SelfSignedTlsServer.h"
#include "tests/support/WineDifference.h"

namespace korvel {
namespace {

using testing::HttpResponse;
using testing::LoopbackHttpServer;
using testing::RecordedRequest;
using testing::ServerReply;
using testing::ClosedPort;

// Builds the routine's URL from the server's own address, so each test reaches whatever loopback
// port that server bound. The path defaults to "/".
Text UrlOf(const LoopbackHttpServer& server, std::string_view path = "/") { return Text(server.Url(path)); }

TEST(HttpRequestOverLoopback, MethodNumberGivesTheVerbOnTheRequestLine) {
    struct Case {
        std::optional<int32_t> method;
        const char* verb;
    };
    LoopbackHttpServer server;
    // 0 and an absent method give GET, 1 POST, 2 HEAD and 3 PUT. The values 4 and -1 fall back to
    // GET. One server takes all seven requests.
    const Case cases[] = {{std::nullopt, "GET"}, {0, "GET"}, {1, "POST"}, {2, "HEAD"}, {3, "PUT"}, {4, "GET"}, {-1, "GET"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.verb);
        Text status;
        HttpRequest({.url = UrlOf(server), .method = c.method, .statusText = &status});
        EXPECT_EQ(status, Text("200 OK"));
        // back() is the request sent in this iteration, since the server is shared across cases.
        EXPECT_EQ(server.Requests().back().method, c.verb);
    }
}

// The block arrives as the routine built it, line for line, between libcurl's Host and
// Content-Length: given cookies travel as its last line. Wine's WinHTTP sends the block
// first, then its own lines.
TEST(HttpRequestOverLoopback, ServerReceivesTheDefaultHeaderBlock) {
    // The exact lines, in order, each ending in CRLF. The check below compares the whole header
    // text, so order, spelling and case all count.
    const std::string defaults =
        "User-Agent: Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; WOW64; Trident/5.0)\r\n"
        "Accept: text/html, application/xhtml+xml, */*\r\n"
        "Accept-Encoding: gbk, GB2312\r\n"
        "Accept-Language: zh-cn\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\n"
        "Cache-Control: no-cache\r\n";
    struct Case {
        const char* name;
        std::optional<Text> cookies;
        std::string lines;   // between Host and Content-Length
    };
    const Case cases[] = {
        {"no cookies", std::nullopt, defaults},
        {"cookies given", Text("k=v; s=1"), defaults + "Cookie: k=v; s=1\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh server per case, so at(0) is this case's request.
        LoopbackHttpServer server;
        HttpRequest({.url = UrlOf(server), .method = 1, .body = Text("a=1"), .cookies = c.cookies});
        RecordedRequest request = server.Requests().at(0);
        // Host carries the port because the URL names it explicitly.
        const std::string host = "Host: 127.0.0.1:" + std::to_string(server.port()) + "\r\n";
        const bool wine = testing::WineDiffers("Wine's WinHTTP sends Host after the block and adds Connection: Keep-Alive");
        // Content-Length: 3 is the length of the body "a=1".
        EXPECT_EQ(request.headerLines, wine ? c.lines + host + "Content-Length: 3\r\nConnection: Keep-Alive\r\n"
                                            : host + c.lines + "Content-Length: 3\r\n");
    }
}

TEST(HttpRequestOverLoopback, ExtraHeadersSuppressDefaultsAsTheyAreSpelt) {
    struct Case {
        const char* name;
        std::optional<Text> extra;
        std::optional<Text> cookies;
        std::string userAgent;
        std::string contentType;
        std::string cookie;   // "" when no Cookie line arrives
        const char* wineDiffers = nullptr;
        std::string wineCookie = "";
    };
    const std::string ie = "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; WOW64; Trident/5.0)";
    const std::string form = "application/x-www-form-urlencoded";
    // A lower-case user-agent replaces the default, leaving one User-Agent, "Mine/1". A lower-case
    // content-type leaves the form type, while the exact spelling replaces it. A given Cookie line
    // wins over the cookies value, and empty cookies send no Cookie line.
    const Case cases[] = {
        {"user agent in lower case", Text("user-agent: Mine/1"), std::nullopt, "Mine/1", form, ""},
        // The default line is added too, and, added with replace, takes the header's place.
        {"content type in lower case", Text("content-type: text/plain"), std::nullopt, ie, form, ""},
        {"content type exact", Text("Content-Type: text/plain"), std::nullopt, ie, "text/plain", ""},
        {"cookies", std::nullopt, Text("k=v; s=\xD6\xD0"), ie, form, "k=v; s=\xD6\xD0",
         "Wine's WinHTTP sends a header's Chinese characters in UTF-8, not as the GBK bytes given", "k=v; s=\xE4\xB8\xAD"},
        {"cookie line and cookies", Text("Cookie: mine=1"), Text("k=v"), ie, form, "mine=1"},
        {"cookies given empty", std::nullopt, Text(""), ie, form, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server;
        HttpRequest({.url = UrlOf(server), .method = 1, .body = Text("x"), .cookies = c.cookies, .extraHeaders = c.extra});
        RecordedRequest request = server.Requests().at(0);
        // Each header is counted as well as read, so a default line sent beside the given one
        // fails the check.
        EXPECT_EQ(request.HeaderCount("User-Agent"), 1u);
        EXPECT_EQ(request.Header("User-Agent").value_or(""), c.userAgent);
        EXPECT_EQ(request.HeaderCount("Content-Type"), 1u);
        EXPECT_EQ(request.Header("Content-Type").value_or(""), c.contentType);
        // An empty expected cookie means no Cookie line at all.
        EXPECT_EQ(request.HeaderCount("Cookie"), c.cookie.empty() ? 0u : 1u);
        // Cases without a Wine note pass nullptr to WineDiffers.
        EXPECT_EQ(request.Header("Cookie").value_or(""), testing::WineDiffers(c.wineDiffers) ? c.wineCookie : c.cookie);
    }
}

TEST(HttpRequestOverLoopback, BodyArrivesByteForByte) {
    LoopbackHttpServer server;
    // Mixes ASCII with GBK text through _gbk, so spaces, '&' and two-byte characters must all pass
    // unchanged. The check compares raw bytes through str().
    Text body = ConcatText("nr=", "1-张三-110101 2-李四-110102&x=中 文"_gbk);
    HttpRequest({.url = UrlOf(server, "/kv/dj.asp"), .method = 1, .body = body});
    EXPECT_EQ(server.Requests().at(0).body, body.str());
}

TEST(HttpRequestOverLoopback, PortPathAndQueryReachTheServer) {
    struct Case {
        std::string path;
        std::string target;
        const char* wineDiffers = nullptr;
        std::string wineTarget = "";
    };
    // Each path is appended to the server URL: an empty path yields "/", a lone query is dropped
    // and a fragment is cut off.
    const Case cases[] = {
        {"/kv/dj.asp?id=12&name=a", "/kv/dj.asp?id=12&name=a"},
        {"", "/"},            // a bare host is asked for "/"
        {"?q=1", "/"},        // without a path the query stays behind
        // A fragment never goes to the server.
        {"/p#part", "/p", "Wine's WinHTTP sends the fragment of the object name, its '#' escaped", "/p%23part"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        LoopbackHttpServer server;   // its own ephemeral port, named explicitly in the URL
        HttpRequest({.url = UrlOf(server, c.path)});
        EXPECT_EQ(server.Requests().at(0).target, testing::WineDiffers(c.wineDiffers) ? c.wineTarget : c.target);
    }
}

TEST(HttpRequestOverLoopback, RedirectsAreFollowedUnlessSwitchedOff) {
    struct Case {
        const char* name;
        bool noRedirect;
        size_t requests;
        Text status, result, location;
        const char* wineDiffers = nullptr;
    };
    // Under Wine a redirect whose answer closed its connection is not followed: the
    // receive fails as for a chain that cannot end.
    const char* notFollowed = "Wine's WinHTTP follows no redirect after Connection: close; the receive fails";
    const Case cases[] = {
        {"followed, POST becomes GET", false, 2, Text("200 OK"), Text("done"), Text("unchanged"), notFollowed},
        {"switched off", true, 1, Text("302 Found"), Text("moved"), Text("/next?step=2")},
    };
    // Taken by value so the Wine branch can overwrite the expectations of a failed receive: one
    // request, the kNoResponse status text, an empty result and the location untouched.
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        if (testing::WineDiffers(c.wineDiffers)) {
            c = {c.name, c.noRedirect, 1, RequestErrorText(RequestError::kNoResponse), Text(), Text("unchanged")};
        }
        LoopbackHttpServer server;
        // Replies are served in queue order. The 200 is used only if the 302 is followed.
        server.Enqueue(ServerReply::Raw(HttpResponse(302, "Found", {{"Location", "/next?step=2"}}, "moved")));
        server.Enqueue(ServerReply::Raw(HttpResponse(200, "OK", {}, "done")));
        // location starts as "unchanged" to show whether the routine wrote it. It stays so when
        // the redirect is followed, and it receives the Location value when redirects are switched
        // off.
        Text status, location("unchanged");
        Text result = HttpRequest({.url = UrlOf(server, "/start"), .method = 1, .body = Text("a=1"),
                                   .noRedirect = c.noRedirect, .location = &location, .statusText = &status});
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(location, c.location);
        auto requests = server.Requests();
        ASSERT_EQ(requests.size(), c.requests);
        if (c.requests == 2) {
            // The followed request becomes a GET to the Location target with no body, although the
            // first was a POST with a body.
            EXPECT_EQ(requests[1].requestLine, "GET /next?step=2 HTTP/1.1");
            EXPECT_EQ(requests[1].body, "");
        }
    }
}

TEST(HttpRequestOverLoopback, BasicCredentialsReachTheServerOnlyWhenWhole) {
    LoopbackHttpServer server;
    HttpRequest({.url = UrlOf(server), .user = Text("ann"), .password = Text("s3cret")});
    // A user without a password must send no Authorization header.
    HttpRequest({.url = UrlOf(server), .user = Text("ann")});
    auto requests = server.Requests();
    // "Basic " followed by the encoded user:password pair of the Basic scheme.
    EXPECT_EQ(requests.at(0).Header("Authorization").value_or(""), "Basic YW5uOnMzY3JldA==");
    EXPECT_EQ(requests.at(1).HeaderCount("Authorization"), 0u);
}

TEST(HttpRequestOverLoopback, ProxySeesTheAbsoluteRequest) {
    LoopbackHttpServer proxy;
    proxy.SetDefaultReply(ServerReply::Raw(HttpResponse(200, "OK", {}, "via proxy")));
    Text status;
    // The host does not resolve: only the proxy can answer for it.
    Text result = HttpRequest({.url = Text("http://unresolvable.invalid:81/kv/dj.asp?x=1"), .method = 1,
                               .body = Text("nr=1"), .proxy = Text("127.0.0.1:" + std::to_string(proxy.port())),
                               .proxyUser = Text("pu"), .proxyPassword = Text("pp"), .statusText = &status});
    if (testing::WineDiffers("Wine's WinHTTP reads the proxy list \"http=host:port\" as a host name it cannot resolve")) {
        // Under Wine the send fails and the proxy receives nothing, so the test ends here.
        EXPECT_EQ(status, RequestErrorText(RequestError::kNotSent));
        EXPECT_EQ(proxy.RequestCount(), 0u);
        return;
    }
    EXPECT_EQ(status, Text("200 OK"));
    EXPECT_EQ(result, Text("via proxy"));
    RecordedRequest request = proxy.Requests().at(0);
    EXPECT_EQ(request.requestLine, "POST http://unresolvable.invalid:81/kv/dj.asp?x=1 HTTP/1.1");
    EXPECT_EQ(request.Header("Proxy-Authorization").value_or(""), "Basic cHU6cHA=");
    EXPECT_EQ(request.body, "nr=1");
}

TEST(HttpRequestOverLoopback, StallingServerEndsInTheTimeout) {
    LoopbackHttpServer server;
    server.Enqueue(ServerReply::Stall());
    Text status;
    // status is captured by reference so the lambda can also run on another thread. timeoutSeconds
    // is 1.
    auto request = [&] { return HttpRequest({.url = UrlOf(server), .timeoutSeconds = 1, .statusText = &status}); };
    Text result;
    // The error expected when the time-out ends the request.
    RequestError error = RequestError::kNoResponse;
    if (testing::WineDiffers("Wine's WinHTTP applies no receive time-out: the request waits until the server closes, "
                             "and that close without answer is a reply that could not be read (713)")) {
        // The call runs on its own thread: after 3 seconds it must still be waiting. Stopping the
        // server then ends it with an unreadable reply.
        auto pending = std::async(std::launch::async, request);
        EXPECT_EQ(pending.wait_for(std::chrono::seconds(3)), std::future_status::timeout) << "Wine applied the time-out";
        server.Stop();
        result = pending.get();
        error = RequestError::kBodyNotRead;
    } else {
        auto start = std::chrono::steady_clock::now();
        result = request();
        // Not the 30 seconds of the default: one second and a little.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    }
    EXPECT_EQ(status, RequestErrorText(error));
    EXPECT_EQ(result, Text());
}

TEST(HttpRequestOverLoopback, NoConnectionFailsTheSend) {
    testing::SelfSignedTlsServer tls;
    // Port 0 means the TLS server did not start.
    ASSERT_NE(tls.port(), 0) << "openssl s_server did not start";
    struct Case {
        const char* name;
        Text url;
    };
    const Case cases[] = {
        {"refused port", Text("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/")},
        {"certificate signed by itself", Text(tls.Url())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // cookies starts as "kept" to show that a failed send leaves returnedCookies untouched.
        Text status, cookies("kept");
        Text result = HttpRequest({.url = c.url, .returnedCookies = &cookies, .timeoutSeconds = 5, .statusText = &status});
        EXPECT_EQ(status, RequestErrorText(RequestError::kNotSent));
        EXPECT_EQ(result, Text());
        EXPECT_EQ(cookies, Text("kept"));
    }
}

// A server whose accept queue is full never answers the connect: the connection fails
// after the time-out asked for, not after that time once for resolving and once more for
// connecting.
TEST(HttpRequestOverLoopback, ConnectionWithoutAnswerFailsTheSendAfterTheTimeout) {
    testing::FullBacklogListener listener;
    ASSERT_NE(listener.port(), 0) << "the accept queue could not be filled";
    Text status, cookies("kept");
    auto start = std::chrono::steady_clock::now();
    Text result = HttpRequest({.url = Text("http://127.0.0.1:" + std::to_string(listener.port()) + "/"),
                               .returnedCookies = &cookies, .timeoutSeconds = 2, .statusText = &status});
    auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(status, RequestErrorText(RequestError::kNotSent));
    EXPECT_EQ(result, Text());
    EXPECT_EQ(cookies, Text("kept"));
    // 1.9 to 3 seconds around the 2 asked for: a shorter time means the send failed before the
    // time-out, and about 4 would mean the time-out ran twice.
    EXPECT_GE(elapsed, std::chrono::milliseconds(1900));
    EXPECT_LT(elapsed, std::chrono::seconds(3));
}

// WinHTTP reports a close before any answer as it reports an answer that is no HTTP: the
// reply could not be read (713), which is not the silence of a server that never answers.
TEST(HttpRequestOverLoopback, ServerClosingWithoutAnswerFailsAsAnUnreadableReply) {
    LoopbackHttpServer server;
    server.Enqueue(ServerReply::CloseWithoutAnswer());
    Text status;
    HttpRequest({.url = UrlOf(server), .timeoutSeconds = 5, .statusText = &status});
    EXPECT_EQ(status, RequestErrorText(RequestError::kBodyNotRead));
}

TEST(HttpRequestOverLoopback, BodyCutShortKeepsTheBytesThatArrived) {
    LoopbackHttpServer server;
    // An 11-byte body with a NUL at offset 4, of which 7 bytes arrive before the cut.
    server.Enqueue(ServerReply::CutBody(std::string("0123\0" "456789", 11), 7));
    Text status;
    Bytes bytes;
    // responseBytes gets the raw bytes, NUL included, while the returned Text stops at the NUL:
    // "0123".
    Text result = HttpRequest({.url = UrlOf(server), .timeoutSeconds = 5, .statusText = &status, .responseBytes = &bytes});
    // The read failed (713), then the status of the headers that did arrive replaced it.
    EXPECT_EQ(status, Text("200 OK"));
    EXPECT_EQ(bytes.view(), std::string_view("0123\0" "45", 7));
    EXPECT_EQ(result, Text("0123"));
}

}  // namespace
}  // namespace korvel
