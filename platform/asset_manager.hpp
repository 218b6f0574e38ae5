#pragma once
// Named stores of pictures (from atlases) and sound files, filled once and kept for the run.
#include "platform/picture_cache.hpp"
#include "platform/texture.hpp"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Clock;

// Parses an atlas description (<TextureAtlas imagePath=..><SubTexture name x y width height
// [frameX frameY frameWidth frameHeight]/>) over its picture into named textures. Regions reaching
// past the picture are cut to it; an entry with a number that is not finite, or whose x, y lie
// outside the picture, refuses the whole atlas (false, `out` unchanged, the entry named in `error`).
bool parse_atlas(const std::string& xml_text, const std::shared_ptr<TextureSource>& source,
                 std::map<std::string, TexturePtr>& out, std::string* error = nullptr);

class AssetManager {
public:
    explicit AssetManager(std::string name = "") : name_(std::move(name)) {}
    // A queued load on a clock points back at its manager, so a manager is never copied.
    AssetManager(const AssetManager&) = delete;
    AssetManager& operator=(const AssetManager&) = delete;

    const std::string& name() const { return name_; }
    // Pictures are read through the decoded copies of this cache (null: always decoded from the PNG).
    void set_picture_cache(std::shared_ptr<PictureCache> cache) { cache_ = std::move(cache); }

    // Loads at once: an atlas by its XML path (the picture sits beside it), a lone picture
    // (named by its file stem), or a sound file (named by its file stem).
    bool load_atlas(const std::string& xml_path, std::string* error = nullptr);
    bool load_picture(const std::string& path, std::string* error = nullptr);
    void add_sound(const std::string& path);

    // Queued loading: one item per step, so that a scene can show progress frame by frame.
    void enqueue(const std::string& path);
    std::size_t queued() const { return queue_.size(); }
    // Loads the next queued item; returns false when the queue was empty.
    bool load_next();
    // Loads one item per frame on the clock, reporting the ratio done; 1.0 comes last, once.
    // A manager that goes away first leaves a handler that takes itself off on its next frame.
    void load_queue(Clock& clock, std::function<void(double ratio)> on_progress);

    TexturePtr get_texture(std::string_view name) const;
    bool has_texture(std::string_view name) const { return find_slot(name) != nullptr; }
    // Every texture whose name starts with prefix, in name order.
    std::vector<TexturePtr> get_textures(const std::string& prefix) const;
    std::vector<std::string> get_texture_names(const std::string& prefix) const;
    void add_texture(const std::string& name, TexturePtr texture);
    void remove_texture(const std::string& name);

    std::string sound_path(const std::string& name) const;
    bool has_sound(const std::string& name) const { return sounds_.count(name) != 0; }
    std::vector<std::string> sound_names() const;

    // Failures of queued loads, kept so that the caller can log them.
    const std::vector<std::string>& errors() const { return errors_; }

private:
    std::shared_ptr<TextureSource> load_png(const std::string& path, std::string* error) const;

    std::string name_;
    std::shared_ptr<PictureCache> cache_;
    // In name order for prefix listings, and hashed for the lookups of every picture built (an atlas holds
    // thousands of names, and comparing them along a tree's path was a good share of building a card). The
    // hashed index is one array probed in order, the names kept in it (short ones within the slot), so that a
    // lookup reads one place in memory where a table of nodes read three.
    struct IndexSlot {
        std::uint64_t hash = 0;
        std::string name;
        TexturePtr texture;
        bool used = false;
    };
    const IndexSlot* find_slot(std::string_view name) const;
    void place(const std::string& name, TexturePtr texture);
    void rebuild_index();
    std::map<std::string, TexturePtr> textures_;
    std::vector<IndexSlot> index_;  // a power of two long, at most half full
    std::map<std::string, std::string> sounds_;
    std::deque<std::string> queue_;
    std::size_t queue_total_ = 0;
    std::vector<std::string> errors_;
    // Held weakly by queued loads on a clock: they outlive the manager harmlessly.
    std::shared_ptr<char> life_ = std::make_shared<char>();
};

using AssetManagerPtr = std::shared_ptr<AssetManager>;

}  // namespace platform
