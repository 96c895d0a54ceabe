// Memory figures from the working set the system keeps for the process.
#include "tests/support/MemoryFigures.h"

#include <windows.h>
#include <psapi.h>

namespace korvel::testing {
namespace {

// cb doubles as the success flag: it is zeroed when GetProcessMemoryInfo fails, and both readers
// below then return -1.
PROCESS_MEMORY_COUNTERS Counters() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters)) counters.cb = 0;
    return counters;
}

}  // namespace

// The working-set peak cannot be cleared here, so this reports success without acting; the peak
// keeps counting from process start.
bool ResetMemoryPeak() { return true; }

int64_t ResidentBytes() {
    const PROCESS_MEMORY_COUNTERS counters = Counters();
    return counters.cb == 0 ? -1 : static_cast<int64_t>(counters.WorkingSetSize);
}

int64_t PeakResidentBytes() {
    const PROCESS_MEMORY_COUNTERS counters = Counters();
    return counters.cb == 0 ? -1 : static_cast<int64_t>(counters.PeakWorkingSetSize);
}

}  // namespace korvel::testing
