#include "platform/linux/posix/WholeFileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/linux/posix/Descriptor.h"

namespace korvel::platform {
namespace {

// Reads up to bytes.size() bytes; a file that shrank meanwhile gives what was there.
bool ReadInto(int descriptor, std::vector<uint8_t>& bytes) {
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(descriptor, bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return true;
}

}  // namespace

WholeFile ReadWholeFileAt(const std::string& utf8Path, uint64_t sizeLimit) {
    WholeFile file;
    const Descriptor descriptor(::open(utf8Path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    if (!descriptor.IsOpen() || ::fstat(descriptor.get(), &status) != 0 || !S_ISREG(status.st_mode)) return file;
    const auto size = static_cast<uint64_t>(status.st_size);
    if (size > sizeLimit) {
        file.opened = true;
        file.tooLarge = true;
        return file;
    }
    // Memory that cannot be had for the file ends the program with its size named.
    file.bytes.resize(size);
    file.opened = ReadInto(descriptor.get(), file.bytes);
    if (!file.opened) file.bytes.clear();
    return file;
}

}  // namespace korvel::platform
