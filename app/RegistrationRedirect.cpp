#include "app/RegistrationRedirect.h"

#include <string>
#include <string_view>

#include "core/AsciiCase.h"
#include "core/AsciiRange.h"
#include "core/TextOperations.h"

namespace korvel {
namespace {

constexpr uint16_t kHttpDefaultPort = 80;

// "http:" or another scheme at the start of an absolute URL: letters, digits, "+", "-"
// and "." before the first ":", which comes before any "/", "?" or "#".
bool HasScheme(std::string_view url) {
    const std::size_t colon = url.find(':');
    return colon != std::string_view::npos && colon > 0 && url.find_first_of("/?#") > colon;
}

// The port of "host:port", kHttpDefaultPort for "host"; nullopt for a port that is no
// number from 1 to 65535.
std::optional<uint16_t> PortOf(std::string_view authority, std::size_t colon) {
    if (colon == std::string_view::npos) return kHttpDefaultPort;
    const std::string_view digits = authority.substr(colon + 1);
    if (digits.empty() || digits.size() > 5) return std::nullopt;
    uint32_t port = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        port = port * 10 + static_cast<uint32_t>(c - '0');
    }
    if (port == 0 || port > 65535) return std::nullopt;
    return static_cast<uint16_t>(port);
}

// The absolute URL, when it lies on the server.
std::optional<Text> OnServer(const RegistrationServer& server, std::string_view url) {
    constexpr std::string_view kHttp = "http://";
    if (url.size() < kHttp.size() || !EqualIgnoringAsciiCase(url.substr(0, kHttp.size()), kHttp)) return std::nullopt;
    const std::string_view rest = url.substr(kHttp.size());
    const std::size_t pathStart = std::min(rest.find_first_of("/?"), rest.size());
    const std::string_view authority = rest.substr(0, pathStart);
    if (authority.find('@') != std::string_view::npos) return std::nullopt;
    const std::size_t colon = authority.find(':');
    const std::optional<uint16_t> port = PortOf(authority, colon);
    if (!port || *port != server.Port() || !EqualIgnoringAsciiCase(authority.substr(0, colon), server.Host().view())) {
        return std::nullopt;
    }
    std::string path(rest.substr(pathStart));
    if (path.empty() || path.front() == '?') path.insert(0, "/");
    return ConcatText(server.Origin(), Text(std::move(path)));
}

// The folder part of an absolute URL's path, up to and including its last "/".
std::string_view FolderOf(std::string_view url) {
    const std::size_t query = std::min(url.find('?'), url.size());
    return url.substr(0, url.rfind('/', query - 1) + 1);
}

}  // namespace

std::optional<Text> SameServerTarget(const RegistrationServer& server, const Text& currentUrl, const Text& location) {
    std::string_view target = location.view();
    target = target.substr(0, target.find('#'));
    if (target.empty() || !IsPrintableAscii(target)) return std::nullopt;
    std::string absolute;
    if (HasScheme(target)) {
        absolute = target;
    } else if (target.starts_with("//")) {
        absolute = "http:" + std::string(target);
    } else if (target.front() == '/') {
        absolute = std::string(server.Origin().view()) + std::string(target);
    } else {
        absolute = std::string(FolderOf(currentUrl.view())) + std::string(target);
    }
    return OnServer(server, absolute);
}

}  // namespace korvel
