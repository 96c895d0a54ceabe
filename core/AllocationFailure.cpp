// Memory exhaustion ends the program with the fatal report, code 0, naming the size that
// could not be had. The program's own operator new below hands each failing size to the
// new-handler (the standard handler is called without one), so every allocation made
// through new, the value primitives' and the libraries' alike, reports its size.
// Allocations made with malloc by outside libraries are theirs to handle.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

#include "core/FatalError.h"
#include "core/FatalTexts.h"

namespace korvel {
namespace {

// The size of the allocation failing on this thread while the new-handler runs; -1 at
// other times. A plain value: thread-local objects with destructors fault as a thread ends
// in the Windows build.
thread_local int64_t t_failingBytes = -1;

// Set aside at start-up and given back when memory runs out, so that building and
// showing the report has room to allocate.
constexpr std::size_t kReserveBytes = 256 * 1024;
void* g_reserve = nullptr;

void OnAllocationFailure() {
    // A failure while reporting must throw rather than come back here.
    std::set_new_handler(nullptr);
    std::free(g_reserve);
    g_reserve = nullptr;
    ReportAllocationFailure(t_failingBytes >= 0 ? t_failingBytes : 0);
}

// Installed before main() in every program that links the value types.
const bool g_handlerInstalled = [] {
    g_reserve = std::malloc(kReserveBytes);
    std::set_new_handler(OnAllocationFailure);
    return true;
}();

// As the standard operator new does: malloc, and the new-handler for as long as there is
// one, but with the size told to the handler.
void* Allocate(std::size_t size) {
    if (size == 0) size = 1;
    for (;;) {
        if (void* block = std::malloc(size)) return block;
        const std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        t_failingBytes = static_cast<int64_t>(std::min<std::size_t>(size, INT64_MAX));
        handler();
        t_failingBytes = -1;
    }
}

void* AllocateOrNull(std::size_t size) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

void ReportAllocationFailure(int64_t byteCount) {
    std::string message = fatal_texts::kAllocationBefore;
    message += std::to_string(byteCount);
    message += fatal_texts::kAllocationAfter;
    ReportFatalError(0, Text(std::move(message)));
}

}  // namespace korvel

// The replaceable allocation functions (all but the aligned ones, which the program does
// not use), over malloc and free as a set, so that whatever allocates frees alike.
void* operator new(std::size_t size) { return korvel::Allocate(size); }
void* operator new[](std::size_t size) { return korvel::Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return korvel::AllocateOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return korvel::AllocateOrNull(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
