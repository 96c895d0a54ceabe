#include "app/RosterPayload.h"

#include <string>

#include "app/UnusableCharacters.h"
#include "core/CodePage.h"
#include "core/TextOperations.h"

namespace korvel {
namespace {

// The three bytes a form decoder would not give back as they stand.
const char* FormEscapeOf(unsigned char byte) {
    switch (byte) {
        case '%': return "%25";
        case '&': return "%26";
        case '+': return "%2B";
        default: return nullptr;
    }
}

}  // namespace

Text BuildRosterPayload(const Roster& roster) {
    // One buffer for the whole roster: a payload of many thousand rows is built in one pass.
    std::string payload = "bjdl";
    const int32_t rows = ElementCount(roster.serials);
    for (int32_t i = 1; i <= rows; ++i) {
        payload += RowKey(roster, i).view();
        if (i != rows) payload += kRowSeparator;
    }
    return Text(std::move(payload));
}

std::vector<int32_t> RowsHoldingTheRowSeparator(const Roster& roster) {
    const Text separator(std::string(1, kRowSeparator));
    std::vector<int32_t> rows;
    const int32_t count = ElementCount(roster.serials);
    for (int32_t i = 1; i <= count; ++i) {
        for (const TextList* column : {&roster.serials, &roster.names, &roster.ids}) {
            // FindText walks by GBK character, so a second byte 0x7C is no separator.
            if (FindText((*column)[i], separator) != -1) {
                rows.push_back(i);
                break;
            }
        }
    }
    return rows;
}

Text RowSeparatorMessage(const Roster& roster) {
    return RowsHoldingMessage(roster, RowsHoldingTheRowSeparator(roster), "“|”"_gbk);
}

Text RegistrationBody(const Text& payload) {
    std::string body = "nr=";
    body.reserve(payload.view().size() + 3);
    // Byte by byte: no trail byte of a two-byte character is one of the three signs (they
    // lie below 0x40), and a one-byte character above 0x7F ("€" is 0x80) must not hide
    // the sign after it.
    for (const char byte : payload.view()) {
        if (const char* escape = FormEscapeOf(static_cast<unsigned char>(byte))) {
            body += escape;
        } else {
            body += byte;
        }
    }
    return Text(std::move(body));
}

}  // namespace korvel
