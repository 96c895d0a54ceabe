// Memory figures from /proc/self.
#include "tests/support/MemoryFigures.h"

#include <fstream>
#include <string>

namespace korvel::testing {
namespace {

// "VmRSS:" or "VmHWM:" of /proc/self/status, in bytes.
int64_t StatusFigure(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string name;
    int64_t kilobytes = 0;
    while (status >> name) {
        if (name == field && status >> kilobytes) return kilobytes * 1024;
        status.ignore(1 << 10, '\n');
    }
    return -1;
}

}  // namespace

// Writing 5 to clear_refs sets the peak (VmHWM) back to the present resident size.
bool ResetMemoryPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    return static_cast<bool>(clear << "5" << std::flush);
}

int64_t ResidentBytes() { return StatusFigure("VmRSS:"); }

int64_t PeakResidentBytes() { return StatusFigure("VmHWM:"); }

}  // namespace korvel::testing
