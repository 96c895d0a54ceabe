// The import workflow end to end: the real window offscreen registers its roster with a
// registration server on loopback and shows, or declines to show, the code of its view URL.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include "app/ImportWorkflow.h"
#include "app/qt/PictureBox.h"
#include "app/RegistrationOutcome.h"
#include "app/Workflows.h"
#include "core/CodePage.h"
#include "tests/app/EncoderStandIn.h"
#include "tests/app/ImportRegistrationServer.h"
#include "tests/support/FullBacklogListener.h"
#include "tests/app/ImportTestWindow.h"

namespace korvel::test {
namespace {

using namespace std::chrono_literals;
using korvel::testing::RecordedRequest;

// The texts of the message boxes in order, one per line, UTF-8 so a failure reads plainly.
std::string Lines(const QStringList& texts) { return texts.join(u'\n').toStdString(); }

class ImportWorkflowTest : public ImportTestWindow {
protected:
    void Register() { GenerateImportQr(window_, server_.Address()); }

    ImportRegistrationServer server_;
};

TEST(RegistrationServerTest, BuiltInServerIsFixedAtBuildTimeOnPort81) {
    const RegistrationServer server = RegistrationServer::BuiltIn();
    EXPECT_EQ(server.RegistrationUrl(), Text("http://" KORVEL_REGISTRATION_HOST ":81/kv/dj.asp"));
    EXPECT_EQ(server.ViewUrl(Text("42")), Text("http://" KORVEL_REGISTRATION_HOST ":81/kv/ck.asp?id=42"));
    // The reply goes in exactly as received, whatever it holds.
    EXPECT_EQ(server.ViewUrl(Text(" a&b ")), Text("http://" KORVEL_REGISTRATION_HOST ":81/kv/ck.asp?id= a&b "));
}

// A reply as the exchange leaves it: the status, and the failed step's text.
RegistrationReply Reply(const char* statusText, const char* failureText = "") {
    RegistrationReply reply;
    reply.statusText = Utf8ToGbk(statusText);
    reply.failureText = Utf8ToGbk(failureText);
    return reply;
}

RegistrationReply With(RegistrationReply reply, bool RegistrationReply::*flag) {
    reply.*flag = true;
    return reply;
}

TEST(RegistrationOutcomeTest, OnlyAWholeSuccessfulReplyWithAnIdThatFitsTheCodeIsUsable) {
    using R = RegistrationReply;
    struct Case {
        const char* name;
        RegistrationReply reply;
        const char* id;
        int urlBytes;
        const char* failure;   // nullptr: usable
    };
    const Case cases[] = {
        {"ok", Reply("200 OK"), "1", 40, nullptr},
        {"any 2xx, the longest URL", Reply("299 Whatever"), "1", kViewUrlLimit, nullptr},
        {"one byte too long", Reply("201 Created"), "1", kViewUrlLimit + 1, "注册失败：服务器返回过长"},
        {"empty", Reply("204 No Content"), "", 40, "注册失败：服务器返回为空"},
        {"1xx", Reply("199 Early"), "1", 40, "注册失败：199 Early"},
        {"3xx", Reply("300 Multiple Choices"), "1", 40, "注册失败：300 Multiple Choices"},
        {"5xx", Reply("500 Internal Server Error"), "", 40, "注册失败：500 Internal Server Error"},
        // A body cut short: the status followed the read's error text, which still counts.
        {"cut short", Reply("200 OK", "713 读取数据失败!"), "123", 40, "注册失败：713 读取数据失败!"},
        {"a failed step", Reply("702 打开会话失败!", "702 打开会话失败!"), "", 40, "注册失败：702 打开会话失败!"},
        {"no status line", Reply(""), "1", 40, "注册失败："},
        {"no status code", Reply("OK"), "1", 40, "注册失败：OK"},
        {"a status code too long", Reply("2000000000 OK"), "1", 40, "注册失败：2000000000 OK"},
        {"redirected elsewhere", With(Reply("307 Temporary Redirect"), &R::redirectedElsewhere), "1", 40,
         "注册失败：服务器要求转到其他地址"},
        {"redirected without end", With(Reply("302 Found"), &R::endlessRedirects), "1", 40, "注册失败：709 重定向设置失败!"},
        {"over the reply limit", With(Reply("200 OK"), &R::overLimit), "1", 40, "注册失败：服务器返回过长"},
        {"an error page over the reply limit", With(Reply("500 Internal Server Error"), &R::overLimit), "", 40,
         "注册失败：500 Internal Server Error"},
        {"a NUL inside", With(Reply("200 OK"), &R::holdsNul), "42", 40, "注册失败：服务器返回的编号无效"},
        {"a sign that ends the query", Reply("200 OK"), "42&x=1", 40, "注册失败：服务器返回的编号无效"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Text> failure = RegistrationFailure(c.reply, Text(c.id), Text(std::string(c.urlBytes, 'u')));
        if (c.failure) {
            EXPECT_EQ(failure, Utf8ToGbk(c.failure));
        } else {
            EXPECT_EQ(failure, std::nullopt);
        }
    }
}

TEST(RegistrationOutcomeTest, AnIdIsPrintableAsciiWithoutBlanksOrSignsThatChangeTheUrl) {
    const std::pair<std::string, bool> cases[] = {
        {"1234567890", true}, {"AZaz09-_.~!$()*+,;=:/@[]^`{|}", true}, {"", true},
        {"12 34", false},     {"12\t34", false},  {"<b>", false},     {"a\"b", false},   {"a'b", false},
        {"a#b", false},       {"a%41", false},    {"a&b", false},     {"a?b", false},    {"a\\b", false},
        {"a\x7F", false},     {"a\x01", false},   {"\xB1\xE0\xBA\xC5", false},
    };
    for (const auto& [id, usable] : cases) {
        SCOPED_TRACE(id);
        EXPECT_EQ(IsUsableId(Text(id)), usable);
    }
}

TEST(RegistrationOutcomeTest, TheIdIsTheReplyWithoutBlanksAndLineBreaksAround) {
    const std::pair<const char*, const char*> cases[] = {
        {"1234\r\n", "1234"}, {" \t1234 \r\n\r\n", "1234"}, {"12 34", "12 34"},
        {"\r\n \t", ""},      {"", ""},                        {"\xA1\xA1" "1234", "\xA1\xA1" "1234"},
    };
    for (const auto& [reply, id] : cases) {
        SCOPED_TRACE(reply);
        EXPECT_EQ(IdOfReply(Text(reply)), Text(id));
    }
}

// A roster as pasted into the three columns, and what the server must receive for it.
struct BodyCase {
    const char* name;
    const char* serials;
    const char* names;
    const char* ids;
    const char* body;      // the request body as sent: UTF-8 here, GBK on the wire
    const char* payload;   // the field after form decoding, and 编辑框4
};

TEST_F(ImportWorkflowTest, PostsTheRosterAsOneFormField) {
    const BodyCase cases[] = {
        {"three empty columns", "", "", "", "nr=bjdl", "bjdl"},
        {"one row", "1", "A", "X1", "nr=bjdl1-A-X1", "bjdl1-A-X1"},
        {"three rows", "1\r\n2\r\n3", "A\r\nB\r\nC", "X1\r\nX2\r\nX3", "nr=bjdl1-A-X1|2-B-X2|3-C-X3",
         "bjdl1-A-X1|2-B-X2|3-C-X3"},
        {"Chinese names", "1\r\n2", "张伟\r\n王秀英", "35020180001\r\n35020180002",
         "nr=bjdl1-张伟-35020180001|2-王秀英-35020180002", "bjdl1-张伟-35020180001|2-王秀英-35020180002"},
        {"an empty value, and a value holding the dash", "7\r\n8", "\r\na-b", "X1\r\nX2", "nr=bjdl7--X1|8-a-b-X2",
         "bjdl7--X1|8-a-b-X2"},
        // 0x81 0x7C: a two-byte character whose second byte is the separator's byte.
        {"a character whose second byte is the separator's", "1", "亅", "X1", "nr=bjdl1-亅-X1", "bjdl1-亅-X1"},
        {"signs a form decoder reads", "1\r\n2", "A&B\r\nC+D", "50%\r\n%41", "nr=bjdl1-A%26B-50%25|2-C%2BD-%2541",
         "bjdl1-A&B-50%|2-C+D-%41"},
        {"signs beside Chinese characters, and blanks", "1", "李&娜 +", "=号", "nr=bjdl1-李%26娜 %2B-=号",
         "bjdl1-李&娜 +-=号"},
        // "€" is the one byte 0x80 in code page 936: the sign after it is still a sign.
        {"signs after a euro sign", "1\r\n2", "价格5€&x\r\n€+€%", "X1\r\nX2", "nr=bjdl1-价格5€%26x-X1|2-€%2B€%25-X2",
         "bjdl1-价格5€&x-X1|2-€+€%-X2"},
    };
    for (const BodyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = server_.Requests().size();
        SetRoster(c.serials, c.names, c.ids);
        server_.AnswerId("1");
        Register();

        const std::vector<RecordedRequest> requests = server_.Requests();
        ASSERT_EQ(requests.size(), before + 1);
        const RecordedRequest& request = requests.back();
        EXPECT_EQ(request.requestLine, "POST /kv/dj.asp HTTP/1.1");
        EXPECT_EQ(request.Header("Content-Type"), "application/x-www-form-urlencoded");
        EXPECT_EQ(request.body, Gbk(c.body));
        EXPECT_EQ(server_.RosterFields().back(), Gbk(c.payload));
        EXPECT_EQ(window_.ReadText(Control::编辑框4).str(), Gbk(c.payload));
    }
    EXPECT_EQ(Lines(messages_.Texts()), "");
}

TEST_F(ImportWorkflowTest, ShowsTheCodeOfTheViewUrlUntilThePreviewIsClosed) {
    server_.AnswerId("123");
    Register();
    EXPECT_TRUE(PreviewShown());
    EXPECT_FALSE(ExportButtonEnabled());
    EXPECT_EQ(PictureContent(), server_.ViewUrl("123"));
    EXPECT_EQ(Lines(messages_.Texts()), "");

    QTest::mouseDClick(window_.ControlWidget(Control::图片框1), Qt::LeftButton);
    EXPECT_FALSE(PreviewShown());
    EXPECT_TRUE(ExportButtonEnabled());
}

TEST_F(ImportWorkflowTest, AViewUrlOfExactly120BytesIsShownWhole) {
    const std::string prefix = server_.ViewUrl("");
    const std::string id(kViewUrlLimit - prefix.size(), '7');
    server_.AnswerId(id);
    Register();
    EXPECT_TRUE(PreviewShown());
    EXPECT_EQ(PictureContent(), prefix + id);
}

TEST_F(ImportWorkflowTest, ASecondRegistrationReplacesTheCodeShown) {
    server_.AnswerId("first");
    Register();
    SetRoster("1", "A", "X1");
    server_.AnswerId("second");
    Register();
    EXPECT_TRUE(PreviewShown());
    EXPECT_FALSE(ExportButtonEnabled());
    EXPECT_EQ(PictureContent(), server_.ViewUrl("second"));
    EXPECT_EQ(window_.ReadText(Control::编辑框4), Text("bjdl1-A-X1"));
}

// A registration the server did not take, and the one message the user reads.
struct FailureCase {
    const char* name;
    std::function<void(ImportRegistrationServer&)> answer;
    const char* message;
};

// The server answered, but no picture can be made (no room anywhere for the encoder's
// picture file): an empty preview would look like a code; the user is told instead.
TEST_F(ImportWorkflowTest, ACodeWhosePictureCannotBeMadeIsToldAndNotShown) {
    server_.AnswerId("123");
    SetRoster("1", "A", "X1");
    {
        const EncoderStandIn encoder(DrawNothing);
        Register();
    }
    EXPECT_FALSE(PreviewShown());
    EXPECT_TRUE(ExportButtonEnabled());
    EXPECT_EQ(Lines(messages_.Texts()), "注册成功，但无法生成二维码图片");
}

TEST_F(ImportWorkflowTest, AFailedRegistrationIsToldAndShowsNoCode) {
    const std::string tooLong(kViewUrlLimit + 1 - server_.ViewUrl("").size(), '7');
    const FailureCase cases[] = {
        {"server error", [](ImportRegistrationServer& s) { s.AnswerStatus(500, "Internal Server Error"); },
         "注册失败：500 Internal Server Error"},
        {"page not found", [](ImportRegistrationServer& s) { s.AnswerStatus(404, "Not Found"); }, "注册失败：404 Not Found"},
        {"empty reply", [](ImportRegistrationServer& s) { s.AnswerEmpty(); }, "注册失败：服务器返回为空"},
        {"id one byte too long", [&tooLong](ImportRegistrationServer& s) { s.AnswerId(tooLong); },
         "注册失败：服务器返回过长"},
        // Last: the server stays away for good.
        {"nobody listening", [](ImportRegistrationServer& s) { s.GoAway(); }, "注册失败：711 发送请求失败!"},
    };
    const Bytes earlierPicture(std::vector<uint8_t>{'B', 'M', 1, 2, 3});
    SetRoster("1", "A", "X1");
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        window_.WriteText(Control::编辑框4, Text("earlier"));
        window_.SetPicture(Control::图片框1, earlierPicture);
        const qsizetype messagesBefore = messages_.Texts().size();
        c.answer(server_);
        Register();

        EXPECT_EQ(window_.ReadText(Control::编辑框4), Text("bjdl1-A-X1"));
        EXPECT_EQ(window_.ReadPicture(Control::图片框1), earlierPicture);
        EXPECT_FALSE(PreviewShown());
        EXPECT_TRUE(ExportButtonEnabled());
        EXPECT_EQ(Lines(messages_.Texts().mid(messagesBefore)), c.message);
    }
}

// Servers that misbehave, each on a port of its own, with a 2-second time-out for each step
// of the registration and, unless a case says otherwise, 3 seconds for all of it: the exact
// message, no code, and a normal registration right after works.
struct MisbehavingCase {
    const char* name;
    std::function<uint16_t()> port;   // where the registration goes; its server lives in the test
    const char* message;              // nullptr: the code of viewId shows
    const char* viewId = "";
    std::chrono::milliseconds exchangeLimit = 3s;
};

TEST_F(ImportWorkflowTest, MisbehavingServersGiveTheirMessageAndNoCode) {
    using korvel::testing::FullBacklogListener;
    using korvel::testing::HttpResponse;
    using korvel::testing::LoopbackHttpServer;
    using korvel::testing::ServerReply;
    std::vector<std::unique_ptr<LoopbackHttpServer>> servers;
    const auto answering = [&servers](ServerReply reply) {
        return [&servers, reply] {
            servers.push_back(std::make_unique<LoopbackHttpServer>());
            servers.back()->Enqueue(reply);
            return servers.back()->port();
        };
    };
    FullBacklogListener fullBacklog;
    ASSERT_NE(fullBacklog.port(), 0);
    const std::string trickleHead = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n";
    const std::string redirect = "HTTP/1.1 307 Temporary Redirect\r\nLocation: http://127.0.0.1:" +
                                 std::to_string(korvel::testing::ClosedPort()) + "/kv/dj.asp\r\nContent-Length: 0\r\n\r\n";
    const MisbehavingCase cases[] = {
        {"a body cut short", answering(ServerReply::CutBody("123456", 3)), "注册失败：713 读取数据失败!"},
        {"a reset inside the body", answering(ServerReply::ResetMidBody("123456", 3)), "注册失败：713 读取数据失败!"},
        {"a stall inside the body past the receive time-out", answering(ServerReply::StallMidBody("123456", 3)),
         "注册失败：713 读取数据失败!"},
        // On Linux the platform's transfer collects a body before the reads take it, up to
        // its own bound: on a busy machine that takes more than the 3 seconds.
        {"a redirect to another port", answering(ServerReply::Raw(redirect)), "注册失败：服务器要求转到其他地址"},
        {"a chunked body that never ends", answering(ServerReply::EndlessChunks()), "注册失败：服务器返回过长", "", 30s},
        // Every byte is news within the 2-second time-out; the whole would take 20 seconds.
        {"a body of a byte every 200 ms, past the time for the whole exchange",
         answering(ServerReply::Trickle(trickleHead + std::string(100, '7'), 200ms, trickleHead.size())),
         "注册失败：712 服务器未响应!"},
        {"a connection that gets no answer", [&] { return fullBacklog.port(); }, "注册失败：711 发送请求失败!"},
        {"an id with blanks and a line break around it",
         answering(ServerReply::Raw(HttpResponse(200, "OK", {}, " \t1234\r\n"))), nullptr, "1234"},
        {"blanks and line breaks alone", answering(ServerReply::Raw(HttpResponse(200, "OK", {}, " \r\n\r\n"))),
         "注册失败：服务器返回为空"},
    };
    SetRoster("1", "A", "X1");
    for (const MisbehavingCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (window_.IsVisible(Control::分组框1)) ClosePreview(window_);
        window_.SetPicture(Control::图片框1, Bytes());
        const qsizetype messagesBefore = messages_.Texts().size();
        const RegistrationServer server(Text("127.0.0.1"), c.port(), 2, c.exchangeLimit);
        GenerateImportQr(window_, server);
        if (c.message) {
            EXPECT_EQ(Lines(messages_.Texts().mid(messagesBefore)), c.message);
            EXPECT_FALSE(PreviewShown());
            EXPECT_TRUE(window_.ReadPicture(Control::图片框1).empty());
            EXPECT_TRUE(ExportButtonEnabled());
        } else {
            EXPECT_EQ(Lines(messages_.Texts().mid(messagesBefore)), "");
            EXPECT_TRUE(PreviewShown());
            EXPECT_EQ(PictureContent(), server.ViewUrl(Text(c.viewId)).str());
        }
        // A normal registration right after.
        server_.AnswerId("after");
        Register();
        EXPECT_TRUE(PreviewShown());
        EXPECT_EQ(PictureContent(), server_.ViewUrl("after"));
    }
}

// Whatever the server answers is shown only when it can stand as an id in the view URL.
TEST_F(ImportWorkflowTest, OnlyARepliedIdThatCanStandInTheViewUrlBecomesACode) {
    struct Case {
        const char* name;
        std::string body;
        const char* message;    // nullptr: the code of id shows
        std::string id = "";
    };
    const std::string longest(kViewUrlLimit - server_.ViewUrl("").size(), '7');
    const Case cases[] = {
        {"an HTML page", "<html><body>4242</body></html>", "注册失败：服务器返回的编号无效"},
        {"a script after the id", "4242<script>alert(1)</script>", "注册失败：服务器返回的编号无效"},
        {"a NUL inside", std::string("42\0" "99", 5), "注册失败：服务器返回的编号无效"},
        {"bytes that are no text", "42\x01\xFF\xFE", "注册失败：服务器返回的编号无效"},
        {"a query of its own", "42&id=43", "注册失败：服务器返回的编号无效"},
        {"blanks around", " \t4242\r\n", nullptr, "4242"},
        {"the longest usable", longest, nullptr, longest},
        {"one byte too long", longest + "7", "注册失败：服务器返回过长"},
    };
    SetRoster("1", "A", "X1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (PreviewShown()) ClosePreview(window_);
        const qsizetype messagesBefore = messages_.Texts().size();
        server_.AnswerId(c.body);
        Register();
        if (c.message) {
            EXPECT_EQ(Lines(messages_.Texts().mid(messagesBefore)), c.message);
            EXPECT_FALSE(PreviewShown());
        } else {
            EXPECT_EQ(Lines(messages_.Texts().mid(messagesBefore)), "");
            EXPECT_TRUE(PreviewShown());
            EXPECT_EQ(PictureContent(), server_.ViewUrl(c.id));
        }
    }
}

// A new registration first closes the code of the earlier one, so whatever it ends in is
// never told beside a code of another roster.
TEST_F(ImportWorkflowTest, ANewRegistrationClosesTheEarlierCodeFirst) {
    const FailureCase cases[] = {
        {"the server fails", [](ImportRegistrationServer& s) { s.AnswerStatus(500, "Internal Server Error"); },
         "注册失败：500 Internal Server Error"},
        {"the edited roster is uneven", [this](ImportRegistrationServer&) { SetRoster("1", "A", ""); },
         "您输入的信息不均等！"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetRoster("1", "A", "X1");
        server_.AnswerId("earlier");
        Register();
        ASSERT_TRUE(PreviewShown());
        SetRoster("2", "B", "X2");
        c.answer(server_);
        Register();
        EXPECT_FALSE(PreviewShown());
        EXPECT_TRUE(ExportButtonEnabled());
        EXPECT_EQ(messages_.Texts().back().toStdString(), c.message);
    }
}

// The code covers the columns: while it shows, nothing typed reaches them, and once it
// is closed the focus is back in the column it left.
TEST_F(ImportWorkflowTest, WhileTheCodeShowsTypingReachesNoColumnBehindIt) {
    QWidget* serials = window_.ControlWidget(Control::编辑框1);
    const Text before = window_.ReadText(Control::编辑框1);
    serials->setFocus();
    server_.AnswerId("1");
    Register();
    ASSERT_TRUE(PreviewShown());
    QWidget* keyboard = window_.focusWidget();
    ASSERT_NE(keyboard, nullptr);
    QTest::keyClicks(keyboard, QStringLiteral("9"));
    QTest::keyClick(keyboard, Qt::Key_Return);
    EXPECT_EQ(window_.ReadText(Control::编辑框1), before);
    for (Control box : {Control::编辑框1, Control::编辑框2, Control::编辑框3}) {
        EXPECT_FALSE(window_.ControlWidget(box)->isEnabled()) << ControlIndex(box);
    }

    QTest::mouseDClick(window_.ControlWidget(Control::图片框1), Qt::LeftButton);
    EXPECT_TRUE(serials->isEnabled());
    EXPECT_EQ(window_.focusWidget(), serials);
}

// Greying the buttons while the server is asked leaves the focus off the columns: Enter
// and typing then reach no column, and the focus is back on the button afterwards.
TEST_F(ImportWorkflowTest, WhileTheServerIsAskedTheKeyboardStaysOutOfTheColumns) {
    for (Control button : {Control::按钮1, Control::按钮2}) {
        SCOPED_TRACE(ControlIndex(button));
        QWidget* pressed = window_.ControlWidget(button);
        pressed->setFocus();
        const Text before = window_.ReadText(Control::编辑框1);
        QWidget* keyboardWhileAsked = nullptr;
        const auto typeWhileAsked = [&] {
            keyboardWhileAsked = window_.focusWidget();
            QTest::keyClick(keyboardWhileAsked, Qt::Key_Return);
            QTest::keyClicks(keyboardWhileAsked, QStringLiteral("9"));
        };
        if (button == Control::按钮1) {
            server_.HoldThenAnswerId("2", 300ms);
            QTimer::singleShot(100, &window_, typeWhileAsked);
            Register();
        } else {
            window_.SetFolderChooser([&](const Text&) {
                typeWhileAsked();
                return QString();
            });
            GeneratePersonalQrs(window_);
        }
        EXPECT_NE(keyboardWhileAsked, window_.ControlWidget(Control::编辑框1));
        EXPECT_EQ(window_.ReadText(Control::编辑框1), before);
        EXPECT_EQ(window_.focusWidget(), pressed);
        if (PreviewShown()) ClosePreview(window_);
    }
}

// Characters code page 936 cannot hold would reach the server as "?", and a value holding
// "|", which joins the payload's rows, as rows the user never wrote: the roster is refused
// with the rows named as the user sees them, and nothing is sent or written.
TEST_F(ImportWorkflowTest, RowsThatCannotBeSentAsTypedSendNothing) {
    struct Case {
        const char* name;
        std::string serials, names, ids;
        std::string message;
    };
    std::string manySerials, manyNames, manyIds, manyListed;
    for (int row = 1; row <= 12; ++row) {
        const std::string separator = row > 1 ? "\r\n" : "";
        manySerials += separator + std::to_string(row);
        manyNames += separator + "名😀";
        manyIds += separator + "X";
        if (row <= 10) manyListed += "\n第" + std::to_string(row) + "行：" + std::to_string(row) + "-名□-X";
    }
    const Case cases[] = {
        {"an emoji in a name", "1\r\n2", "emoji😀\r\n李四", "X1\r\nX2", "有1行含有无法使用的字符：\n第1行：1-emoji□-X1"},
        {"Hebrew in an ID and a serial of the same row, and a name further down", "1\r\n2\r\n3",
         "A\r\nB\r\nשלום", "X1\r\nשלום\r\nX3", "有2行含有无法使用的字符：\n第2行：2-B-□□□□\n第3行：3-□□□□-X3"},
        {"more than ten rows", manySerials, manyNames, manyIds, "有12行含有无法使用的字符：" + manyListed + "\n……"},
        {"a made-up row inside a name", "1\r\n2", "张伟|99-假学生-66666\r\n李娜", "X1\r\nX2",
         "有1行含有“|”：\n第1行：1-张伟|99-假学生-66666-X1"},
        {"a separator in a serial and in an ID of two rows", "1\r\n|\r\n3", "A\r\nB\r\nC", "X1\r\nX2\r\nX|3",
         "有2行含有“|”：\n第2行：|-B-X2\n第3行：3-C-X|3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype messagesBefore = messages_.Texts().size();
        SetRoster(c.serials.c_str(), c.names.c_str(), c.ids.c_str());
        window_.WriteText(Control::编辑框4, Text("earlier"));
        Register();
        EXPECT_EQ(Lines(messages_.Texts().mid(messagesBefore)), c.message);
        EXPECT_TRUE(server_.Requests().empty());
        EXPECT_EQ(window_.ReadText(Control::编辑框4), Text("earlier"));
        EXPECT_FALSE(PreviewShown());
        EXPECT_TRUE(ExportButtonEnabled());
    }
}

TEST_F(ImportWorkflowTest, UnequalColumnsSendNothing) {
    SetRoster("1\r\n2\r\n3", "A\r\nB\r\nC", "X1\r\nX2");
    window_.WriteText(Control::编辑框4, Text("earlier"));
    Register();
    EXPECT_EQ(Lines(messages_.Texts()), "您输入的信息不均等！");
    EXPECT_TRUE(server_.Requests().empty());
    EXPECT_EQ(window_.ReadText(Control::编辑框4), Text("earlier"));
    EXPECT_TRUE(window_.ReadPicture(Control::图片框1).empty());
    EXPECT_FALSE(PreviewShown());
    EXPECT_TRUE(ExportButtonEnabled());
}

// The real window, and a count of the operations a workflow made on it once it was closed.
class WatchedWindow : public WindowOperations {
public:
    explicit WatchedWindow(MainWindow& window) : window_(window) {}
    int TouchedAfterClose() const { return touchedAfterClose_; }

    Text ReadText(Control control) const override { return Note(), window_.ReadText(control); }
    std::vector<ShownLine> LinesWithUnusableCharacters(Control control) const override {
        return Note(), window_.LinesWithUnusableCharacters(control);
    }
    void WriteText(Control control, const Text& text) override { Note(), window_.WriteText(control, text); }
    void SetVisible(Control control, bool visible) override { Note(), window_.SetVisible(control, visible); }
    bool IsVisible(Control control) const override { return Note(), window_.IsVisible(control); }
    void SetDisabled(Control control, bool disabled) override { Note(), window_.SetDisabled(control, disabled); }
    void SetPicture(Control control, const Bytes& picture) override { Note(), window_.SetPicture(control, picture); }
    Bytes ReadPicture(Control control) const override { return Note(), window_.ReadPicture(control); }
    void ShowMessage(const Text& text) override { Note(), window_.ShowMessage(text); }
    PathChoice ChooseFolder(const Text& prompt) override { return Note(), window_.ChooseFolder(prompt); }
    bool IsClosed() const override { return window_.IsClosed(); }

private:
    void Note() const { touchedAfterClose_ += window_.IsClosed() ? 1 : 0; }

    MainWindow& window_;
    mutable int touchedAfterClose_ = 0;
};

struct ClosingCase {
    const char* name;
    std::function<void(ImportRegistrationServer&)> answer;
    bool serverStillHolds;   // the workflow ended before the server answered
};

TEST_F(ImportWorkflowTest, ClosingTheWindowWhileTheServerIsAskedStopsTheWorkflow) {
    const ClosingCase cases[] = {
        {"registered", [](ImportRegistrationServer& s) { s.AnswerId("1", 100ms); }, false},
        {"failed", [](ImportRegistrationServer& s) { s.AnswerStatus(500, "Internal Server Error"); }, false},
        // The window is closed while the server keeps its answer: the wait ends at once.
        {"server holding its answer", [](ImportRegistrationServer& s) { s.HoldThenAnswerId("late", 20s); }, true},
    };
    for (const ClosingCase& c : cases) {
        SCOPED_TRACE(c.name);
        MainWindow window;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        WatchedWindow watched(window);
        ImportRegistrationServer server;
        c.answer(server);
        QTimer::singleShot(0, &window, [&window] { window.close(); });
        GenerateImportQr(watched, server.Address());

        if (c.serverStillHolds) {
            EXPECT_FALSE(server.Answered());
        }
        EXPECT_TRUE(window.IsClosed());
        EXPECT_EQ(server.Requests().size(), 1u);
        EXPECT_EQ(watched.TouchedAfterClose(), 0);
        EXPECT_TRUE(window.ControlWidget(Control::分组框1)->isHidden());
        EXPECT_TRUE(qobject_cast<QPlainTextEdit*>(window.ControlWidget(Control::编辑框4))->toPlainText().isEmpty());
        EXPECT_TRUE(qobject_cast<PictureBox*>(window.ControlWidget(Control::图片框1))->Picture().empty());
        EXPECT_EQ(Lines(messages_.Texts()), "");
    }
}

}  // namespace
}  // namespace korvel::test
