// The request routine against a recording fake of "Winhttp.dll": the calls it makes, their
// arguments and order, the handles it closes, the yields, and the error of each step.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "core/CodePage.h"
#include "core/TextOperations.h"
#include "http/HttpRequest.h"
#include "http/RequestErrors.h"
#include "RecordingWinHttp.h"

namespace korvel {
namespace {

using testing::Narrow;
using testing::RecordingWinHttpTest;

using WinHttpCalls = RecordingWinHttpTest;

// The call order of one request that succeeds with the fake's default reply. The body loop shows
// as two data-query/read pairs closed by a third data query with no read after it. Then come two
// header queries and one close for each of the three handles.
const std::vector<std::string> kCompleteExchange = {
    "WinHttpCheckPlatform", "WinHttpCrackUrl", "WinHttpOpen", "WinHttpConnect", "WinHttpOpenRequest",
    "WinHttpSetTimeouts", "WinHttpSetOption", "WinHttpAddRequestHeaders", "WinHttpSendRequest",
    "WinHttpReceiveResponse",
    "WinHttpQueryDataAvailable", "WinHttpReadData", "WinHttpQueryDataAvailable", "WinHttpReadData",
    "WinHttpQueryDataAvailable",
    "WinHttpQueryHeaders", "WinHttpQueryHeaders",
    "WinHttpCloseHandle", "WinHttpCloseHandle", "WinHttpCloseHandle",
};

// Sends a POST through the fake's default script. It checks the returned page, the status and the
// bytes, the full call order against kCompleteExchange, and the order of closes (request, then
// connection, then session). It also checks what each platform call was handed.
TEST_F(WinHttpCalls, CompleteExchangeCallsEachFunctionInTurnAndClosesInReverse) {
    Text status;
    Bytes bytes;
    Text result = HttpRequest({.url = "http://example.com/kv/dj.asp?x=1", .method = 1, .body = Text("nr=a b&c"),
                               .statusText = &status, .responseBytes = &bytes});
    EXPECT_EQ(result, Text("body"));
    EXPECT_EQ(status, Text("200 OK"));
    EXPECT_EQ(bytes.view(), "body");
    EXPECT_EQ(record().calls, kCompleteExchange);
    EXPECT_EQ(record().closed, (std::vector<std::string>{"request", "connection", "session"}));
    // Nine steps that succeeded, one for each of the three header lines, and the charset step's.
    EXPECT_EQ(yields(), 9 + 3 + CharsetStepYields("body"));

    // No proxy was given, so the session opens with direct access and a null proxy name.
    EXPECT_EQ(record().accessType, WINHTTP_ACCESS_TYPE_NO_PROXY);
    EXPECT_TRUE(record().proxyNameNull);
    EXPECT_EQ(record().host, u"example.com");
    // The URL names no port, so the http scheme gives 80.
    EXPECT_EQ(record().port, 80);
    EXPECT_EQ(record().verb, u"POST");
    // The object name keeps both the path and the query exactly as the URL wrote them.
    EXPECT_EQ(record().objectName, u"/kv/dj.asp?x=1");
    EXPECT_EQ(record().requestFlags, 0u);
    // Each header line is added, or replaces a line with the same name.
    EXPECT_EQ(record().headersModifiers, WINHTTP_ADDREQ_FLAG_ADD | WINHTTP_ADDREQ_FLAG_REPLACE);
    EXPECT_TRUE(record().headersTerminated);
    // The body is sent byte for byte with no encoding. "nr=a b&c" keeps its blank and ampersand,
    // so both lengths below are its 8 bytes.
    EXPECT_EQ(record().sentBody, "nr=a b&c");
    EXPECT_EQ(record().optionalLength, 8u);
    EXPECT_EQ(record().totalLength, 8u);
}

// The method number picks the verb, and one timeout in seconds becomes the value of all four
// WinHttpSetTimeouts arguments, in milliseconds.
TEST_F(WinHttpCalls, MethodNumberChoosesTheVerbAndSecondsTheTimeouts) {
    struct Case {
        std::optional<int32_t> method;
        std::u16string verb;
        std::optional<int32_t> seconds;
        int32_t ms;
    };
    // Only 1, 2 and 3 pick POST, HEAD and PUT; a missing value, 0, 4 or -1 gives GET. A missing,
    // zero or negative timeout gives 30000 ms. Otherwise seconds are multiplied by 1000, capped at
    // 2147483 s. For example, 2147484 s would be 2147484000 ms, which is more than int32 can hold
    // (2147483647), so it becomes 2147483000.
    const Case cases[] = {
        {std::nullopt, u"GET", std::nullopt, 30000}, {0, u"GET", 0, 30000},    {1, u"POST", -5, 30000},
        {2, u"HEAD", 10, 10000},                     {3, u"PUT", 1, 1000},     {4, u"GET", 2147483, 2147483000},
        {-1, u"GET", 2147484, 2147483000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.verb) + " " + std::to_string(c.ms));
        HttpRequest({.url = "http://h/", .method = c.method, .timeoutSeconds = c.seconds});
        EXPECT_EQ(record().verb, c.verb);
        // The same millisecond value must reach every one of the four timeout slots.
        EXPECT_EQ(record().timeouts, (std::vector<int32_t>{c.ms, c.ms, c.ms, c.ms}));
    }
}

TEST_F(WinHttpCalls, UrlGivesPortObjectNameAndSecureFlag) {
    struct Case {
        const char* url;
        INTERNET_PORT port;
        std::u16string objectName;
        DWORD flags;
    };
    // The port comes from the URL when written, otherwise from the scheme: 80 for http, 443 for
    // https. https also sets the secure flag. A URL with no path gets "/" as its object name.
    const Case cases[] = {
        {"http://h:81/kv/dj.asp?id=1&b=2", 81, u"/kv/dj.asp?id=1&b=2", 0},
        {"http://h", 80, u"/", 0},
        {"http://h?q=1", 80, u"/", 0},   // no path: the query is left behind
        {"https://h/p", 443, u"/p", WINHTTP_FLAG_SECURE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        HttpRequest({.url = Text(c.url)});
        EXPECT_EQ(record().host, u"h");
        EXPECT_EQ(record().port, c.port);
        EXPECT_EQ(record().objectName, c.objectName);
        EXPECT_EQ(record().requestFlags, c.flags);
    }
}

TEST_F(WinHttpCalls, ProxyServesTheHttpSchemeUnlessTheRequestIsSecure) {
    struct Case {
        const char* url;
        const char* proxy;
        DWORD accessType;
        std::u16string proxyName;
    };
    // An empty proxy means direct access. For an http URL the proxy is named as "http=" plus the
    // proxy, which limits it to that scheme. For https the proxy name is passed as given.
    const Case cases[] = {
        {"http://h/", "", WINHTTP_ACCESS_TYPE_NO_PROXY, u""},
        {"http://h/", "127.0.0.1:8888", WINHTTP_ACCESS_TYPE_NAMED_PROXY, u"http=127.0.0.1:8888"},
        {"https://h/", "proxy.lan", WINHTTP_ACCESS_TYPE_NAMED_PROXY, u"proxy.lan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proxy);
        HttpRequest({.url = Text(c.url), .proxy = Text(c.proxy)});
        EXPECT_EQ(record().accessType, c.accessType);
        EXPECT_EQ(record().proxyName, c.proxyName);
    }
}

// Credentials are set only when both the user and a non-empty password are given, separately for
// the server and the proxy. They always use the Basic scheme.
TEST_F(WinHttpCalls, CredentialsOnlyWhenBothHalvesAreGiven) {
    struct Case {
        const char* name;
        HttpRequestArguments arguments;
        std::vector<DWORD> targets;
    };
    const Case cases[] = {
        {"none", {.url = "http://h/"}, {}},
        {"user without password", {.url = "http://h/", .user = Text("u"), .password = Text("")}, {}},
        {"password without user", {.url = "http://h/", .password = Text("p")}, {}},
        {"server", {.url = "http://h/", .user = Text("u"), .password = Text("p")}, {WINHTTP_AUTH_TARGET_SERVER}},
        {"proxy user alone", {.url = "http://h/", .proxyUser = Text("pu")}, {}},
        {"both",
         {.url = "http://h/", .user = Text("u"), .password = Text("p"), .proxyUser = Text("pu"), .proxyPassword = Text("pp")},
         {WINHTTP_AUTH_TARGET_SERVER, WINHTTP_AUTH_TARGET_PROXY}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared so the list of credentials read below holds this case's calls alone.
        ClearRecord();
        HttpRequest(c.arguments);
        std::vector<DWORD> targets;
        for (const auto& credentials : record().credentials) {
            targets.push_back(credentials.target);
            EXPECT_EQ(credentials.scheme, WINHTTP_AUTH_SCHEME_BASIC);
        }
        EXPECT_EQ(targets, c.targets);
    }
    // After the loop the record belongs to the last case, "both". The server pair is set before
    // the proxy pair.
    ASSERT_EQ(record().credentials.size(), 2u);
    EXPECT_EQ(record().credentials[0].user, u"u");
    EXPECT_EQ(record().credentials[0].password, u"p");
    EXPECT_EQ(record().credentials[1].user, u"pu");
    EXPECT_EQ(record().credentials[1].password, u"pp");
}

TEST_F(WinHttpCalls, CookiesChooseTheOptionAndNoRedirectAddsOne) {
    struct Case {
        const char* name;
        std::optional<Text> cookies;
        std::optional<bool> noRedirect;
        std::vector<std::pair<DWORD, DWORD>> options;
    };
    // A missing cookie argument gives option 63 with value 1. Any given cookies, even empty ones,
    // give option 79 with value 1 instead. noRedirect true adds option 63 with value 2, and false
    // adds nothing.
    const Case cases[] = {
        {"cookies not given", std::nullopt, std::nullopt, {{63, 1}}},
        {"cookies given empty", Text(""), std::nullopt, {{79, 1}}},
        {"cookies given", Text("a=1"), false, {{79, 1}}},
        {"no redirect", std::nullopt, true, {{63, 1}, {63, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearRecord();
        HttpRequest({.url = "http://h/", .cookies = c.cookies, .noRedirect = c.noRedirect});
        std::vector<std::pair<DWORD, DWORD>> options;
        for (const auto& option : record().options) {
            options.emplace_back(option.option, option.value);
            // Each option is passed as a 4-byte value.
            EXPECT_EQ(option.length, 4u);
        }
        EXPECT_EQ(options, c.options);
    }
}

// Checks the header block the routine builds. The caller's extra lines come first, then each of
// six defaults whose name the caller's lines do not already hold, then a Cookie line for non-empty
// cookies.
TEST_F(WinHttpCalls, HeaderBlockAddsEachDefaultTheCallerLeftOut) {
    const std::string ua = "User-Agent: Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; WOW64; Trident/5.0)\r\n";
    const std::string accept = "Accept: text/html, application/xhtml+xml, */*\r\n";
    const std::string encoding = "Accept-Encoding: gbk, GB2312\r\n";
    const std::string language = "Accept-Language: zh-cn\r\n";
    const std::string type = "Content-Type: application/x-www-form-urlencoded\r\n";
    const std::string cache = "Cache-Control: no-cache\r\n";
    const std::string defaults = ua + accept + encoding + language + type + cache;
    struct Case {
        const char* name;
        std::optional<Text> extra;
        std::optional<Text> cookies;
        std::string block;
    };
    // User-Agent and Cookie are found in any letter case, while Content-Type is dropped only when
    // written exactly as "Content-Type:". The search covers the whole extra text, so "Accept:"
    // inside another line's value also drops the Accept default.
    const Case cases[] = {
        {"nothing given", std::nullopt, std::nullopt, defaults},
        {"one extra line", Text("X-A: 1"), std::nullopt, "X-A: 1\r\n" + defaults},
        {"user agent in another case", Text("user-agent: Mine"), std::nullopt,
         "user-agent: Mine\r\n" + accept + encoding + language + type + cache},
        {"content type in another case", Text("content-type: text/plain"), std::nullopt,
         "content-type: text/plain\r\n" + defaults},
        {"content type exact, no blank", Text("Content-Type:text/plain"), std::nullopt,
         "Content-Type:text/plain\r\n" + ua + accept + encoding + language + cache},
        {"name inside a value", Text("X-Note: Accept: all"), std::nullopt,
         "X-Note: Accept: all\r\n" + ua + encoding + language + type + cache},
        {"cookies alone", std::nullopt, Text("a=1; b=2"), defaults + "Cookie: a=1; b=2\r\n"},
        {"cookies given empty", std::nullopt, Text(""), defaults},
        {"cookie line already there", Text("cookie: x=9"), Text("a=1"), "cookie: x=9\r\n" + defaults},
        {"extra lines ending in CR LF", Text("X-A: 1\r\n"), std::nullopt, "X-A: 1\r\n\r\n" + defaults},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest({.url = "http://h/", .cookies = c.cookies, .extraHeaders = c.extra});
        EXPECT_EQ(Narrow(record().headers), c.block);
        EXPECT_TRUE(record().headersTerminated);
    }
}

TEST_F(WinHttpCalls, GbkHeadersAndBodyTravelUnchanged) {
    // The GBK literal holds bytes outside ASCII. The body and the header must carry them with no
    // conversion.
    Text chinese = "名字=张三"_gbk;
    HttpRequest({.url = "http://h/", .method = 1, .body = ConcatText("nr=", chinese, " &x"),
                 .extraHeaders = ConcatText("X-Name: ", chinese)});
    EXPECT_EQ(record().sentBody, "nr=" + chinese.str() + " &x");
    // "X-Name: " is 8 bytes, so the compared prefix covers the name and the whole GBK value.
    EXPECT_EQ(Narrow(record().headers).substr(0, 8 + chinese.str().size()), "X-Name: " + chinese.str());
}

// Makes each step fail in turn. The status must hold that step's error text and the page must be
// empty. Each handle opened so far is closed in reverse order, and every output except the status
// keeps what it held.
TEST_F(WinHttpCalls, EachFailingStepLeavesItsTextClosesWhatItOpenedAndYieldsPerSuccess) {
    struct Case {
        const char* failing;
        DWORD credentialsTarget;
        DWORD optionValue;
        RequestError error;
        std::vector<std::string> closed;
        int yields;
    };
    const std::vector<std::string> all = {"request", "connection", "session"};
    // Failing at CheckPlatform, CrackUrl or Open closes nothing; Connect closes the session;
    // OpenRequest closes connection and session; any later step closes all three. For the first
    // steps the yield count equals the number of steps that succeeded before the failure.
    const Case cases[] = {
        {"WinHttpCheckPlatform", 0, 1, RequestError::kPlatformUnsupported, {}, 0},
        {"WinHttpCrackUrl", 0, 1, RequestError::kUrlNotCracked, {}, 1},
        {"WinHttpOpen", 0, 1, RequestError::kSessionNotOpened, {}, 2},
        {"WinHttpConnect", 0, 1, RequestError::kConnectionNotOpened, {"session"}, 3},
        {"WinHttpOpenRequest", 0, 1, RequestError::kRequestNotOpened, {"connection", "session"}, 4},
        {"WinHttpSetTimeouts", 0, 1, RequestError::kTimeoutsNotSet, all, 5},
        {"WinHttpSetCredentials", WINHTTP_AUTH_TARGET_SERVER, 1, RequestError::kServerCredentialsNotSet, all, 0},
        {"WinHttpSetCredentials", WINHTTP_AUTH_TARGET_PROXY, 1, RequestError::kProxyCredentialsNotSet, all, 0},
        {"WinHttpSetOption", 0, 1, RequestError::kCookieOptionNotSet, all, 0},
        {"WinHttpSetOption", 0, 2, RequestError::kRedirectOptionNotSet, all, 0},
        {"WinHttpAddRequestHeaders", 0, 1, RequestError::kHeadersNotAdded, all, 6},
        {"WinHttpSendRequest", 0, 1, RequestError::kNotSent, all, 7},
        {"WinHttpReceiveResponse", 0, 1, RequestError::kNoResponse, all, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int32_t>(c.error));
        ClearRecord();
        // The script names the call that fails. The target and option value pick one call among
        // the repeated WinHttpSetCredentials and WinHttpSetOption calls. The request below sets
        // noRedirect and both credential pairs so that every one of those calls is made.
        script().failing = c.failing;
        script().failingCredentialsTarget = c.credentialsTarget;
        script().failingOptionValue = c.optionValue;
        int yieldsBefore = yields();
        Text status("before"), cookies("before"), headers("before"), location("before");
        Bytes bytes(std::vector<uint8_t>{1, 2});
        Text result = HttpRequest({.url = "http://h/", .returnedCookies = &cookies, .returnedHeaders = &headers,
                                   .noRedirect = true, .user = Text("u"), .password = Text("p"),
                                   .proxyUser = Text("pu"), .proxyPassword = Text("pp"), .location = &location,
                                   .statusText = &status, .responseBytes = &bytes});
        EXPECT_EQ(result, Text());
        EXPECT_EQ(status, RequestErrorText(c.error));
        EXPECT_EQ(record().closed, c.closed);
        EXPECT_EQ(yields() - yieldsBefore, c.yields);
        EXPECT_EQ(cookies, Text("before"));
        EXPECT_EQ(headers, Text("before"));
        EXPECT_EQ(location, Text("before"));
        EXPECT_EQ(bytes, Bytes(std::vector<uint8_t>{1, 2}));
    }
}

// The body read fails after two bytes. The status of the headers then replaces the read's error
// text, and the bytes that arrived are kept. If the status query also fails, the error text stays
// and the outputs are left untouched.
TEST_F(WinHttpCalls, ReadFailureKeepsTheBytesAndTheStatusReplacesItsText) {
    struct Case {
        const char* name;
        int64_t readFailsAfter;
        bool secondHeaderQueryFails;
        Text status;
        Text result;
        std::string bytes;
    };
    // readFailsAfter -1 means no read failure. In that case only the header query fails, and the
    // status keeps "before".
    const Case cases[] = {
        {"read fails after two bytes", 2, false, Text("200 OK"), Text("bo"), "bo"},
        {"read and header query fail", 2, true, RequestErrorText(RequestError::kBodyNotRead), Text(), "untouched"},
        {"header query fails alone", -1, true, Text("before"), Text(), "untouched"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script().readFailsAfter = c.readFailsAfter;
        script().secondHeaderQueryFails = c.secondHeaderQueryFails;
        Text status("before");
        Bytes bytes(std::vector<uint8_t>{'u', 'n', 't', 'o', 'u', 'c', 'h', 'e', 'd'});
        int charsetYields = CharsetStepYields("bo");
        int yieldsBefore = yields();
        Text result = HttpRequest({.url = "http://h/", .statusText = &status, .responseBytes = &bytes});
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(bytes.view(), c.bytes);
        // When the second header query fails, yields stop at nine. The three header-line yields
        // and the charset step never run.
        EXPECT_EQ(yields() - yieldsBefore, c.secondHeaderQueryFails ? 9 : 9 + 3 + charsetYields);
        // Whatever failed, the session handle is always the last one closed.
        EXPECT_EQ(record().closed.back(), "session");
    }
}

// A body that ends before the length its head declared was cut short, whether the data
// query announced an end or failed: the read's error stays in failureText beside the
// status. A head without that length, or one for a reply without a body, declares nothing.
TEST_F(WinHttpCalls, ABodyShorterThanItsHeadDeclaredFailsTheRead) {
    struct Case {
        const char* name;
        std::u16string rawHeaders;
        bool queryFailsAtTheEnd;
        int32_t method;
        bool cut;
    };
    // A body counts as cut when fewer bytes arrive than a numeric Content-Length declares, or when
    // the data query fails at the end, even after all declared bytes. Chunked transfer, a HEAD
    // answer (method 2), a 304, or a length such as "4x" declares nothing. "content-length:2"
    // without a blank still counts as a length.
    const Case cases[] = {
        {"length 4, the query ends after 2 bytes", u"HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\n", false, 0, true},
        {"length 2, the query fails after them", u"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n", true, 0, true},
        {"no length, the query fails after 2 bytes", u"HTTP/1.1 200 OK\r\n\r\n", true, 0, true},
        {"length 2, whole", u"HTTP/1.1 200 OK\r\ncontent-length:2\r\n\r\n", false, 0, false},
        {"length 4, but sent in chunks", u"HTTP/1.1 200 OK\r\nContent-Length: 4\r\nTransfer-Encoding: chunked\r\n\r\n",
         false, 0, false},
        {"length 4 of an answer to HEAD", u"HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\n", false, 2, false},
        {"length 4 of a 304", u"HTTP/1.1 304 Not Modified\r\nContent-Length: 4\r\n\r\n", false, 0, false},
        {"a length that is no number", u"HTTP/1.1 200 OK\r\nContent-Length: 4x\r\n\r\n", false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script().rawHeaders = c.rawHeaders;
        script().body = "bo";
        script().queryFailsAtTheEnd = c.queryFailsAtTheEnd;
        Text status, failure;
        Bytes bytes;
        Text result = HttpRequest({.url = "http://h/", .method = c.method, .statusText = &status, .responseBytes = &bytes,
                                   .failureText = &failure});
        EXPECT_EQ(failure, c.cut ? RequestErrorText(RequestError::kBodyNotRead) : Text());
        // "HTTP/1.1 " is 9 characters, so the status is the rest of the first line. For example,
        // "HTTP/1.1 304 Not Modified\r\n" gives "304 Not Modified".
        EXPECT_EQ(status, Text(Narrow(c.rawHeaders.substr(9, c.rawHeaders.find(u'\r') - 9))));
        EXPECT_EQ(bytes.view(), "bo");
        EXPECT_EQ(result, Text("bo"));
    }
}

// The request is given up while one call waits (the window closed, or the time ran out),
// and that call still comes back as a success: the cancel closed the request meanwhile, so
// no further call may start on it. Only the closing of the other two handles follows.
TEST_F(WinHttpCalls, NoCallStartsOnARequestGivenUpWhileTheCallBeforeItWaited) {
    // For each call in turn, that call is made slow and giveUp reports true once it has started.
    // SetUp runs again on each pass so that every pass starts from a fresh record and script.
    for (const char* slow : {"WinHttpSendRequest", "WinHttpReceiveResponse", "WinHttpQueryDataAvailable", "WinHttpReadData"}) {
        SCOPED_TRACE(slow);
        SetUp();
        script().slowCall = slow;
        // Long enough for the window's messages to run, and giveUp to be asked, during it.
        script().slowFor = std::chrono::milliseconds(400);
        Text status;
        // giveUp is asked while the slow call waits. The call still returns success, but the
        // routine must start nothing more on the request.
        Text result = HttpRequest({.url = "http://h/", .statusText = &status,
                                   .giveUp = [] { return RecordingWinHttpTest::SlowCallStarted(); }});
        EXPECT_EQ(result, Text());
        const std::vector<std::string>& calls = record().calls;
        const auto slowCall = std::find(calls.begin(), calls.end(), slow);
        ASSERT_NE(slowCall, calls.end());
        // Everything after the slow call must be the three closes, and nothing else.
        EXPECT_EQ(std::vector<std::string>(slowCall + 1, calls.end()),
                  std::vector<std::string>(3, "WinHttpCloseHandle"));
        EXPECT_EQ(record().closed, (std::vector<std::string>{"request", "connection", "session"}));
    }
}

// A caller's body limit: no more than one byte past it is asked for, reading stops there,
// and the response steps still run on what was read.
TEST_F(WinHttpCalls, ReadingStopsOneBytePastTheBodyLimit) {
    struct Case {
        int32_t limit;
        std::string bytes;
        bool overLimit;
    };
    // The routine asks for at most limit + 1 bytes. A limit of 0 reads "b" and a limit of 3 reads
    // all 4 bytes of "body", and both report being over the limit. A limit of 4 takes the whole
    // body without going over.
    const Case cases[] = {{0, "b", true}, {3, "body", true}, {4, "body", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        Text status, failure;
        Bytes bytes;
        // Starts as the opposite of the expected value, so the check shows the routine really
        // wrote it.
        bool overLimit = !c.overLimit;
        Text result = HttpRequest({.url = "http://h/", .statusText = &status, .responseBytes = &bytes,
                                   .failureText = &failure, .bodyLimit = c.limit, .bodyOverLimit = &overLimit});
        EXPECT_EQ(overLimit, c.overLimit);
        EXPECT_EQ(bytes.view(), c.bytes);
        EXPECT_EQ(status, Text("200 OK"));
        // Stopping at the limit is not a read failure, so failureText stays empty.
        EXPECT_EQ(failure, Text());
    }
}

}  // namespace
}  // namespace korvel
