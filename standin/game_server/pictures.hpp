#pragma once
// The news pictures and the share banner, served from the seed folder. A request path names a file only when
// every part is plain (letters, digits, "_", "-", "." inside a name), it ends in ".jpg", and the file it
// resolves to, links followed, lies inside the folder: nothing else on the machine can be read through it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace standin {

inline constexpr std::uintmax_t k_max_picture_bytes = 4 * 1024 * 1024;

// The file a request path ("/news/n1.jpg", already percent-decoded) names inside the folder, or nullopt.
std::optional<std::filesystem::path> picture_file(const std::filesystem::path& folder, std::string_view path);

// The file's bytes, or nullopt when it cannot be read or is too large.
std::optional<std::string> read_picture(const std::filesystem::path& file);

}  // namespace standin
