/*
 * Tells whether a body fell short of the Content-Length its raw response head declared. The status
 * code and the HEAD flag decide first whether any body is expected at all. The CR LF lines are
 * then read in order, each split at its first colon. A Transfer-Encoding line ends the check with
 * false, and the first Content-Length that parses as a number is the one compared.
 */
#include "http/DeclaredBodyLength.h"

#include <optional>
#include <string_view>

#include "core/AsciiCase.h"

namespace korvel {
namespace {

// Longer numbers cannot be a length a reply could have delivered anyway.
constexpr std::size_t kLongestDigits = 18;

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::optional<int64_t> DecimalOf(std::string_view digits) {
    // Eighteen nines still fit int64_t, so the loop below cannot overflow; an empty value or a
    // longer one declares nothing.
    if (digits.empty() || digits.size() > kLongestDigits) return std::nullopt;
    int64_t value = 0;
    for (const char c : digits) {
        // Any sign, blank or other non-digit rejects the whole value, so "+5" and "12a" both give
        // nothing.
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The status code of the first line, "HTTP/1.1 200 OK"; 0 when there is none.
int64_t StatusCodeOf(std::string_view statusLine) {
    const std::size_t blank = statusLine.find(' ');
    if (blank == std::string_view::npos) return 0;
    // Up to three characters after the first blank are read, so "HTTP/1.1 200 OK" gives 200 and
    // "HTTP/1.1 2x" gives 0.
    return DecimalOf(statusLine.substr(blank + 1, 3)).value_or(0);
}

bool CarriesNoBody(int64_t status, bool answersHead) {
    return answersHead || (status >= 100 && status < 200) || status == 204 || status == 304;
}

}  // namespace

bool BodyShorterThanDeclared(const Text& rawHeaders, int64_t bodyBytes, bool answersHead) {
    std::string_view rest = rawHeaders.view();
    std::size_t lineEnd = rest.find("\r\n");
    if (CarriesNoBody(StatusCodeOf(rest.substr(0, lineEnd)), answersHead)) return false;
    std::optional<int64_t> declared;
    while (lineEnd != std::string_view::npos) {
        // Skips the CR LF. The last line has none, so find gives npos, substr takes the rest, and
        // the loop ends after that line.
        rest.remove_prefix(lineEnd + 2);
        lineEnd = rest.find("\r\n");
        const std::string_view line = rest.substr(0, lineEnd);
        const std::size_t colon = line.find(':');
        // The empty line that closes the head, like any other line without a colon, is skipped.
        if (colon == std::string_view::npos) continue;
        const std::string_view name = TrimBlanks(line.substr(0, colon));
        if (EqualIgnoringAsciiCase(name, "Transfer-Encoding")) return false;
        // A Content-Length that fails to parse leaves declared empty, so a later one can still
        // count.
        if (EqualIgnoringAsciiCase(name, "Content-Length") && !declared) declared = DecimalOf(TrimBlanks(line.substr(colon + 1)));
    }
    // For example, declared 1000 with 400 bytes read gives true; 1000 or more bytes read gives
    // false.
    return declared && *declared > bodyBytes;
}

}  // namespace korvel
