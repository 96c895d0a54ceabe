#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when
// the test ends. Its path is UTF-8, as the file system names it.
#include <filesystem>
#include <random>
#include <string>

namespace korvel::testing_support {

class TempFolder {
public:
    // Made with the standard library alone, so that the same folder serves the Windows
    // test programs: a random name that no other folder has yet, then only its owner's
    // rights (which Windows maps to its own rules).
    TempFolder() {
        std::random_device random;
        std::error_code error;
        const std::filesystem::path parent = std::filesystem::temp_directory_path(error);
        for (int attempt = 0; attempt < 16 && !error; ++attempt) {
            const std::filesystem::path candidate = parent / ("korvel-test-" + std::to_string(random()));
            if (std::filesystem::create_directory(candidate, error)) {
                std::filesystem::permissions(candidate, std::filesystem::perms::owner_all, error);
                path_ = candidate;
                return;
            }
        }
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace korvel::testing_support
