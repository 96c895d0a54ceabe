#include "app/WorkflowGuard.h"
#include "app/Workflows.h"

namespace korvel {

void ClosePreview(WindowOperations& window) {
    // The picture stays set: it is replaced only by the next code a workflow makes.
    window.SetVisible(Control::分组框1, false);
    UpdateWorkflowButtons(window);
}

}  // namespace korvel
