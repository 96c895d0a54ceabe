/*
 * Runs one registration as a loop of requests. Each request has automatic redirects turned off, so
 * every redirect comes back to this loop. Here its status picks the next method, and its Location
 * is kept only if it stays on the same server. All requests share one deadline, so the whole
 * exchange is bounded in time. The reply of the last request made is what the caller receives.
 */
#include "app/RegistrationExchange.h"

#include <chrono>
#include <optional>
#include <string_view>

#include "app/RegistrationRedirect.h"
#include "core/Bytes.h"
#include "http/HttpRequest.h"

namespace korvel {
namespace {

enum class Method : int32_t { kGet = 0, kPost = 1 };

// The redirect statuses the platform follows, and whether the next request posts again.
std::optional<Method> RedirectMethod(const Text& statusText, Method method) {
    // Only the first four characters count, for example "302 Found" gives "302 ". An error text
    // left in statusText matches none of these and ends the loop.
    const std::string_view status = statusText.view().substr(0, 4);
    if (status == "307 " || status == "308 ") return method;
    if (status == "301 " || status == "302 " || status == "303 ") return Method::kGet;
    return std::nullopt;
}

bool HoldsNul(const Bytes& bytes) { return bytes.view().find('\0') != std::string_view::npos; }

}  // namespace

RegistrationReply PostRegistration(const RegistrationServer& server, const Text& body, const std::function<bool()>& giveUp) {
    // The deadline is set once, before the first request, so redirects do not extend it.
    const auto deadline = std::chrono::steady_clock::now() + server.ExchangeLimit();
    Text url = server.RegistrationUrl();
    Method method = Method::kPost;
    for (int32_t redirects = 0;; ++redirects) {
        RegistrationReply reply;
        Text location;
        Bytes bytes;
        reply.page = HttpRequest({
            .url = url,
            .method = static_cast<int32_t>(method),
            .body = method == Method::kPost ? std::optional<Text>(body) : std::nullopt,
            // Each redirect comes back here, so that none leads the roster off the server.
            .noRedirect = true,
            .timeoutSeconds = server.TimeoutSeconds(),
            .location = &location,
            .statusText = &reply.statusText,
            .responseBytes = &bytes,
            .failureText = &reply.failureText,
            .giveUp = giveUp,
            .bodyLimit = kRegistrationReplyLimit,
            .bodyOverLimit = &reply.overLimit,
            .deadline = deadline,
        });
        reply.holdsNul = HoldsNul(bytes);
        const std::optional<Method> next = RedirectMethod(reply.statusText, method);
        // Returns as it is on a failed request, a status that is no followed redirect, a redirect
        // without a Location, or a give-up.
        if (!reply.failureText.empty() || !next || location.empty() || (giveUp && giveUp())) return reply;
        const std::optional<Text> target = SameServerTarget(server, url, location);
        if (!target) {
            reply.redirectedElsewhere = true;
            return reply;
        }
        // This is checked only after a same-server redirect. When redirects is 10, the eleventh
        // request has redirected again, so kRegistrationRedirects redirects were followed.
        if (redirects == kRegistrationRedirects) {
            reply.endlessRedirects = true;
            return reply;
        }
        url = *target;
        method = *next;
    }
}

}  // namespace korvel
