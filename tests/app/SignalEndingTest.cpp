// A signal that asks the program to end (SIGTERM, SIGHUP, SIGINT): the picture folders go,
// with their files, of every thread that made pictures and is still running, and the process
// ends by that signal. Each case runs in a fresh process of its own, whose folders this one
// finds through a note.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <QTest>

#include "app/qt/SignalEnding.h"
#include "core/CodePage.h"
#include "qr/TemporaryImagePath.h"

namespace korvel::test {
namespace {

std::string NoteOf(pid_t testProcess) { return "/tmp/korvel-signal-note-" + std::to_string(testProcess); }

// Makes the picture folders of two threads, each with its picture file, as an export leaves
// them between two codes: the helper stays at work until the process ends. Names both
// folders in the note for the test process, one a line.
void MakePictureFolders() {
    std::string files[2];
    files[0] = GbkToUtf8(TemporaryImagePath());
    std::atomic<bool> made = false;
    std::thread([&files, &made] {
        files[1] = GbkToUtf8(TemporaryImagePath());
        made = true;
        for (;;) ::pause();
    }).detach();
    while (!made) std::this_thread::yield();
    std::ofstream note(NoteOf(::getppid()));
    for (const std::string& file : files) {
        std::ofstream(file) << "BM";
        note << file.substr(0, file.rfind('/')) << '\n';
    }
}

// The folders the last case's process named; the note is gone afterwards.
std::vector<std::string> NotedFolders() {
    const std::string note = NoteOf(::getpid());
    std::vector<std::string> folders;
    std::ifstream lines(note);
    for (std::string folder; std::getline(lines, folder);) folders.push_back(folder);
    ::unlink(note.c_str());
    return folders;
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
                MakePictureFolders();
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
        const std::vector<std::string> folders = NotedFolders();
        EXPECT_EQ(folders.size(), 2u);
        for (const std::string& folder : folders) EXPECT_FALSE(Exists(folder)) << folder << " was left behind";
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
