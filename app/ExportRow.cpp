#include "app/ExportRow.h"

#include "app/ExportFileName.h"
#include "app/UnusableCharacters.h"
#include "core/TextOperations.h"
#include "qr/MakeQrImage.h"

namespace korvel {

ExportRow PlanExportRow(const Roster& roster, int32_t row) {
    ExportRow planned{.key = RowKey(roster, row), .fileName = std::nullopt, .content = ConcatText("djxh", roster.ids[row])};
    if (RowHasUnusableCharacters(roster, row)) {
        planned.key = ShownRowKey(roster, row);
        planned.refusal = RowFailure::kUnusableCharacters;
    } else if (std::optional<Text> fileName = ExportFileName(planned.key)) {
        planned.fileName = std::move(fileName);
        // A longer content would give the code of a cut one.
        if (planned.content.size() > kQrTextLimit) planned.refusal = RowFailure::kContentTooLong;
    } else {
        planned.refusal = RowFailure::kNameNotAllowed;
    }
    return planned;
}

}  // namespace korvel
