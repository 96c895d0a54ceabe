/*
 * Builds the menu bar by walking the menu design recursively: each command entry becomes an action
 * that passes its command to the stored callback, and each action is kept in a map by command, so
 * that Action and SetWorkflowCommandsDisabled can find it later. Label size entries become
 * checkable actions in one shared group, and the one that matches the starting size is checked.
 */
#include "app/qt/QtMainMenu.h"

#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "app/qt/QtText.h"

namespace korvel {

QtMainMenu::QtMainMenu(QWidget* window, MenuCommand checkedLabelSize, std::function<void(MenuCommand)> onCommand)
    : bar_(new QMenuBar(window)), onCommand_(std::move(onCommand)) {
    bar_->setObjectName(QStringLiteral("菜单栏"));
    // The window's own bar on every desktop, so it takes its place above the controls.
    bar_->setNativeMenuBar(false);
    for (const MenuDesign& design : kMenuBar) AddEntries(bar_->addMenu(ToQString(design.title)), design.entries, checkedLabelSize);
}

void QtMainMenu::AddEntries(QMenu* menu, std::span<const MenuEntry> entries, MenuCommand checkedLabelSize) {
    for (const MenuEntry& entry : entries) {
        switch (entry.kind) {
            case MenuEntryKind::kSeparator: menu->addSeparator(); continue;
            case MenuEntryKind::kSubmenu: AddEntries(menu->addMenu(ToQString(entry.text)), entry.children, checkedLabelSize); continue;
            case MenuEntryKind::kCommand:
            case MenuEntryKind::kLabelSize: break;
        }
        QAction* action = menu->addAction(ToQString(entry.text));
        const MenuCommand command = entry.command;
        // ctrlKey is a key code combined with Ctrl; zero means the entry has no shortcut.
        if (entry.ctrlKey) action->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(entry.ctrlKey)));
        if (entry.kind == MenuEntryKind::kLabelSize) {
            // The group is made only once the first label size entry appears, and as a child of
            // the bar it is freed with the bar.
            if (!labelSizes_) labelSizes_ = new QActionGroup(bar_);
            action->setCheckable(true);
            action->setChecked(command == checkedLabelSize);
            labelSizes_->addAction(action);
        }
        // The command is captured by value because entry does not outlive the loop; with the bar
        // as context, the connection ends when the bar is destroyed.
        QObject::connect(action, &QAction::triggered, bar_, [this, command] { onCommand_(command); });
        // If a command appears twice, only its last action stays in the map.
        actions_[command] = action;
    }
}

QAction* QtMainMenu::Action(MenuCommand command) const {
    const auto found = actions_.find(command);
    return found == actions_.end() ? nullptr : found->second;
}

void QtMainMenu::SetWorkflowCommandsDisabled(bool disabled) {
    for (const auto& [command, action] : actions_) {
        if (WaitsForWorkflows(command)) action->setDisabled(disabled);
    }
}

}  // namespace korvel
