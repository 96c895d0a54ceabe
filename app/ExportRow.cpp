/*
 * Decides, before any code is made, whether one roster row can produce a file, and records why
 * not.
 */
#include "app/ExportRow.h"

#include "app/ExportFileName.h"
#include "app/UnusableCharacters.h"
#include "core/TextOperations.h"
#include "qr/PersonalCodeContent.h"

namespace korvel {

ExportRow PlanExportRow(const Roster& roster, int32_t row) {
    ExportRow planned{.key = RowKey(roster, row), .fileName = std::nullopt, .content = PersonalCodeContent(roster.ids[row])};
    if (RowHasUnusableCharacters(roster, row)) {
        // A row with unusable characters is listed under the shown key, so the user finds what the
        // roster displays.
        planned.key = ShownRowKey(roster, row);
        planned.refusal = RowFailure::kUnusableCharacters;
    } else if (std::optional<Text> fileName = ExportFileName(planned.key)) {
        planned.fileName = std::move(fileName);
        // fileName stays set on a too-long content; only refusal stops the row.
        if (!FitsQrText(planned.content)) planned.refusal = RowFailure::kContentTooLong;
    } else {
        planned.refusal = RowFailure::kNameNotAllowed;
    }
    return planned;
}

}  // namespace korvel
