#include "app/ExportRow.h"

#include "app/ExportFileName.h"
#include "app/UnusableCharacters.h"
#include "core/TextOperations.h"

namespace korvel {
namespace {

// The encoder takes this many bytes of content; a longer ID would give the code of a cut one.
constexpr int32_t kContentLimit = 120;

}  // namespace

ExportRow PlanExportRow(const Roster& roster, int32_t row) {
    ExportRow planned{.key = RowKey(roster, row), .fileName = std::nullopt, .content = ConcatText("djxh", roster.ids[row])};
    if (RowHasUnusableCharacters(roster, row)) {
        planned.key = ShownRowKey(roster, row);
        planned.refusal = RowFailure::kUnusableCharacters;
    } else if (std::optional<Text> fileName = ExportFileName(planned.key)) {
        planned.fileName = std::move(fileName);
        if (planned.content.size() > kContentLimit) planned.refusal = RowFailure::kContentTooLong;
    } else {
        planned.refusal = RowFailure::kNameNotAllowed;
    }
    return planned;
}

}  // namespace korvel
