#pragma once
// The private picture folders a killed program left behind: removed by the next program
// that makes one, when they are provably its kind's and their maker no longer runs.
#include <string>
#include <string_view>

namespace korvel::platform {

// Removes from the folder parent every entry "nameStart-<process id>-<6 characters>" that
// is a folder itself (no link), belongs to this user, may be entered by this user alone
// (mode 0700, as mkdtemp makes it), and whose process id names no running process. A
// folder whose id a running process has (its own maker, or another that took the id
// since) stays.
void RemoveFoldersOfEndedProcesses(const std::string& parent, std::string_view nameStart);

// True when name has the form "nameStart-<process id>-<6 characters>"; *processId then
// holds the id.
bool IsPrivateFolderName(std::string_view name, std::string_view nameStart, long* processId);

}  // namespace korvel::platform
