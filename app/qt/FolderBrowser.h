#pragma once
// The folder browser: folders only, the prompt above the folder tree, an edit field for
// a typed folder name, starting at the desktop (or the home folder when there is no
// desktop folder). Modal to the whole program and owned by the active window, so every
// other window of the program is disabled while it is open and active again afterwards.
#include <QString>

#include "app/WindowOperations.h"
#include "core/Text.h"

namespace korvel {

// The chosen folder's full path as the toolkit gives it, without a trailing separator
// except for the root "/"; empty when the user cancels.
QString BrowseForFolder(const Text& prompt);

// A chosen path as the workflows take it: GBK when every character converts to GBK and
// back unchanged, else nameUnusable.
PathChoice PathChoiceOf(const QString& path);

// Points the toolkit's dialogs' settings nowhere, before a dialog is opened: the program
// keeps no settings.
void KeepNoDialogSettings();

// Where the browser opens: ~/Desktop when it exists, else the home folder.
QString FolderBrowserStart();

// The path without trailing separators, except that the root stays "/".
QString WithoutTrailingSeparator(const QString& path);

}  // namespace korvel
