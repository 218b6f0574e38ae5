/*
 * Gives a test its own folder, named from the caller's name and the process id, for as long as the
 * object lives.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace assetgen_test {

// A fresh folder under the system's temporary folder, removed with the object.
class TempFolder {
public:
    explicit TempFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() /
                ("vexmoor_" + name + "_" + std::to_string(static_cast<long>(::getpid())))) {
        // Clears leftovers; a second object with the same name in one process would empty the
        // first one's folder.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // Takes the filesystem error instead of a throw, which would end the program from a
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace assetgen_test
