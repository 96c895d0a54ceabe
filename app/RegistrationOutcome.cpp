#include "app/RegistrationOutcome.h"

#include <string_view>

#include "core/CodePage.h"
#include "core/TextOperations.h"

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

std::optional<Text> RegistrationFailure(const Text& statusText, const Text& failureText, const Text& id,
                                        const Text& viewUrl) {
    const Text failed = "注册失败："_gbk;
    if (!failureText.empty()) return ConcatText(failed, failureText);
    // The request routine's own error texts, "700 ..." to "712 ...", lead with a number
    // outside the success range as well.
    if (!IsSuccessStatus(statusText)) return ConcatText(failed, statusText);
    if (id.empty()) return ConcatText(failed, "服务器返回为空"_gbk);
    if (TextLength(viewUrl) > kViewUrlLimit) return ConcatText(failed, "服务器返回过长"_gbk);
    return std::nullopt;
}

}  // namespace korvel
