#pragma once
// The private folder under the user's own temporary folder (GetTempPathW), which other
// users cannot enter; the new folder inherits its access rules.
#include <memory>
#include <string_view>

#include "core/os/PrivateFolder.h"

namespace korvel::platform {

// FileSystem::MakePrivateFolder: "nameStart-<process id>-<random>"; null when none can be
// made or GBK cannot name the temporary folder.
std::unique_ptr<PrivateFolder> MakeWin32PrivateFolder(std::string_view nameStart);

}  // namespace korvel::platform
