/*
 * Builds the pieces of a row-listing message: a row's key cut to kShownKeyCharacters characters,
 * and a heading with the listed rows under it.
 */
#include "app/ListedRows.h"

#include <string_view>

#include "core/CodePage.h"
#include "core/GbkScan.h"
#include "core/TextOperations.h"

namespace korvel {

Text ShortenedKey(const Text& key) {
    const std::string_view bytes = key.view();
    std::size_t offset = 0;
    for (int32_t characters = 0; offset < bytes.size(); ++characters) {
        // This is reached only while bytes remain, so a key of exactly 40 characters comes back
        // whole.
        if (characters == kShownKeyCharacters) return ConcatText(Text(bytes.substr(0, offset)), "…"_gbk);
        offset += CharacterWidth(bytes, offset);
    }
    return key;
}

Text ListedRowsMessage(const Text& heading, const std::vector<Text>& listed, int32_t total) {
    Text message = heading;
    for (const Text& row : listed) message = ConcatText(message, "\r\n", row);
    if (total > static_cast<int32_t>(listed.size())) message = ConcatText(message, "\r\n", "……"_gbk);
    return message;
}

}  // namespace korvel
