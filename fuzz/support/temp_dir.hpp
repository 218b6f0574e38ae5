#pragma once
// A folder of the fuzz process's own, in memory where the machine has /dev/shm (targets that write
// files do it once per input; a disk's fsync would bound them to a few hundred inputs a second).
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace fuzz_support {

inline std::filesystem::path own_dir(const std::string& name) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                                               : std::filesystem::temp_directory_path();
    auto dir = base / ("vexmoor_fuzz_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir, ec);
    return dir;
}

// Empties the folder for the next input.
inline void empty(const std::filesystem::path& dir) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove_all(entry, ec);
}

// A file's bytes ("" when it cannot be read).
inline std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Takes the folder away when the process ends normally (a crash leaves it for the post-mortem).
struct DirGuard {
    std::filesystem::path dir;
    ~DirGuard() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

}  // namespace fuzz_support
