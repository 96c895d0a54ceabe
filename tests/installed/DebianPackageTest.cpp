// The Debian package as apt gets it: made by CPack from this build folder into a fresh
// folder and unpacked there with dpkg-deb (no root, no container): the program beside its
// encoder, the launcher, the menu entry, the icons, the dependencies it declares, and the
// unpacked program started through its launcher.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/installed/InstallLock.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/TempFolder.h"

namespace korvel::test {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using testing_support::ChildResult;
using testing_support::RunChild;

constexpr auto kPackaging = 180s;
constexpr auto kQuick = 60s;

// Strips only blanks and newlines from both ends, so tabs stay; an empty or all-blank text gives
// an empty string, and " libcurl4 (>= 7.0)\n" gives "libcurl4 (>= 7.0)".
std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \n") - first + 1);
}

// Every file and link under root, relative to it; a link with " -> " and its target.
std::set<std::string> EntriesUnder(const fs::path& root) {
    // A set keeps the entries sorted and free of duplicates, so the tests can compare the whole
    // listing with one equality.
    std::set<std::string> entries;
    // The iterator does not follow symbolic links, so a link to a folder is listed once with its
    // target and not walked into.
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string relative = entry.path().lexically_relative(root).string();
        if (entry.is_symlink()) {
            // The target is read as it is stored, so a relative link keeps its relative text, such
            // as "../libexec/korvel-qr/korvel-qr".
            entries.insert(relative + " -> " + fs::read_symlink(entry.path()).string());
        } else if (!entry.is_directory()) {
            // Folders are left out, so the listing holds only files and links, and an empty folder
            // in the package adds nothing.
            entries.insert(relative);
        }
    }
    return entries;
}

// The package names of a Depends field, without their versions.
std::set<std::string> PackageNames(const std::string& depends) {
    std::set<std::string> names;
    // Splits at commas and keeps each item's text up to its first blank: "libc6 (>= 2.34),
    // libcurl4" gives {"libc6", "libcurl4"}, and an alternative "a | b" keeps only "a"; an empty
    // field gives an empty set.
    std::istringstream list(depends);
    for (std::string item; std::getline(list, item, ',');) {
        const std::string name = Trimmed(item);
        names.insert(name.substr(0, name.find(' ')));
    }
    return names;
}

std::vector<std::string> LinesOf(const fs::path& file) {
    // A file that cannot be opened reads as no lines, so the line checks that follow fail instead
    // of throwing.
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Each test gets its own temporary folder, a package built into root_/out and that package's files
// extracted into root_/unpacked; SetUp must build before it extracts, because package_ is only set
// by MakePackage.
class DebianPackageTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder_.path().empty());
        root_ = folder_.path();
        ASSERT_NO_FATAL_FAILURE(MakePackage());
        // dpkg-deb -x writes out only the package's files and runs none of its scripts, so no root
        // is needed.
        const ChildResult unpacked = Run("dpkg-deb", {"-x", package_.string(), (root_ / "unpacked").string()});
        ASSERT_TRUE(unpacked.EndedWith(0)) << unpacked.errors;
        unpacked_ = root_ / "unpacked";
    }

    // Each helper call is bounded by kQuick and yields the child's output, errors and exit code.
    static ChildResult Run(const fs::path& program, const std::vector<std::string>& arguments) {
        return RunChild({.program = program, .arguments = arguments, .timeLimit = kQuick});
    }

    // What make package does, into a folder of the test's own.
    void MakePackage() {
        // The lock lives until MakePackage returns, so CPack's writes into the build folder never
        // overlap another test's install; taking the lock and the CPack run may each use up to
        // kPackaging.
        InstallLock lock(KORVEL_BUILD_DIR);
        ASSERT_TRUE(lock.Take(kPackaging)) << "another install of the build folder did not end";
        const fs::path out = root_ / "out";
        // -B sends the package into the test's own folder, and --config reads the packaging
        // settings that the build folder's configure step wrote.
        const ChildResult made =
            RunChild({.program = KORVEL_CPACK_COMMAND,
                      .arguments = {"-G", "DEB", "-B", out.string(), "--config",
                                    (fs::path(KORVEL_BUILD_DIR) / "CPackConfig.cmake").string()},
                      .timeLimit = kPackaging});
        ASSERT_TRUE(made.EndedWith(0)) << made.output << made.errors;
        // If several .deb files appear, the last one the iteration reaches is kept.
        for (const auto& entry : fs::directory_iterator(out)) {
            if (entry.path().extension() == ".deb") package_ = entry.path();
        }
        // A failed assertion only leaves this helper, and the ASSERT_NO_FATAL_FAILURE in SetUp
        // then stops the test.
        ASSERT_FALSE(package_.empty()) << made.output;
    }

    std::string Field(const std::string& name) const {
        // dpkg-deb -f prints the named control field; EXPECT rather than ASSERT lets the trimmed,
        // possibly empty, output still reach the caller's comparison, which then reports the
        // value.
        const ChildResult field = Run("dpkg-deb", {"-f", package_.string(), name});
        EXPECT_TRUE(field.EndedWith(0)) << field.errors;
        return Trimmed(field.output);
    }

    testing_support::TempFolder folder_;
    fs::path root_;
    fs::path package_;
    fs::path unpacked_;
};

TEST_F(DebianPackageTest, HoldsTheProgramBesideItsEncoderTheLauncherTheMenuEntryAndTheIcons) {
    // Links appear with their stored targets, and the set must match exactly, so an extra or
    // missing file fails too.
    const std::set<std::string> expected = {
        "usr/bin/korvel-qr -> ../libexec/korvel-qr/korvel-qr",
        "usr/libexec/korvel-qr/korvel-qr",
        "usr/libexec/korvel-qr/libQRCodeWin32.so",
        "usr/share/applications/korvel-qr.desktop",
        "usr/share/icons/hicolor/16x16/apps/korvel-qr.png",
        "usr/share/icons/hicolor/32x32/apps/korvel-qr.png",
        "usr/share/icons/hicolor/48x48/apps/korvel-qr.png",
    };
    EXPECT_EQ(EntriesUnder(unpacked_), expected);
    const fs::perms program = fs::status(unpacked_ / "usr/libexec/korvel-qr/korvel-qr").permissions();
    // The program must be executable by any user, not only by the owner.
    EXPECT_NE(program & fs::perms::others_exec, fs::perms::none);

    // The menu starts the launcher, where apt puts it.
    const std::vector<std::string> entry = LinesOf(unpacked_ / "usr/share/applications/korvel-qr.desktop");
    for (const char* line : {"[Desktop Entry]", "Type=Application", "Exec=/usr/bin/korvel-qr", "Icon=korvel-qr",
                             "Name[zh_CN]=【Korvel】二维码生成器"}) {
        // Each expected line must occur whole, as a line of its own.
        EXPECT_NE(std::find(entry.begin(), entry.end(), line), entry.end()) << line;
    }
}

TEST_F(DebianPackageTest, DeclaresTheLibrariesTheFontAndTheTranslationsItNeeds) {
    // rfind with position 0 tests for a prefix.
    EXPECT_EQ(package_.filename().string().rfind("korvel-qr_", 0), 0u) << package_;
    EXPECT_EQ(Field("Package"), "korvel-qr");
    // The package must be built for the machine's own dpkg architecture.
    EXPECT_EQ(Field("Architecture"), Trimmed(Run("dpkg", {"--print-architecture"}).output));
    const std::set<std::string> depends = PackageNames(Field("Depends"));
    const std::string listed = Field("Depends");
    for (const char* needed : {"libqt6widgets6", "libqt6gui6", "libqt6core6", "qt6-qpa-plugins", "libcurl4",
                               "fonts-wqy-microhei", "qt6-translations-l10n"}) {
        EXPECT_TRUE(depends.contains(needed)) << needed << " not in " << listed;
    }
    // The encoder builds its QR Code symbols itself.
    EXPECT_FALSE(depends.contains("libqrencode4")) << listed;
    // ICU's package carries its version in its name.
    EXPECT_TRUE(std::any_of(depends.begin(), depends.end(),
                            [](const std::string& name) { return name.rfind("libicu", 0) == 0; }))
        << listed;
}

TEST_F(DebianPackageTest, ItsLauncherStartsTheUnpackedProgram) {
    fs::create_directories(root_ / "home");
    const fs::path shot = root_ / "window.png";
    // The program saves a picture of its window once it shows, and ends.
    const ChildResult ran = RunChild({.program = unpacked_ / "usr/bin/korvel-qr",
                                      .environment = {{"QT_QPA_PLATFORM", "offscreen"},
                                                      {"KORVEL_SCREENSHOT", shot.string()},
                                                      {"LD_LIBRARY_PATH", std::nullopt},
                                                      {"HOME", (root_ / "home").string()},
                                                      {"XDG_CONFIG_HOME", std::nullopt}},
                                      .timeLimit = kQuick});
    EXPECT_TRUE(ran.EndedWith(0)) << ran.exitCode << ": " << ran.errors;
    EXPECT_TRUE(fs::is_regular_file(shot)) << ran.errors;
}

}  // namespace
}  // namespace korvel::test
