#pragma once
// The menu bar of the Qt window, built from the menu's design (MenuDesign.h): one action per
// command, the label sizes as radio items, Ctrl+P. The window owns the bar (Qt parent
// ownership); this object only points into it.
#include <functional>
#include <map>
#include <span>

#include "app/MenuDesign.h"

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class QWidget;

namespace korvel {

class QtMainMenu {
public:
    // Builds the bar as a child of window; onCommand runs for each command the user picks.
    QtMainMenu(QWidget* window, MenuCommand checkedLabelSize, std::function<void(MenuCommand)> onCommand);

    QMenuBar* Bar() const { return bar_; }
    // The action of a command, for tests that check its state.
    QAction* Action(MenuCommand command) const;
    // Greys every command that waits for workflows out, or makes it usable again.
    void SetWorkflowCommandsDisabled(bool disabled);

private:
    void AddEntries(QMenu* menu, std::span<const MenuEntry> entries, MenuCommand checkedLabelSize);

    QMenuBar* bar_;
    std::function<void(MenuCommand)> onCommand_;
    std::map<MenuCommand, QAction*> actions_;
    QActionGroup* labelSizes_ = nullptr;
};

}  // namespace korvel
