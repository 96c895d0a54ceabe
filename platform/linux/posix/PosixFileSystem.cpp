#include "platform/linux/posix/PosixFileSystem.h"

#include <unistd.h>

#include <climits>
#include <string>

#include "core/CodePage.h"
#include "platform/linux/posix/LockedFileWrite.h"
#include "platform/linux/posix/PosixPrivateFolder.h"
#include "platform/linux/posix/WholeFileRead.h"

namespace korvel::platform {

// The running program file as the kernel names it.
Text PosixFileSystem::ProgramFile() const {
    std::string path(PATH_MAX, '\0');
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
        if (length < 0) return Text();
        if (static_cast<std::size_t>(length) < path.size()) {
            path.resize(static_cast<std::size_t>(length));
            return Utf8ToGbk(path);
        }
        path.resize(path.size() * 2);  // cut short: try again with more room
    }
}

WholeFile PosixFileSystem::ReadWholeFile(const Text& path, uint64_t sizeLimit) const {
    return ReadWholeFileAt(GbkToUtf8(path), sizeLimit);
}

bool PosixFileSystem::WriteWholeFileLocked(const Text& path, std::string_view bytes, WriteReport& report) const {
    return WriteFileLocked(GbkToUtf8(path), bytes, report);
}

bool PosixFileSystem::RemoveFile(const Text& path) const { return ::unlink(GbkToUtf8(path).c_str()) == 0; }

std::unique_ptr<PrivateFolder> PosixFileSystem::MakePrivateFolder(std::string_view nameStart) const {
    return MakePosixPrivateFolder(nameStart);
}

const PosixFileSystem& SharedPosixFileSystem() {
    // Never destroyed: exit handlers may still reach the files after static objects are gone.
    static const auto* const instance = new PosixFileSystem;
    return *instance;
}

}  // namespace korvel::platform
