#pragma once
// The main window's menu bar as designed, whatever the toolkit draws it with: two menus,
// their items in order, and the one shortcut. Texts are UTF-16 with "&" before the letter
// Alt underlines; a shortcut is drawn by the toolkit beside its item.
#include <array>
#include <span>
#include <string_view>

#include "sheet/LabelSize.h"

namespace korvel {

enum class MenuCommand {
    kNone,  // a separator or a submenu's own item
    kPrintSheet,
    kLargeLabels,
    kMediumLabels,
    kSmallLabels,
    kQuit,
    kInstructions,
    kAbout,
};

enum class MenuEntryKind {
    kCommand,
    kLabelSize,  // one of the submenu's radio items, exactly one of them checked
    kSeparator,
    kSubmenu,
};

struct MenuEntry {
    MenuEntryKind kind;
    std::u16string_view text = {};
    MenuCommand command = MenuCommand::kNone;
    // The letter pressed with Ctrl for the command ('A' to 'Z'), 0 for none.
    char16_t ctrlKey = 0;
    std::span<const MenuEntry> children = {};  // a submenu's items
};

struct MenuDesign {
    std::u16string_view title;
    std::span<const MenuEntry> entries;
};

inline constexpr std::array kLabelSizeEntries = {
    MenuEntry{MenuEntryKind::kLabelSize, u"大（每页12个）", MenuCommand::kLargeLabels},
    MenuEntry{MenuEntryKind::kLabelSize, u"中（每页24个）", MenuCommand::kMediumLabels},
    MenuEntry{MenuEntryKind::kLabelSize, u"小（每页40个）", MenuCommand::kSmallLabels},
};

inline constexpr std::array kFileEntries = {
    MenuEntry{MenuEntryKind::kCommand, u"生成打印页(&P)…", MenuCommand::kPrintSheet, u'P'},
    MenuEntry{.kind = MenuEntryKind::kSubmenu, .text = u"标签大小", .children = kLabelSizeEntries},
    MenuEntry{MenuEntryKind::kSeparator},
    MenuEntry{MenuEntryKind::kCommand, u"退出(&X)", MenuCommand::kQuit},
};

inline constexpr std::array kHelpEntries = {
    MenuEntry{MenuEntryKind::kCommand, u"使用说明", MenuCommand::kInstructions},
    MenuEntry{MenuEntryKind::kCommand, u"关于", MenuCommand::kAbout},
};

inline constexpr std::array kMenuBar = {
    MenuDesign{u"文件(&F)", kFileEntries},
    MenuDesign{u"帮助(&H)", kHelpEntries},
};

// The size a label-size command picks; kDefaultLabelSize for any other command.
inline constexpr sheet::LabelSize LabelSizeOf(MenuCommand command) {
    switch (command) {
        case MenuCommand::kLargeLabels: return sheet::LabelSize::kLarge;
        case MenuCommand::kSmallLabels: return sheet::LabelSize::kSmall;
        default: return sheet::LabelSize::kMedium;
    }
}

// False for kQuit, which works at any time, as the close box does; every other command
// starts a workflow, changes what one would use, or opens a box, and waits while one runs.
inline constexpr bool WaitsForWorkflows(MenuCommand command) { return command != MenuCommand::kQuit; }

}  // namespace korvel
