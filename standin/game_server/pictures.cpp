/*
 * Turns a request path into a file below the picture folder and reads that file whole.
 * picture_file checks the text of the path first, then what it resolves to on disk; read_picture
 * takes the path it returns and refuses a file over the size limit before opening it.
 */
#include "standin/game_server/pictures.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace standin {
namespace {

bool plain_part(std::string_view part) {
    // Refusing a leading dot rules out "." and ".." as well as hidden names.
    if (part.empty() || part.front() == '.' || part.size() > 100) return false;
    for (char c : part) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

std::optional<std::filesystem::path> picture_file(const std::filesystem::path& folder, std::string_view path) {
    if (path.size() < 2 || path.size() > 300 || path.front() != '/') return std::nullopt;
    path.remove_prefix(1);
    if (path.size() <= 4 || path.substr(path.size() - 4) != ".jpg") return std::nullopt;
    std::filesystem::path rel;
    std::size_t start = 0;
    // For "news/n1.jpg" (11 characters) the parts end at 4 and 11, and start = 12 ends the loop. A
    // doubled slash yields an empty part, which plain_part refuses.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (!plain_part(part)) return std::nullopt;
        rel /= std::string(part);
        start = end + 1;
    }
    std::error_code ec;
    const std::filesystem::path root = std::filesystem::canonical(folder, ec);
    if (ec) return std::nullopt;
    const std::filesystem::path file = std::filesystem::canonical(root / rel, ec);
    if (ec || !std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    // A link inside the folder may point anywhere: the resolved file must still be below the root.
    const auto [r, f] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    // The comparison goes by whole path components, so a sibling such as "/data/seed2" does not
    // pass for something below "/data/seed".
    if (r != root.end()) return std::nullopt;
    return file;
}

std::optional<std::string> read_picture(const std::filesystem::path& file) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > k_max_picture_bytes) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that changed length between the size query and the read is refused, not served cut
    // short.
    if (bytes.size() != size) return std::nullopt;
    return bytes;
}

}  // namespace standin
