#pragma once
// Small owners for the kernel handles and file searches that the platform and the encoder
// library open, so an early return leaks nothing, and the whole write through a file handle.
// Header-only: the encoder links nothing of the program's. The window's own owners
// (windows, GDI objects) are the window's.
#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string_view>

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

// Writes every byte, a DWORD's worth at most at a time (all WriteFile moves); false with
// the last error set when the rest cannot go.
inline bool WriteAll(HANDLE file, std::string_view bytes) {
    constexpr std::size_t kLargestWrite = 1u << 30;
    while (!bytes.empty()) {
        const DWORD wanted = static_cast<DWORD>(std::min(bytes.size(), kLargestWrite));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), wanted, &written, nullptr)) return false;
        if (written == 0) {  // no progress and no error: nothing more will go
            ::SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

}  // namespace korvel::platform
