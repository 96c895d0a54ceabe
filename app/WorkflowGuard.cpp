#include "app/WorkflowGuard.h"

namespace korvel {
namespace {

// The workflows run on the window's thread only, one at most.
bool workflowUnderWay = false;

}  // namespace

WorkflowUnderWay::WorkflowUnderWay(WindowOperations& window) : window_(window), began_(!workflowUnderWay) {
    if (!began_) return;
    workflowUnderWay = true;
    UpdateWorkflowButtons(window_);
}

WorkflowUnderWay::~WorkflowUnderWay() {
    if (!began_) return;
    workflowUnderWay = false;
    UpdateWorkflowButtons(window_);
}

void UpdateWorkflowButtons(WindowOperations& window) {
    // A closed window is left alone; the program is ending.
    if (window.IsClosed()) return;
    window.SetDisabled(Control::按钮1, workflowUnderWay);
    window.SetDisabled(Control::按钮2, workflowUnderWay || window.IsVisible(Control::分组框1));
    window.SetMenuDisabled(workflowUnderWay);
}

}  // namespace korvel
