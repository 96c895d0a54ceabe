// The Linux test programs run on the stand-ins, never under Wine.
#include "tests/support/WineDifference.h"

namespace korvel::testing {

bool UnderWine() { return false; }

bool WineDiffers(const char*) { return false; }

}  // namespace korvel::testing
