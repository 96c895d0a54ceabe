// Every Windows test program starts here: the platform is registered first, as main()
// does for the program. The fatal report stays on standard error (no message box).
#include <gtest/gtest.h>

#include "platform/Platform.h"

int main(int argc, char** argv) {
    korvel::platform::Install();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
