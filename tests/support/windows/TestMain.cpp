// Every Windows test program starts here: the platform is registered first and COM is
// started on the main thread, as main() does for the program. The fatal report stays on
// standard error (no message box).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/Platform.h"

namespace {

// The file that tells wine-test-run this program reached its end (a Wine program whose
// server went away ends silently, often with status 0). Taken out of the environment, so
// that the copies a test starts of this program do not write it.
std::string TakeEndMark() {
    const char* mark = std::getenv("KORVEL_END_MARK");
    const std::string path = mark ? mark : "";
    ::SetEnvironmentVariableW(L"KORVEL_END_MARK", nullptr);
    return path;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string endMark = TakeEndMark();
    korvel::platform::Install();
    int status = 0;
    {
        const korvel::platform::ComOnThisThread com;
        testing::InitGoogleTest(&argc, argv);
        status = RUN_ALL_TESTS();
    }
    if (!endMark.empty()) std::ofstream(endMark) << status << '\n';
    return status;
}
