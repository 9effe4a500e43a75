#pragma once
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>

namespace testsupport {

// A fresh folder under the system's temp folder, removed afterwards.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& prefix = "shield-test") {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The test title, operator secret and two currency ids shared by the server and client tests.
inline const char* const kTitle = "T3ST1";
inline const char* const kSecret = "operator-secret-for-tests";
inline const char* const kGold = "a21947b9-da94-5125-a828-cc238fb831d1";
inline const char* const kEnergy = "7c63f30f-ed34-5def-b84b-484490464ca4";

}  // namespace testsupport
