// One registration against loopback servers, without a window: where the roster may go.
// Shared by the Linux and the Windows test programs, so that the platform's own HTTP
// services (WinHTTP under Wine) are held to the same place as our stand-in.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/RegistrationExchange.h"
#include "app/RegistrationOutcome.h"
#include "core/CodePage.h"
#include "tests/support/LoopbackHttpServer.h"

namespace korvel::test {
namespace {

using namespace std::chrono_literals;
using korvel::testing::HttpResponse;
using korvel::testing::LoopbackHttpServer;
using korvel::testing::RecordedRequest;
using korvel::testing::ServerReply;

// The message a registration with this reply gives, UTF-8; "" when its code shows.
std::string MessageOf(const RegistrationServer& server, const RegistrationReply& reply) {
    const Text id = IdOfReply(reply.page);
    const std::optional<Text> failure = RegistrationFailure(reply, id, server.ViewUrl(id));
    return failure ? GbkToUtf8(*failure) : "";
}

// The roster goes to the registration server and nowhere else: a redirect to another
// scheme, host or port is not followed, and the server there receives nothing. A redirect
// to another page of the same server is followed, as the platform would: 307 and 308 post
// the roster again, 301, 302 and 303 ask with GET.
TEST(RegistrationExchangeTest, RedirectsAreFollowedOnlyOnTheRegistrationServer) {
    LoopbackHttpServer elsewhere;
    ASSERT_NE(elsewhere.port(), 0);
    elsewhere.SetDefaultReply(ServerReply::Raw(HttpResponse(200, "OK", {}, "stolen")));
    LoopbackHttpServer registration;
    const std::string port = std::to_string(registration.port());
    const RegistrationServer server(Text("127.0.0.1"), registration.port(), 5, 10s);
    const Text body("nr=bjdl1-A-X1");
    struct Case {
        const char* name;
        int status;
        std::string location;
        const char* message;             // "": the code of "moved" shows
        const char* secondRequest = "";  // the request line the move asked for, on this server
    };
    const char* kElsewhere = "注册失败：服务器要求转到其他地址";
    const Case cases[] = {
        {"307 to another port", 307, elsewhere.Url("/steal"), kElsewhere},
        {"302 to another port", 302, elsewhere.Url("/steal"), kElsewhere},
        {"to another host name of the same machine", 307, "http://localhost:" + port + "/kv/x", kElsewhere},
        {"to https on the same port", 307, "https://127.0.0.1:" + port + "/kv/x", kElsewhere},
        {"to a file", 302, "file:///etc/passwd", kElsewhere},
        {"to a host without a scheme", 307, "//127.0.0.2:" + port + "/kv/x", kElsewhere},
        {"with a user before the host", 307, "http://u@127.0.0.1:" + port + "/kv/x", kElsewhere},
        {"307 on the same server", 307, "/kv/moved.asp", "", "POST /kv/moved.asp HTTP/1.1"},
        {"308 relative to the same folder", 308, "moved.asp?a=1", "", "POST /kv/moved.asp?a=1 HTTP/1.1"},
        {"303 to the same server, absolute", 303, "HTTP://127.0.0.1:" + port + "/kv/moved.asp#top", "",
         "GET /kv/moved.asp HTTP/1.1"},
        {"301 to the server's root", 301, "http://127.0.0.1:" + port + "/", "", "GET / HTTP/1.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = registration.RequestCount();
        const bool followed = c.message[0] == '\0';
        registration.Enqueue(ServerReply::Raw(HttpResponse(c.status, "Moved", {{"Location", c.location}}, "")));
        if (followed) registration.Enqueue(ServerReply::Raw(HttpResponse(200, "OK", {}, "moved")));
        const RegistrationReply reply = PostRegistration(server, body, nullptr);

        EXPECT_EQ(MessageOf(server, reply), c.message);
        const std::vector<RecordedRequest> requests = registration.Requests();
        ASSERT_EQ(requests.size(), before + (followed ? 2 : 1));
        EXPECT_EQ(requests[before].body, body.view());
        if (followed) {
            EXPECT_EQ(reply.page, Text("moved"));
            EXPECT_EQ(requests.back().requestLine, c.secondRequest);
            EXPECT_EQ(requests.back().body, c.secondRequest[0] == 'P' ? body.view() : "");
        }
    }
    EXPECT_EQ(elsewhere.RequestCount(), 0u);

    SCOPED_TRACE("a redirect to itself, for ever");
    registration.SetDefaultReply(ServerReply::Raw(HttpResponse(302, "Found", {{"Location", "/kv/dj.asp"}}, "")));
    const size_t before = registration.RequestCount();
    EXPECT_EQ(MessageOf(server, PostRegistration(server, body, nullptr)), "注册失败：709 重定向设置失败!");
    EXPECT_EQ(registration.RequestCount(), before + 1 + kRegistrationRedirects);
}

}  // namespace
}  // namespace korvel::test
