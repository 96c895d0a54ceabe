#include "platform/linux/winhttp/WinHttpHandles.h"

#include <cstdint>
#include <map>
#include <mutex>

namespace korvel::platform::winhttp {
namespace {

// Open handles. Handle values count up and are never given out twice, so a handle kept
// after its close (by a call that was still running, say) fails instead of reaching an
// object opened since; only values in the table are accepted.
struct HandleTable {
    std::mutex mutex;
    std::map<HINTERNET, std::shared_ptr<Handle>> open;
    uintptr_t last = 0;
};

// Steps of 4 keep the values looking like the aligned addresses callers may expect.
constexpr uintptr_t kHandleStep = 4;

HandleTable& Table() {
    static HandleTable table;
    return table;
}

}  // namespace

HINTERNET Adopt(std::shared_ptr<Handle> object) {
    HandleTable& table = Table();
    std::lock_guard lock(table.mutex);
    table.last += kHandleStep;
    auto handle = reinterpret_cast<HINTERNET>(table.last);
    table.open.emplace(handle, std::move(object));
    return handle;
}

std::shared_ptr<Handle> LookupAny(HINTERNET handle) {
    HandleTable& table = Table();
    std::lock_guard lock(table.mutex);
    auto found = table.open.find(handle);
    return found == table.open.end() ? nullptr : found->second;
}

bool Close(HINTERNET handle) {
    std::shared_ptr<Handle> closing;   // released outside the lock
    HandleTable& table = Table();
    {
        std::lock_guard lock(table.mutex);
        auto found = table.open.find(handle);
        if (found == table.open.end()) return false;
        closing = std::move(found->second);
        table.open.erase(found);
    }
    closing->closed = true;
    return true;
}

}  // namespace korvel::platform::winhttp
