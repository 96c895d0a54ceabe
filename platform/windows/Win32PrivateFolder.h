#pragma once
// The private folder under the user's own temporary folder (GetTempPathW), which other
// users cannot enter; the new folder inherits its access rules. Where GBK cannot name the
// temporary folder or it has no room, its short form, then the program's own folder.
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/os/PrivateFolder.h"

namespace korvel::platform {

// FileSystem::MakePrivateFolder: "nameStart-<process id>-<random>" in the first of the
// temporary folder, its short (8.3) form and the program's folder that GBK can name and
// that has room for room bytes; null when none can.
std::unique_ptr<PrivateFolder> MakeWin32PrivateFolder(std::string_view nameStart, uint64_t room);

// FileSystem::RemoveLeftPrivateFolders: from each of those places, the folders of
// nameStart whose process has ended (LeftFolders.h).
void RemoveWin32LeftPrivateFolders(std::string_view nameStart);

}  // namespace korvel::platform
