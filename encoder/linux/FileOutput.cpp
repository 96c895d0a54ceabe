/*
 * Writes a whole file on Linux: converts the code page 936 path to UTF-8, opens it for this user
 * alone, truncating any old contents, writes every byte and closes it, and unlinks it when either
 * the write or the close failed.
 */
#include "encoder/FileOutput.h"

#include <fcntl.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <string_view>

#include "encoder/linux/GbkPath.h"
#include "platform/linux/posix/Descriptor.h"

namespace korvel::encoder {

bool WriteWholeFile(std::string_view gbkPath, const std::vector<uint8_t>& bytes) {
    const std::optional<std::string> converted = GbkPathToUtf8(gbkPath);
    // An empty path converts to an empty string, which names no file, so it is refused here.
    if (!converted || converted->empty()) return false;
    const std::string& utf8Path = *converted;
    const int descriptor = ::open(utf8Path.c_str(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0600);
    if (descriptor < 0) return false;
    const bool written = platform::WriteAll(
        descriptor, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    const bool closed = ::close(descriptor) == 0;
    if (written && closed) return true;
    ::unlink(utf8Path.c_str());
    return false;
}

}  // namespace korvel::encoder
