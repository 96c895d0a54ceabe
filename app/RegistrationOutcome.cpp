#include "app/RegistrationOutcome.h"

#include <string_view>

#include "core/AsciiRange.h"
#include "core/CodePage.h"
#include "core/TextOperations.h"
#include "http/RequestErrors.h"

namespace korvel {
namespace {

bool IsDigit(unsigned char byte) { return byte >= '0' && byte <= '9'; }

// The status code at the start of "200 OK"; nullopt when the text starts with no digit.
// Digits beyond the sixth cannot make a status code and are not read.
std::optional<int32_t> LeadingStatusCode(const Text& statusText) {
    int32_t code = 0;
    int32_t i = 0;
    for (; i < statusText.size() && i < 6 && IsDigit(statusText.at(i)); ++i) code = code * 10 + (statusText.at(i) - '0');
    if (i == 0) return std::nullopt;
    return code;
}

bool IsSuccessStatus(const Text& statusText) {
    const std::optional<int32_t> code = LeadingStatusCode(statusText);
    return code && *code >= 200 && *code <= 299;
}

bool IsBlankOrLineBreak(char byte) { return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n'; }

}  // namespace

Text IdOfReply(const Text& reply) {
    std::string_view id = reply.view();
    while (!id.empty() && IsBlankOrLineBreak(id.front())) id.remove_prefix(1);
    while (!id.empty() && IsBlankOrLineBreak(id.back())) id.remove_suffix(1);
    return Text(id);
}

bool IsUsableId(const Text& id) {
    constexpr std::string_view kUnsafe = "<>\"'#%&?\\";
    return IsPrintableAscii(id.view()) && id.view().find_first_of(kUnsafe) == std::string_view::npos;
}

std::optional<Text> RegistrationFailure(const RegistrationReply& reply, const Text& id, const Text& viewUrl) {
    const Text failed = "注册失败："_gbk;
    if (!reply.failureText.empty()) return ConcatText(failed, reply.failureText);
    if (reply.redirectedElsewhere) return ConcatText(failed, "服务器要求转到其他地址"_gbk);
    if (reply.endlessRedirects) return ConcatText(failed, RequestErrorText(RequestError::kRedirectOptionNotSet));
    // The request routine's own error texts, "700 ..." to "712 ...", lead with a number
    // outside the success range as well.
    if (!IsSuccessStatus(reply.statusText)) return ConcatText(failed, reply.statusText);
    if (reply.overLimit) return ConcatText(failed, "服务器返回过长"_gbk);
    if (reply.holdsNul) return ConcatText(failed, "服务器返回的编号无效"_gbk);
    if (id.empty()) return ConcatText(failed, "服务器返回为空"_gbk);
    if (TextLength(viewUrl) > kViewUrlLimit) return ConcatText(failed, "服务器返回过长"_gbk);
    if (!IsUsableId(id)) return ConcatText(failed, "服务器返回的编号无效"_gbk);
    return std::nullopt;
}

}  // namespace korvel
