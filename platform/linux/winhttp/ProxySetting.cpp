/*
 * Turns a proxy list and a bypass list into a setting, then picks the proxy URL for one request.
 * Parse splits both lists on ";", spaces or tabs, and fails on any malformed entry or when no
 * entry is left. Bypass rules are lower-cased when stored and compared with the lower-cased host.
 * ProxyUrlFor checks the bypass rules first, then takes the first entry that serves the scheme.
 */
#include "platform/linux/winhttp/ProxySetting.h"

#include "core/AsciiCase.h"
#include "platform/linux/winhttp/WideText.h"

namespace korvel::platform::winhttp {
namespace {

// A run of separators yields no empty item, so "a;; b" gives "a" and "b".
std::vector<std::string_view> SplitList(std::string_view list) {
    std::vector<std::string_view> items;
    size_t i = 0;
    while (i < list.size()) {
        size_t end = list.find_first_of("; \t", i);
        if (end == std::string_view::npos) end = list.size();
        if (end > i) items.push_back(list.substr(i, end - i));
        i = end + 1;
    }
    return items;
}

std::optional<ProxyEntry> ParseEntry(std::string_view item) {
    ProxyEntry entry;
    size_t equals = item.find('=');
    if (equals != std::string_view::npos) {
        entry.scheme = FoldedAscii(item.substr(0, equals));
        item.remove_prefix(equals + 1);
    }
    if (EqualIgnoringAsciiCase(item.substr(0, 7), "http://")) item.remove_prefix(7);
    if (!item.empty() && item.back() == '/') item.remove_suffix(1);
    size_t colon = item.rfind(':');
    // A colon followed later by "]" is inside a bracketed IPv6 address, not before a port. For
    // example, "[::1]" keeps port 80.
    if (colon != std::string_view::npos && item.find(']', colon) == std::string_view::npos) {
        std::string_view digits = item.substr(colon + 1);
        // At most five digits and a value from 1 to 65535, so "host:" and "host:0" both fail the
        // whole list.
        if (digits.empty() || digits.size() > 5) return std::nullopt;
        int port = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return std::nullopt;
            port = port * 10 + (c - '0');
        }
        if (port < 1 || port > 65535) return std::nullopt;
        entry.port = port;
        item = item.substr(0, colon);
    }
    if (item.empty()) return std::nullopt;
    entry.host = std::string(item);
    return entry;
}

}  // namespace

std::optional<ProxySetting> ProxySetting::Parse(std::string_view proxyList, std::string_view bypassList) {
    ProxySetting setting;
    for (std::string_view item : SplitList(proxyList)) {
        std::optional<ProxyEntry> entry = ParseEntry(item);
        if (!entry) return std::nullopt;
        setting.entries_.push_back(*entry);
    }
    if (setting.entries_.empty()) return std::nullopt;
    for (std::string_view item : SplitList(bypassList)) setting.bypass_.push_back(FoldedAscii(item));
    return setting;
}

bool ProxySetting::Bypasses(std::string_view host) const {
    std::string lower = FoldedAscii(host);
    for (const std::string& rule : bypass_) {
        // "<local>" matches any host name without a dot.
        if (rule == "<local>") {
            if (lower.find('.') == std::string::npos) return true;
        } else if (rule.starts_with("*")) {
            std::string_view suffix = std::string_view(rule).substr(1);
            if (lower.size() >= suffix.size() && lower.ends_with(suffix)) return true;
        } else if (rule == lower) {
            return true;
        }
    }
    return false;
}

std::string ProxySetting::ProxyUrlFor(std::string_view scheme, std::string_view host) const {
    if (Bypasses(host)) return {};
    for (const ProxyEntry& entry : entries_) {
        // List order decides: the first entry with no scheme or the same scheme wins.
        if (entry.scheme.empty() || entry.scheme == scheme) {
            return "http://" + entry.host + ":" + std::to_string(entry.port);
        }
    }
    return {};
}

}  // namespace korvel::platform::winhttp
