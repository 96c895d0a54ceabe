// The import preview's two steps. It lies over the columns: while it shows, the column
// boxes take no input, so nothing typed changes a column the user cannot see.
#include "app/Column.h"
#include "app/WindowDesign.h"
#include "app/WorkflowGuard.h"
#include "app/Workflows.h"

namespace korvel {
namespace {

void SetColumnsUsable(WindowOperations& window, bool usable) {
    for (Column column : kColumns) window.SetDisabled(ColumnBoxOf(column), !usable);
}

}  // namespace

void ShowPreview(WindowOperations& window) {
    SetColumnsUsable(window, false);
    window.SetVisible(Control::分组框1, true);
    UpdateWorkflowButtons(window);
}

void ClosePreview(WindowOperations& window) {
    // The picture stays set: it is replaced only by the next code a workflow makes.
    window.SetVisible(Control::分组框1, false);
    SetColumnsUsable(window, true);
    UpdateWorkflowButtons(window);
}

}  // namespace korvel
