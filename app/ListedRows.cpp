#include "app/ListedRows.h"

#include "core/CodePage.h"
#include "core/TextOperations.h"

namespace korvel {

Text ListedRowsMessage(const Text& heading, const std::vector<Text>& listed, int32_t total) {
    Text message = heading;
    for (const Text& row : listed) message = ConcatText(message, "\r\n", row);
    if (total > static_cast<int32_t>(listed.size())) message = ConcatText(message, "\r\n", "……"_gbk);
    return message;
}

}  // namespace korvel
