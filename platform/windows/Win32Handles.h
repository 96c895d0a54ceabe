#pragma once
// Small owners for the Win32 handles this folder opens, so an early return leaks nothing.
#include <windows.h>

#include <memory>

namespace korvel::platform {

struct HandleCloser {
    void operator()(HANDLE handle) const {
        if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
    }
};
// A file or other kernel handle; INVALID_HANDLE_VALUE is never held (see OwnFileHandle).
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

// CreateFileW reports failure as INVALID_HANDLE_VALUE, not null: an owner of nothing then.
inline UniqueHandle OwnFileHandle(HANDLE handle) {
    return UniqueHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

}  // namespace korvel::platform
