#pragma once
// Whether the server's answer to a registration can become an import code. A code that
// leads nowhere would send the phone application to a roster that was never stored, so
// a failed registration is told to the user instead.
#include <optional>

#include "core/Text.h"
#include "qr/MakeQrImage.h"

namespace korvel {

// The longest view URL a QR code holds whole, in bytes; the image maker cuts longer texts.
inline constexpr int32_t kViewUrlLimit = kQrTextLimit;

// The id in the server's reply: the reply without the blanks, tabs, CR and LF around it,
// which a server's page often ends with and which no phone could open in a URL.
Text IdOfReply(const Text& reply);

// The message for a registration that failed, or nullopt when the id is usable. statusText
// and failureText are what the request routine left there: statusText one of its numbered
// error texts ("7" two digits and a blank) or the response's status code and reason;
// failureText the error text of a failed step, kept even when the status replaced it. In
// this order:
//   - a failed step (a body cut short among them): "注册失败：" + failureText;
//   - a status code outside 200..299 (none counts as outside): "注册失败：" + statusText;
//   - an empty id: "注册失败：服务器返回为空";
//   - a view URL longer than kViewUrlLimit bytes: "注册失败：服务器返回过长".
// All texts GBK.
std::optional<Text> RegistrationFailure(const Text& statusText, const Text& failureText, const Text& id,
                                        const Text& viewUrl);

}  // namespace korvel
