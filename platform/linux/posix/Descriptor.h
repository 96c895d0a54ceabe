#pragma once
// A file descriptor closed on every way out.
#include <unistd.h>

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

}  // namespace korvel::platform
