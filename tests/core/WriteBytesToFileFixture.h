#pragma once
// A fresh folder per test for writing files with GBK paths, and the test's own look at
// what lies on the disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/CodePage.h"
#include "core/Services.h"
#include "core/TextOperations.h"
#include "tests/support/FileContents.h"
#include "tests/support/TempFolder.h"

namespace korvel::testing_support {

namespace fs = std::filesystem;

class WriteBytesToFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(folder_.path().empty()); }

    // The GBK path of name inside the folder.
    Text PathOf(const Text& name) const {
        const std::u8string folder = folder_.path().u8string();
        return ConcatText(Utf8ToGbk(std::string(folder.begin(), folder.end())), PathSeparator(), name);
    }
    // The UTF-8 name read as UTF-8 on every platform (a plain string is the ANSI code page
    // on Windows).
    fs::path OnDisk(const std::string& utf8Name) const {
        return folder_.path() / std::u8string(utf8Name.begin(), utf8Name.end());
    }

    static std::string ReadAll(const fs::path& path) { return FileContents(path); }
    static void WriteRaw(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    bool FolderIsEmpty() const { return fs::is_empty(folder_.path()); }

    testing_support::TempFolder folder_;
};

}  // namespace korvel::testing_support
