// Every Windows test program starts here: the platform is registered first and COM is
// started on the main thread, as main() does for the program. The fatal report stays on
// standard error (no message box).
#include <gtest/gtest.h>

#include "platform/Platform.h"

int main(int argc, char** argv) {
    korvel::platform::Install();
    const korvel::platform::ComOnThisThread com;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
