#pragma once
// The registration text of a roster, and the request body that carries it to the server.
#include <cstdint>
#include <vector>

#include "app/Roster.h"
#include "core/Text.h"

namespace korvel {

// What the payload puts between two rows.
inline constexpr char kRowSeparator = '|';

// The numbers of the rows where some value holds kRowSeparator as a character of its own
// (not the second byte of a two-byte GBK character), ascending. The server splits the
// payload there, so such a row would reach it as rows the user never wrote.
std::vector<int32_t> RowsHoldingTheRowSeparator(const Roster& roster);

// The message that refuses such a roster: "有" + count + "行含有“|”：" and the rows listed
// as the rows with unusable characters are. GBK.
Text RowSeparatorMessage(const Roster& roster);

// "bjdl" followed by the row keys of rows 1..n joined by kRowSeparator, nothing after the
// last one; "bjdl" alone for n = 0. Values holding "-" go in unchanged; the registration
// refuses values holding the separator before it builds this. GBK. The roster's counts
// must be equal.
Text BuildRosterPayload(const Roster& roster);

// "nr=" + payload, the payload written as a form field value: "%", "&" and "+" become
// "%25", "%26" and "%2B", so the server's form decoding gives back the payload exactly.
// Every other byte, two-byte GBK characters included, stands as it is.
Text RegistrationBody(const Text& payload);

}  // namespace korvel
