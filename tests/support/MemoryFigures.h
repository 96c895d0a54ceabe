#pragma once
// This process's memory as the system counts it, for the tests that bound what a large
// transfer costs. One implementation per platform (support/posix/, support/windows/).
#include <cstdint>

namespace korvel::testing {

// Starts the peak afresh at the present resident size where the system allows it; false
// when it could not. Windows keeps one peak for the life of the process: there it is left
// as it is, which only makes a bound on growth stricter (ctest runs each test in a process
// of its own, so the peak before a test is the program's start).
bool ResetMemoryPeak();
// The resident size now, and its peak, in bytes; -1 when the system does not tell.
int64_t ResidentBytes();
int64_t PeakResidentBytes();

}  // namespace korvel::testing
