#pragma once
// One workflow at a time. A registration or a personal export lets the window take its
// messages while it works, so a click can arrive in the middle of one; the buttons say
// what may start now:
//   按钮1 is usable while no registration and no export is under way;
//   按钮2 is usable while none is under way and the import preview (分组框1) is hidden,
//   so no export overwrites the code the user is asked to scan;
//   the menu's commands but 退出 are usable while none is under way.
// A workflow started some other way while one is under way does nothing.
#include "app/WindowOperations.h"

namespace korvel {

class WorkflowUnderWay {
public:
    // Begins a workflow when none is under way, greying both buttons and the menu out.
    explicit WorkflowUnderWay(WindowOperations& window);
    // Ends it and sets both buttons as the rules above say.
    ~WorkflowUnderWay();
    WorkflowUnderWay(const WorkflowUnderWay&) = delete;
    WorkflowUnderWay& operator=(const WorkflowUnderWay&) = delete;

    // False when another workflow was under way: this one must return at once.
    bool Began() const { return began_; }

private:
    WindowOperations& window_;
    bool began_;
};

// Sets both buttons and the menu as the rules above say, for a step that showed or hid
// the preview.
void UpdateWorkflowButtons(WindowOperations& window);

}  // namespace korvel
