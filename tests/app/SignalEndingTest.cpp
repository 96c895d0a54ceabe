// A signal that asks the program to end (SIGTERM, SIGHUP, SIGINT): the picture folder goes,
// with the files and subfolders of the threads that made pictures, and the process ends by
// that signal. Each case runs in a fresh process of its own, whose folder this one finds
// through a note.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include <QTest>

#include "app/SignalEnding.h"
#include "core/CodePage.h"
#include "qr/TemporaryImagePath.h"

namespace korvel::test {
namespace {

std::string NoteOf(pid_t testProcess) { return "/tmp/korvel-signal-note-" + std::to_string(testProcess); }

// Makes the folder with the picture files of two threads, as an export leaves it between
// two codes, and names the folder in the note for the test process.
void MakePictureFolder() {
    std::string files[2];
    files[0] = GbkToUtf8(TemporaryImagePath());
    std::thread helper([&files] { files[1] = GbkToUtf8(TemporaryImagePath()); });
    helper.join();
    for (const std::string& file : files) std::ofstream(file) << "BM";
    std::ofstream(NoteOf(::getppid())) << files[0].substr(0, files[0].rfind('/'));
}

// The folder the last case's process named; the note is gone afterwards.
std::string NotedFolder() {
    const std::string note = NoteOf(::getpid());
    std::string folder;
    std::getline(std::ifstream(note), folder);
    ::unlink(note.c_str());
    return folder;
}

bool Exists(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

TEST(SignalEndingDeathTest, TheFolderGoesAndTheProcessEndsByTheSignal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* name;
        int signal;
        bool twice;   // the second one comes before the window's thread took the first
    };
    const Case cases[] = {
        {"SIGTERM taken by the event loop", SIGTERM, false},
        {"SIGHUP taken by the event loop", SIGHUP, false},
        {"SIGINT taken by the event loop", SIGINT, false},
        {"SIGTERM twice, the loop held up", SIGTERM, true},
        {"SIGINT, then SIGTERM, the loop held up", SIGINT, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(
            {
                MakePictureFolder();
                bool ended = false;
                const SignalEnding ending([&ended] { ended = true; });
                ::raise(c.signal);
                if (c.twice) {
                    ::raise(SIGTERM);
                    std::_Exit(6);   // the second signal ends the process in its handler
                }
                // Only the pipe knows of the first signal until the loop takes it.
                if (ended) std::_Exit(3);
                if (!QTest::qWaitFor([&ended] { return ended; })) std::_Exit(4);
                if (ending.Received() != c.signal) std::_Exit(5);
                EndBySignal(ending.Received());
            },
            testing::KilledBySignal(c.twice ? SIGTERM : c.signal), "");
        // No ASSERT here: the process of a later case runs the earlier ones' lines too.
        const std::string folder = NotedFolder();
        EXPECT_FALSE(folder.empty());
        EXPECT_TRUE(folder.empty() || !Exists(folder)) << folder << " was left behind";
    }
}

TEST(SignalEndingDeathTest, ASignalIgnoredAtStartStaysIgnored) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::signal(SIGHUP, SIG_IGN);
            bool ended = false;
            const SignalEnding ending([&ended] { ended = true; });
            ::raise(SIGHUP);
            QTest::qWait(50);
            std::_Exit(ended || ending.Received() != 0 ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace korvel::test
