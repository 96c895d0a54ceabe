#pragma once
// The code a failed call of a system library left for its thread: GetLastError on
// Windows, the WinHTTP stand-in's own on Linux. It tells apart failures that a call's
// result alone does not, such as a reply that is no HTTP and a server that said nothing.
// core/ declares it; the platform folder registers the reader at start-up.
#include <cstdint>

namespace korvel {

using ThreadErrorReader = uint32_t (*)();

// Registers the reader; null unregisters.
void SetThreadErrorReader(ThreadErrorReader reader);

// The code the last failed call on this thread left; 0 when no reader is registered. Read
// it on the thread that made the call, right after it.
uint32_t LastThreadError();

}  // namespace korvel
