#pragma once
// Whether a response body is shorter than its head said. The platform's data calls may
// end quietly where a connection broke off inside the body; the head's length tells.
#include <cstdint>

#include "core/Text.h"

namespace korvel {

// True when rawHeaders (a final response's head, CR LF lines, as the raw header query gives
// it) declares a Content-Length greater than bodyBytes for a response that carries a body:
// not an answer to HEAD, not 1xx, 204 or 304, and not sent in chunks (Transfer-Encoding
// wins over the length). A length that is no decimal number declares nothing.
bool BodyShorterThanDeclared(const Text& rawHeaders, int64_t bodyBytes, bool answersHead);

}  // namespace korvel
