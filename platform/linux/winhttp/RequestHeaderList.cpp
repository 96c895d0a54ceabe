/*
 * Keeps a request's headers in the order they were added, and applies WinHTTP's add and replace
 * modifiers to each line of a block. Names are compared ignoring ASCII case. Names and values are
 * trimmed of spaces and tabs.
 */
#include "platform/linux/winhttp/RequestHeaderList.h"

#include <algorithm>

#include "core/AsciiCase.h"
#include "platform/linux/winhttp/HttpToken.h"
#include "platform/linux/winhttp/WideText.h"

namespace korvel::platform::winhttp {
namespace {

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

bool RequestHeaderList::Add(std::string_view block, DWORD modifiers) {
    // Any coalesce flag fails the whole call before a line is read.
    if (modifiers & kAddRequestFlagCoalesceMask) return false;
    size_t i = 0;
    while (i < block.size()) {
        size_t end = block.find('\n', i);
        if (end == std::string_view::npos) end = block.size();
        std::string_view line = block.substr(i, end - i);
        // Lines may end in LF or CR LF. Empty lines are skipped. The first failing line stops the
        // block, and the lines added before it stay.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty() && !AddLine(line, modifiers)) return false;
        i = end + 1;
    }
    return true;
}

bool RequestHeaderList::AddLine(std::string_view line, DWORD modifiers) {
    size_t colon = line.find(':');
    if (colon == std::string_view::npos) return false;
    std::string_view name = TrimBlanks(line.substr(0, colon));
    if (!IsHttpToken(name)) return false;   // a header name is a token
    RequestHeader header{std::string(name), std::string(TrimBlanks(line.substr(colon + 1)))};

    auto existing = std::find_if(headers_.begin(), headers_.end(),
                                 [&](const RequestHeader& h) { return EqualIgnoringAsciiCase(h.name, name); });
    bool present = existing != headers_.end();
    // REPLACE changes the first header with that name, or removes it when the new value is empty.
    // Without a match it adds only if ADD is also set. ADD_IF_NEW fails on a name already present.
    // Otherwise the line is appended, so duplicates can stand.
    if (modifiers & WINHTTP_ADDREQ_FLAG_REPLACE) {
        if (present) {
            if (header.value.empty()) {
                headers_.erase(existing);
            } else {
                *existing = std::move(header);
            }
            return true;
        }
        if (!(modifiers & WINHTTP_ADDREQ_FLAG_ADD)) return false;
    } else if (modifiers & kAddRequestFlagAddIfNew) {
        if (present) return false;
    }
    headers_.push_back(std::move(header));
    return true;
}

// Returns the first header with the name, or null.
const RequestHeader* RequestHeaderList::Find(std::string_view name) const {
    for (const RequestHeader& header : headers_) {
        if (EqualIgnoringAsciiCase(header.name, name)) return &header;
    }
    return nullptr;
}

}  // namespace korvel::platform::winhttp
