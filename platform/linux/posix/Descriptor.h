#pragma once
// A file descriptor closed on every way out, and the whole write through one. Header-only:
// the encoder library uses it too and links nothing of the program's.
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <string_view>

namespace korvel::platform {

class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return descriptor_; }
    bool IsOpen() const { return descriptor_ >= 0; }
    // Holds another descriptor, closing the one held before.
    void Reset(int descriptor) {
        if (descriptor_ >= 0) ::close(descriptor_);
        descriptor_ = descriptor;
    }
    // Closes it now; true when the close itself succeeded (a write-back error can surface
    // only there).
    bool Close() {
        const int descriptor = descriptor_;
        descriptor_ = -1;
        return ::close(descriptor) == 0;
    }

private:
    int descriptor_;
};

// Writes every byte, going on after a short write or an interrupted one; false with errno
// set when the rest cannot go.
inline bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written == 0) errno = EIO;   // no progress and no error: nothing more will go
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace korvel::platform
