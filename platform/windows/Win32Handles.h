#pragma once
// Small owners for the kernel handles and file searches that the platform and the encoder
// library open, so an early return leaks nothing. Header-only: the encoder links nothing
// of the program's. The window's own owners (windows, GDI objects) are the window's.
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

struct FindCloser {
    void operator()(HANDLE search) const { ::FindClose(search); }
};
// A search FindFirstFileW began, ended with FindClose (never with CloseHandle).
using UniqueFindSearch = std::unique_ptr<void, FindCloser>;

// FindFirstFileW too reports failure as INVALID_HANDLE_VALUE: an owner of nothing then.
inline UniqueFindSearch OwnFindSearch(HANDLE search) {
    return UniqueFindSearch(search == INVALID_HANDLE_VALUE ? nullptr : search);
}

}  // namespace korvel::platform
