// The personal export when the file system fails under it: a disk that fills up and a
// folder that disappears half way. Every later row would fail the same way, so the export
// stops at the first such row and says why and how far it got; every file it leaves is
// whole, and the window goes on working. (A file held in use by someone else is in
// PersonalExportTest.)
#include <sys/mount.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QCoreApplication>

#include "app/Workflows.h"
#include "core/CodePage.h"
#include "core/Services.h"
#include "tests/app/PersonalExportFixture.h"

namespace korvel::test {
namespace {

// The final message of an export of rows rows that stopped, for the reason given, after
// the first written ones were saved.
std::string StoppedMessage(const std::string& reason, int written, int rows) {
    return "输出已停止：" + reason + "，已保存" + std::to_string(written) + "行，共" + std::to_string(rows) + "行";
}

// The folder holds exactly the files of rows 1 to written, each with the row's code.
void ExpectWholeFilesOfFirstRows(const std::filesystem::path& folder, int written) {
    std::vector<std::string> expected;
    for (int row = 1; row <= written; ++row) expected.push_back(SameSizeRoster::FileName(row));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(NamesIn(folder), expected);
    for (int row = 1; row <= written; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(FileBytes(folder / SameSizeRoster::FileName(row)), CodeBytes("djxh" + SameSizeRoster::Id(row)));
    }
}

// While it lives, every pass of ProcessPendingMessages first runs step with the number of
// the pass (from 1), then lets the window's events through as the window's own hook does.
class PendingMessagesStep {
public:
    explicit PendingMessagesStep(std::function<void(int pass)> step) {
        SetPendingMessagesHook([this, step = std::move(step)] {
            step(++passes_);
            QCoreApplication::processEvents();
        });
    }
    ~PendingMessagesStep() {
        SetPendingMessagesHook([] { QCoreApplication::processEvents(); });
    }
    PendingMessagesStep(const PendingMessagesStep&) = delete;
    PendingMessagesStep& operator=(const PendingMessagesStep&) = delete;

private:
    int passes_ = 0;
};

// The folder the browser answers is a small file system of its own, mounted for the test
// and unmounted after it whatever the test did. Mounting needs root; without it the tests
// are skipped.
class FullDiskExportTest : public PersonalExportTest {
protected:
    // Room for about twenty codes of the roster above, in whole pages.
    static constexpr const char* kSize = "size=256k";

    void SetUp() override {
        PersonalExportTest::SetUp();
        small_ = root_ / "small";
        std::filesystem::create_directory(small_);
        if (::mount("tmpfs", small_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, kSize) != 0) {
            GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno) << "); run as root";
        }
        mounted_ = true;
    }
    void TearDown() override {
        if (mounted_) {
            EXPECT_EQ(::umount2(small_.c_str(), MNT_DETACH), 0) << std::strerror(errno);
        }
        PersonalExportTest::TearDown();
    }

    std::filesystem::path small_;
    bool mounted_ = false;
};

TEST_F(FullDiskExportTest, RowsThatFitAreWrittenWholeTheOthersNamedAndNoPartFileStays) {
    constexpr int kRows = 40;
    const SameSizeRoster roster(kRows);
    SetRoster(roster.serials, roster.names, roster.ids);
    AnswerBrowserWith(small_);

    GeneratePersonalQrs(recording_);

    // How many fit depends on the file system's page size; they are the first rows, since
    // every code is as large as the one before.
    int written = 0;
    while (written < kRows && FileBytes(small_ / SameSizeRoster::FileName(written + 1)) ==
                                  CodeBytes("djxh" + SameSizeRoster::Id(written + 1))) {
        ++written;
    }
    ASSERT_GT(written, 0);
    ASSERT_LT(written, kRows);
    ExpectWholeFilesOfFirstRows(small_, written);
    EXPECT_EQ(recording_.Messages().back(), Utf8ToGbk(StoppedMessage("磁盘已满", written, kRows)));
    EXPECT_TRUE(ExportButtonEnabled(window_));

    // The next export, into a folder with room, writes every row.
    AnswerBrowserWith(chosen_);
    GeneratePersonalQrs(recording_);
    EXPECT_EQ(recording_.Messages().back(), "输出图片成功"_gbk);
    ExpectWholeFilesOfFirstRows(chosen_, kRows);
}

TEST_F(PersonalExportTest, AFolderRemovedDuringTheExportStopsIt) {
    constexpr int kRows = 10;
    constexpr int kRowsBeforeRemoval = 3;
    const SameSizeRoster roster(kRows);
    SetRoster(roster.serials, roster.names, roster.ids);
    {
        // The pass after row 3 was written: the folder goes, with what it held.
        const PendingMessagesStep removal([this](int pass) {
            if (pass == kRowsBeforeRemoval) std::filesystem::remove_all(chosen_);
        });
        GeneratePersonalQrs(recording_);
    }
    EXPECT_EQ(recording_.Messages().back(), Utf8ToGbk(StoppedMessage("文件夹已不存在", kRowsBeforeRemoval, kRows)));
    // The export wrote nowhere else, and did not make the folder again.
    EXPECT_FALSE(std::filesystem::exists(chosen_));
    EXPECT_TRUE(NamesIn(parent_).empty());
    EXPECT_TRUE(ExportButtonEnabled(window_));

    RenewChosenFolder();
    GeneratePersonalQrs(recording_);
    EXPECT_EQ(recording_.Messages().back(), "输出图片成功"_gbk);
    ExpectWholeFilesOfFirstRows(chosen_, kRows);
}

// The chosen folder is renamed away during the export and a link to another folder put in
// its place: the rows still go into the folder the user chose, now under its new name,
// and nothing goes through the link.
TEST_F(PersonalExportTest, AFolderSwappedForALinkDuringTheExportKeepsReceivingTheRows) {
    constexpr int kRows = 10;
    const SameSizeRoster roster(kRows);
    SetRoster(roster.serials, roster.names, roster.ids);
    const std::filesystem::path moved = parent_ / "moved", elsewhere = root_ / "elsewhere";
    std::filesystem::create_directory(elsewhere);
    {
        const PendingMessagesStep swap([&](int pass) {
            if (pass != 3) return;
            std::filesystem::rename(chosen_, moved);
            std::filesystem::create_directory_symlink(elsewhere, chosen_);
        });
        GeneratePersonalQrs(recording_);
    }
    EXPECT_EQ(recording_.Messages().back(), "输出图片成功"_gbk);
    ExpectWholeFilesOfFirstRows(moved, kRows);
    EXPECT_TRUE(NamesIn(elsewhere).empty());
}

// The chosen folder's own name holds a character GBK cannot hold: its nearest GBK name,
// with "?" in its place, would name another folder. Nothing is written anywhere, and the
// user is told once.
TEST_F(PersonalExportTest, AFolderNameGbkCannotHoldWritesNothingAnywhere) {
    const std::filesystem::path korean = parent_ / "성적", questionMarks = parent_ / "??";
    std::filesystem::create_directory(korean);
    std::filesystem::create_directory(questionMarks);
    SetRoster("1\r\n2", "A\r\nB", "X1\r\nX2");
    AnswerBrowserWith(korean);
    const std::size_t messagesBefore = recording_.Messages().size();

    GeneratePersonalQrs(recording_);

    ASSERT_EQ(recording_.Messages().size(), messagesBefore + 1);
    EXPECT_EQ(recording_.Messages().back(), "所选文件夹的名称含有无法使用的字符"_gbk);
    EXPECT_TRUE(NamesIn(korean).empty());
    EXPECT_TRUE(NamesIn(questionMarks).empty());
    EXPECT_TRUE(ExportButtonEnabled(window_));
}

// A link chosen as the folder is not followed: the user is asked for the folder itself.
TEST_F(PersonalExportTest, AChosenLinkToAFolderIsNotFollowed) {
    const std::filesystem::path target = root_ / "target", link = parent_ / "link";
    std::filesystem::create_directory(target);
    std::filesystem::create_directory_symlink(target, link);
    SetRoster("1", "A", "X1");
    AnswerBrowserWith(link);
    GeneratePersonalQrs(recording_);
    EXPECT_EQ(recording_.Messages().back(), "所选文件夹是链接，请选择文件夹本身"_gbk);
    EXPECT_TRUE(NamesIn(target).empty());
}

// A name over the file system's 255 bytes is the name's fault, not the file's or the
// folder's: that row alone fails, and says so.
TEST_F(PersonalExportTest, ARowWhoseNameIsTooLongForTheFileSystemSaysSo) {
    std::string longName;
    for (int i = 0; i < 84; ++i) longName += "张";   // 258 bytes in the key's file name
    SetRoster("1\r\n2", longName + "\r\nB", "X\r\nY");
    GeneratePersonalQrs(recording_);
    std::string shown = "1-";
    for (int i = 0; i < 38; ++i) shown += "张";   // the key's first 40 characters
    EXPECT_EQ(recording_.Messages().back(), Utf8ToGbk("输出图片完成，但有1行未能保存：\r\n" + shown + "…（文件名过长）"));
    EXPECT_EQ(NamesIn(chosen_), std::vector<std::string>{"2-B-Y.jpg"});
}

}  // namespace
}  // namespace korvel::test
