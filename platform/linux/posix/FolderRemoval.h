#pragma once
// Removing a folder with what it holds, from anywhere a signal handler may run.

namespace korvel::platform {

// Removes the folder at the UTF-8 path with its files, links and subfolders (a few levels
// deep). Only calls that are safe in a signal handler: it allocates nothing, takes no
// lock and follows no link. What cannot be removed stays, and so does the folder then.
void RemoveFolderTree(const char* utf8Path);

}  // namespace korvel::platform
