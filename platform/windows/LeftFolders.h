#pragma once
// The private picture folders a killed program left in a temporary folder: removed by the
// next program that makes one, when they are provably its kind's and their maker no
// longer runs.
#include <string>
#include <string_view>

namespace korvel::platform {

// Removes from the folder parent every entry "nameStart-<process id>-<16 hex digits>"
// that is a folder itself (no reparse point) and whose process id names no running
// process. The user's temporary folder is the user's own, so what lies in it under that
// name was made by this user's program. A folder whose id a running process has stays.
void RemoveFoldersOfEndedProcesses(const std::wstring& parent, const std::wstring& nameStart);

// True when name has the form "nameStart-<process id>-<16 hex digits>"; *processId then
// holds the id.
bool IsPrivateFolderName(std::wstring_view name, std::wstring_view nameStart, unsigned long* processId);

}  // namespace korvel::platform
