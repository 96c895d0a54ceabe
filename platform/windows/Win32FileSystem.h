#pragma once
// The file system over the wide Win32 calls: GBK paths become UTF-16 (code page 936) at
// the last moment.
#include "core/os/FileSystem.h"

namespace korvel::platform {

class Win32FileSystem final : public FileSystem {
public:
    char Separator() const override { return '\\'; }
    Text ProgramFile() const override;
    WholeFile ReadWholeFile(const Text& path, uint64_t sizeLimit) const override;
    FolderOpening OpenFolder(const Text& path) const override;
    bool RemoveFile(const Text& path) const override;
    bool RenameReplacing(const Text& from, const Text& to) const override;
    bool Exists(const Text& path) const override;
    std::unique_ptr<PrivateFolder> MakePrivateFolder(std::string_view nameStart, uint64_t room) const override;
    void RemoveLeftPrivateFolders(std::string_view nameStart) const override;
};

// The one instance the program registers.
const Win32FileSystem& SharedWin32FileSystem();

}  // namespace korvel::platform
