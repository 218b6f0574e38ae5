#pragma once
// Decoded copies of the game's PNG pictures, kept in a folder of the user's data after the first start, so
// that later starts read pixels instead of inflating them (the atlases decode to about 100 MB, most of a
// start's time). A copy is used only when it was made from the very bytes of the PNG it stands for (its
// header holds their hash) and its pixels still hash as when it was written; anything else (another PNG,
// a copy cut short, flipped bits, a foreign file) is decoded from the PNG again and the copy rewritten.
// A copy that cannot be written costs nothing but the next start's speed.
#include "platform/texture.hpp"

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

class PictureCache {
public:
    explicit PictureCache(std::filesystem::path folder);

    // The picture of the PNG file at path; null and the reason when the PNG itself cannot be read.
    std::shared_ptr<TextureSource> load(const std::string& png_path, std::string* error = nullptr);

    // Where the decoded copy of that PNG lives.
    std::filesystem::path copy_path(const std::string& png_path) const;
    const std::filesystem::path& folder() const { return folder_; }

    // Pictures read from their copies, and pictures decoded (with why the copy was not used).
    int hits() const { return hits_; }
    int decoded() const { return decoded_; }
    const std::string& last_miss() const { return last_miss_; }

private:
    std::filesystem::path folder_;
    int hits_ = 0;
    int decoded_ = 0;
    std::string last_miss_;
};

}  // namespace platform
