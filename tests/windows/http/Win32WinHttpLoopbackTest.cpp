// The request routine through the real WinHTTP (Winhttp.dll, bound by name) against the
// tests' own server on loopback, beyond the tables it shares with Linux: checked at the
// server (what arrived) and at the caller (what came back).
#include <gtest/gtest.h>

#include <string>

#include "core/CodePage.h"
#include "core/TextOperations.h"
#include "http/HttpRequest.h"
#include "tests/support/LoopbackHttpServer.h"

namespace korvel {
namespace {

using testing::HttpResponse;
using testing::LoopbackHttpServer;
using testing::ServerReply;

Text UrlOf(const LoopbackHttpServer& server, std::string_view path = "/") { return Text(server.Url(path)); }

// GBK bytes travel unencoded both ways: the roster's names reach the server as they are.
TEST(WinHttpOverLoopback, GbkBodyArrivesAndReturnsByteForByte) {
    LoopbackHttpServer server;
    const Text sent = "name=张三&id=35020180001"_gbk;
    const Text answer = "登记成功：张三"_gbk;
    server.Enqueue(ServerReply::Raw(HttpResponse(200, "OK", {{"Content-Type", "text/html; charset=gbk"}}, answer.str())));
    Text status;
    Text headers;
    const Text result = HttpRequest({.url = UrlOf(server, "/kv/ck.asp?id=1"),
                                     .method = 1,
                                     .body = sent,
                                     .returnedHeaders = &headers,
                                     .timeoutSeconds = 5,
                                     .statusText = &status});
    EXPECT_EQ(status, Text("200 OK"));
    EXPECT_EQ(result, answer);
    ASSERT_EQ(server.RequestCount(), 1u);
    EXPECT_EQ(server.Requests()[0].target, "/kv/ck.asp?id=1");
    EXPECT_EQ(server.Requests()[0].body, sent.str());
    EXPECT_EQ(headers.str().rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << headers.str();
}

TEST(WinHttpOverLoopback, StatusOfAnErrorAnswerReachesTheCaller) {
    LoopbackHttpServer server;
    server.Enqueue(ServerReply::Raw(HttpResponse(404, "Not Found", {}, "gone")));
    Text status;
    const Text result = HttpRequest({.url = UrlOf(server), .timeoutSeconds = 5, .statusText = &status});
    EXPECT_EQ(status, Text("404 Not Found"));
    EXPECT_EQ(result, Text("gone"));
}

}  // namespace
}  // namespace korvel
