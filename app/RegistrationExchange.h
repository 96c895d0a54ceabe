#pragma once
// One registration with the server: the roster posted, and redirects followed only within
// the server itself. The whole exchange is bounded in time, and the reply in size.
#include <cstdint>
#include <functional>

#include "app/RegistrationServer.h"
#include "core/Text.h"

namespace korvel {

// The most reply bytes a registration takes. An id is a few bytes; a reply longer than
// this is no id, and reading it further would only fill the memory.
inline constexpr int32_t kRegistrationReplyLimit = 1 << 20;

// The most redirects on the server a registration follows, as the platform's own limit.
inline constexpr int32_t kRegistrationRedirects = 10;

// How the last answer of a registration came back.
struct RegistrationReply {
    Text page;                    // the answer's page text, up to its first NUL (GBK)
    bool holdsNul = false;        // the answer's bytes hold a NUL
    Text statusText;              // as the request routine left it: an error text or the status
    Text failureText;             // the request routine's error text of a failed step, or ""
    bool overLimit = false;       // the answer passed kRegistrationReplyLimit; reading stopped
    bool redirectedElsewhere = false;   // a redirect off the server, not followed
    bool endlessRedirects = false;      // still redirected after kRegistrationRedirects
};

// Posts body ("nr=" + payload, GBK) to the server's registration URL. A redirect (301,
// 302, 303, 307, 308 with a Location) to a page of the same server is followed: 307 and
// 308 post the body again, the others ask for the page with GET, as the platform does. A
// redirect elsewhere ends the registration without a request there. The exchange,
// redirects included, ends after server.ExchangeLimit() with "712 服务器未响应!".
// giveUp (closing the window) ends it at once.
RegistrationReply PostRegistration(const RegistrationServer& server, const Text& body, const std::function<bool()>& giveUp);

}  // namespace korvel
