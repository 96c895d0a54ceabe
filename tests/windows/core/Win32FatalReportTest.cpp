// The fatal report on Windows: without the window's message box it goes to standard error
// as UTF-8, and the process ends with exit code -1 (0xFFFFFFFF), after the fatal
// clean-ups. gtest runs each death test in a new process of this program.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "core/CodePage.h"
#include "core/FatalError.h"
#include "core/TextList.h"
#include "core/TextOperations.h"

namespace korvel {
namespace {

using ::testing::HasSubstr;

TEST(Win32FatalReportDeathTest, ListIndexOutsideTheListEndsWithMinusOne) {
    const TextList list = SplitText("a\r\nb", "\r\n");
    const std::string below = "数组成员引用下标必须大于等于1";
    const std::string above = "数组成员引用下标超出定义范围";
    EXPECT_EXIT((void)list[0], ::testing::ExitedWithCode(-1), HasSubstr(below));
    EXPECT_EXIT((void)list[3], ::testing::ExitedWithCode(-1), HasSubstr(above));
}

TEST(Win32FatalReportDeathTest, ReportsReleasesAndCleansUp) {
    EXPECT_EXIT(
        {
            SetLibraryReleaseHook([] { std::fputs("released\n", stderr); });
            AddFatalCleanup([] { std::fputs("cleaned\n", stderr); });
            ReportFatalError(7, "无法绑定"_gbk);
        },
        ::testing::ExitedWithCode(-1), AllOf(HasSubstr("运行时出错!"), HasSubstr("无法绑定"), HasSubstr("released"),
                                             HasSubstr("cleaned")));
}

// No machine has 2^62 bytes to give, so the allocation fails at once, wherever it is made.
TEST(Win32FatalReportDeathTest, MemoryThatCannotBeHadNamesTheSizeThatFailed) {
    EXPECT_EXIT(
        {
            std::vector<char> huge(std::size_t{1} << 62);
            std::fputs(huge.data(), stderr);
        },
        ::testing::ExitedWithCode(-1), HasSubstr("分配 4611686018427387904 字节内存失败!"));
}

}  // namespace
}  // namespace korvel
