#pragma once
// The HTTP token, the form of a request method and of a header name: one or more visible
// ASCII characters, none of them a separator.
#include <algorithm>
#include <string_view>

namespace korvel::platform::winhttp {

inline bool IsHttpToken(std::string_view word) {
    constexpr std::string_view kSeparators = "()<>@,;:\\\"/[]?={}";
    return !word.empty() && std::all_of(word.begin(), word.end(), [kSeparators](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte > 0x20 && byte < 0x7F && kSeparators.find(c) == std::string_view::npos;
    });
}

}  // namespace korvel::platform::winhttp
