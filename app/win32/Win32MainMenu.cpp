/*
 * Builds the menu bar and its Ctrl accelerators from kMenuBar, giving each command the identifier
 * kFirstCommandId plus its enum value. CommandOf maps an identifier back to its command. Other
 * methods keep the label-size radio group and grey the commands that wait for workflows.
 */
#include "app/win32/Win32MainMenu.h"

#include <span>
#include <string>
#include <vector>

#include "app/win32/Win32Text.h"

namespace korvel::win32 {
namespace {

// After the controls' identifiers (100 and on), so neither is taken for the other.
constexpr WORD kFirstCommandId = 200;
constexpr MenuCommand kLastCommand = MenuCommand::kAbout;

// A command whose enum value is 3 gets identifier 203.
WORD IdOf(MenuCommand command) { return static_cast<WORD>(kFirstCommandId + static_cast<int>(command)); }

// The item's text with its shortcut drawn beside it, as Windows menus show it.
std::wstring ItemText(const MenuEntry& entry) {
    std::wstring text = Wide(entry.text);
    // A ctrlKey of 'S' appends "\tCtrl+S"; after the tab, the menu draws the shortcut in its own
    // column.
    if (entry.ctrlKey) text += L"\tCtrl+" + std::wstring(1, static_cast<wchar_t>(entry.ctrlKey));
    return text;
}

// labelSizes: set to the menu that holds the label-size items.
void AddEntries(HMENU menu, std::span<const MenuEntry> entries, std::vector<ACCEL>& accelerators, HMENU& labelSizes) {
    for (const MenuEntry& entry : entries) {
        if (entry.kind == MenuEntryKind::kSeparator) {
            ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        if (entry.kind == MenuEntryKind::kSubmenu) {
            HMENU submenu = ::CreatePopupMenu();
            AddEntries(submenu, entry.children, accelerators, labelSizes);
            ::AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(submenu), Wide(entry.text).c_str());
            continue;
        }
        ::AppendMenuW(menu, MF_STRING, IdOf(entry.command), ItemText(entry).c_str());
        // Remembers the menu holding label-size items, because CheckMenuRadioItem needs the menu
        // that contains the radio range.
        if (entry.kind == MenuEntryKind::kLabelSize) labelSizes = menu;
        if (entry.ctrlKey) {
            // With FVIRTKEY the key is a virtual-key code, and a letter's code equals its
            // capital's character code.
            accelerators.push_back({.fVirt = FCONTROL | FVIRTKEY, .key = static_cast<WORD>(entry.ctrlKey), .cmd = IdOf(entry.command)});
        }
    }
}

}  // namespace

MainMenu::MainMenu(MenuCommand checkedLabelSize) : menu_(::CreateMenu()) {
    std::vector<ACCEL> accelerators;
    for (const MenuDesign& design : kMenuBar) {
        HMENU popup = ::CreatePopupMenu();
        AddEntries(popup, design.entries, accelerators, labelSizes_);
        ::AppendMenuW(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), Wide(design.title).c_str());
    }
    // A table that cannot be made leaves accelerators_ null, which TranslateAccelerator checks.
    accelerators_.reset(::CreateAcceleratorTableW(accelerators.data(), static_cast<int>(accelerators.size())));
    CheckLabelSize(checkedLabelSize);
}

std::optional<MenuCommand> MainMenu::CommandOf(WORD id) {
    // Rejects kNone's identifier, anything below it such as control identifiers 100 and on, and
    // anything past kAbout's.
    if (id <= IdOf(MenuCommand::kNone) || id > IdOf(kLastCommand)) return std::nullopt;
    return static_cast<MenuCommand>(id - kFirstCommandId);
}

bool MainMenu::TranslateAccelerator(HWND window, MSG& message) const {
    return accelerators_ && ::TranslateAcceleratorW(window, accelerators_.get(), &message) != 0;
}

void MainMenu::CheckLabelSize(MenuCommand command) const {
    ::CheckMenuRadioItem(labelSizes_, IdOf(MenuCommand::kLargeLabels), IdOf(MenuCommand::kSmallLabels), IdOf(command),
                         MF_BYCOMMAND);
}

void MainMenu::SetWorkflowCommandsDisabled(HWND window, bool disabled) const {
    // Walks every enum value from kPrintSheet to kAbout and greys only those WaitsForWorkflows
    // names.
    for (int c = static_cast<int>(MenuCommand::kPrintSheet); c <= static_cast<int>(kLastCommand); ++c) {
        const auto command = static_cast<MenuCommand>(c);
        if (WaitsForWorkflows(command)) ::EnableMenuItem(menu_, IdOf(command), MF_BYCOMMAND | (disabled ? MF_GRAYED : MF_ENABLED));
    }
    if (window) ::DrawMenuBar(window);
}

}  // namespace korvel::win32
