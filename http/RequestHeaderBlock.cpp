/*
 * Builds the request header block. The caller's lines come first, then each default header they do
 * not already hold, in table order, then a Cookie line when cookies are given.
 */
#include "http/RequestHeaderBlock.h"

#include "core/AsciiCase.h"
#include "core/TextOperations.h"

namespace korvel {
namespace {

struct DefaultHeader {
    const char* sought;
    LetterCase letterCase;   // how sought is looked for in the block
    const char* line;
};

// In this order; the browser the server expects to talk to.
constexpr DefaultHeader kDefaultHeaders[] = {
    {"User-Agent: ", LetterCase::kFoldAscii, "User-Agent: Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; WOW64; Trident/5.0)\r\n"},
    {"Accept: ", LetterCase::kFoldAscii, "Accept: text/html, application/xhtml+xml, */*\r\n"},
    {"Accept-Encoding: ", LetterCase::kFoldAscii, "Accept-Encoding: gbk, GB2312\r\n"},
    {"Accept-Language: ", LetterCase::kFoldAscii, "Accept-Language: zh-cn\r\n"},
    {"Content-Type:", LetterCase::kExact, "Content-Type: application/x-www-form-urlencoded\r\n"},
    {"Cache-Control: ", LetterCase::kFoldAscii, "Cache-Control: no-cache\r\n"},
};

// Asks FindText for sought in the block; -1 means it is absent. The last argument chooses between
// ASCII case folding and an exact match.
bool Holds(const Text& block, const char* sought, LetterCase letterCase) {
    return FindText(block, Text(sought), 1, letterCase == LetterCase::kFoldAscii) != -1;
}

}  // namespace

Text BuildRequestHeaderBlock(const Text& extraHeaders, const Text& cookies) {
    Text block = extraHeaders;
    // This CR LF separates the caller's last line from the appended defaults. A trailing CR LF in
    // extraHeaders therefore leaves an empty line between them.
    if (!block.empty()) block = ConcatText(block, "\r\n");
    // Each default is checked against the block as it grows. The Content-Type test keeps case and
    // has no blank, so "Content-Type:x" suppresses the default but "content-type: x" does not.
    for (const DefaultHeader& header : kDefaultHeaders) {
        if (!Holds(block, header.sought, header.letterCase)) block = ConcatText(block, header.line);
    }
    // The cookies text goes unchanged after "Cookie: ". It is dropped when empty or when the
    // caller's lines already hold a Cookie header.
    if (!Holds(block, "Cookie: ", LetterCase::kFoldAscii) && !cookies.empty()) block = ConcatText(block, "Cookie: ", cookies, "\r\n");
    return block;
}

}  // namespace korvel
