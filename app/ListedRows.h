#pragma once
// A message that names the rows it is about: a heading, then the first rows one per line,
// so a long roster that fails throughout still gives a box that fits the screen.
#include <cstdint>
#include <vector>

#include "core/Text.h"

namespace korvel {

// How many rows such a message names, and how many characters of a row's key it shows.
inline constexpr int32_t kListedRows = 10;
inline constexpr int32_t kShownKeyCharacters = 40;

// The key as a message shows it: a key longer than kShownKeyCharacters characters (a
// two-byte GBK character counts once) is cut there and "…" follows. GBK.
Text ShortenedKey(const Text& key);

// heading, then each of listed (at most kListedRows), then "……" when total rows are more
// than listed; CR LF between lines. GBK.
Text ListedRowsMessage(const Text& heading, const std::vector<Text>& listed, int32_t total);

}  // namespace korvel
