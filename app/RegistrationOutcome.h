#pragma once
// Whether the server's answer to a registration can become an import code. A code that
// leads nowhere would send the phone application to a roster that was never stored, so
// a failed registration is told to the user instead.
#include <optional>

#include "app/RegistrationExchange.h"
#include "core/Text.h"
#include "qr/MakeQrImage.h"

namespace korvel {

// The longest view URL a QR code holds whole, in bytes; the image maker cuts longer texts.
inline constexpr int32_t kViewUrlLimit = kQrTextLimit;

// The id in the server's reply: the reply without the blanks, tabs, CR and LF around it,
// which a server's page often ends with and which no phone could open in a URL.
Text IdOfReply(const Text& reply);

// True when every byte of id is printable ASCII other than the blank and the signs
// < > " ' # % & ? \ : an id that stands in the view URL's query as it is, ends nowhere
// early and carries no markup. The empty id is usable here (it is told apart earlier).
bool IsUsableId(const Text& id);

// The message for a registration that failed, or nullopt when the id (IdOfReply of the
// reply's page) is usable in viewUrl. reply.statusText is one of the request routine's
// numbered error texts ("7" two digits and a blank) or the response's status code and
// reason; reply.failureText the error text of a failed step, kept even when the status
// replaced it. In this order:
//   - a failed step (a body cut short, the time's end among them): "注册失败：" + failureText;
//   - a redirect off the server: "注册失败：服务器要求转到其他地址";
//   - redirects without end: "注册失败：709 重定向设置失败!", the routine's text for redirects;
//   - a status code outside 200..299 (none counts as outside): "注册失败：" + statusText;
//   - a reply over its limit: "注册失败：服务器返回过长";
//   - a NUL in the reply: "注册失败：服务器返回的编号无效";
//   - an empty id: "注册失败：服务器返回为空";
//   - a view URL longer than kViewUrlLimit bytes: "注册失败：服务器返回过长";
//   - an id that is not usable (IsUsableId): "注册失败：服务器返回的编号无效".
// All texts GBK.
std::optional<Text> RegistrationFailure(const RegistrationReply& reply, const Text& id, const Text& viewUrl);

}  // namespace korvel
