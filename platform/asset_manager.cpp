/*
 * Turns atlas descriptions, lone pictures and sound paths into entries that are looked up by name.
 * Paths arrive either through direct loads or through a queue that a clock handler drains one item
 * per frame; both ways end in the same load functions. Textures are kept twice, in an ordered map
 * that serves prefix listings and in a hashed array that serves single lookups. Adding and
 * removing update the map first and then the array, because a rebuild of the array copies from the
 * map.
 */
#include "platform/asset_manager.hpp"

#include "platform/clock.hpp"

#include <xxhash.h>
#include <pugixml.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {

namespace fs = std::filesystem;

namespace {
// Only the last extension is dropped: "art/cards.hd.xml" gives "cards.hd". The folder is lost as
// well, so files with the same stem in different folders share one name.
std::string stem_of(const std::string& path) {
    return fs::path(path).stem().string();
}
std::string ext_of(const std::string& path) {
    std::string e = fs::path(path).extension().string();
    // tolower is undefined for negative values, which a plain char above 127 can be, hence the
    // cast.
    for (auto& c : e) c = char(std::tolower(static_cast<unsigned char>(c)));
    return e;
}
// An empty file counts as read and gives an empty string; false means that the file could not be
// opened.
bool read_file(const std::string& path, std::string& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::ostringstream ss;
    ss << f.rdbuf();
    out = ss.str();
    return true;
}
}  // namespace

bool parse_atlas(const std::string& xml_text, const std::shared_ptr<TextureSource>& source,
                 std::map<std::string, TexturePtr>& out, std::string* error) {
    pugi::xml_document doc;
    auto res = doc.load_string(xml_text.c_str());
    if (!res) {
        if (error) *error = std::string("bad atlas description: ") + res.description();
        return false;
    }
    auto root = doc.child("TextureAtlas");
    if (!root) {
        if (error) *error = "bad atlas description: no TextureAtlas element";
        return false;
    }
    // Entries are gathered here first, so that a refusal halfway through leaves the caller's map
    // as it was.
    std::map<std::string, TexturePtr> found;
    for (auto st : root.children("SubTexture")) {
        std::string name = st.attribute("name").as_string();
        // Unnamed entries are passed over before their numbers are looked at, so damage in them
        // does not refuse the atlas.
        if (name.empty()) continue;
        // A number that is not finite, or a corner outside the picture, is damage: cutting it to the
        // picture would hide it, and the hue filter turns pixels by these numbers.
        std::string bad;
        // Reads one attribute and remembers only the first bad one. A missing attribute reads as
        // 0, which is finite and passes.
        const auto number = [&](const char* attribute) {
            const double v = st.attribute(attribute).as_double();
            if (bad.empty() && !std::isfinite(v))
                bad = std::string(attribute) + " is " + st.attribute(attribute).value();
            return v;
        };
        Rect region{number("x"), number("y"), number("width"), number("height")};
        std::optional<Rect> frame;
        // The presence of frameWidth alone decides whether there is a frame. Its numbers must be
        // finite, but they are not held to the picture's bounds.
        if (st.attribute("frameWidth"))
            frame = Rect{number("frameX"), number("frameY"), number("frameWidth"), number("frameHeight")};
        if (bad.empty() &&
            !(region.x >= 0 && region.x <= source->width() && region.y >= 0 && region.y <= source->height()))
            bad = std::string("x, y ") + st.attribute("x").value() + ", " + st.attribute("y").value() +
                  " lie outside the " + std::to_string(source->width()) + "x" + std::to_string(source->height()) +
                  " picture";
        if (!bad.empty()) {
            if (error) *error = "bad atlas description: SubTexture \"" + name + "\": " + bad;
            return false;
        }
        // Regions that reach outside the picture are cut to it rather than sampling garbage.
        region.width = std::max(0.0, std::min(region.width, source->width() - region.x));
        // In a picture 256 high, y 200 with height 100 is cut to 56. A negative height, or a y on
        // the bottom edge, gives 0.
        region.height = std::max(0.0, std::min(region.height, source->height() - region.y));
        // When a name occurs twice in one atlas, the later entry wins.
        found[name] = std::make_shared<Texture>(source, region, frame);
    }
    // All or nothing: one damaged entry refuses the atlas, as a malformed file does.
    for (auto& [name, texture] : found) out[name] = std::move(texture);
    return true;
}

bool AssetManager::load_atlas(const std::string& xml_path, std::string* error) {
    std::string xml;
    if (!read_file(xml_path, xml)) {
        if (error) *error = "cannot read atlas " + xml_path;
        return false;
    }
    pugi::xml_document doc;
    if (!doc.load_string(xml.c_str())) {
        if (error) *error = "bad atlas description " + xml_path;
        return false;
    }
    std::string image = doc.child("TextureAtlas").attribute("imagePath").as_string();
    if (image.empty()) image = stem_of(xml_path) + ".png";
    // The picture must stay inside the atlas folder.
    if (fs::path(image).is_absolute() || image.find("..") != std::string::npos) {
        if (error) *error = "atlas " + xml_path + " names a picture outside its folder";
        return false;
    }
    auto source = load_png((fs::path(xml_path).parent_path() / image).string(), error);
    if (!source) return false;
    std::map<std::string, TexturePtr> found;
    // Nothing is registered until the whole description has parsed, so a refused atlas adds no
    // textures.
    if (!parse_atlas(xml, source, found, error)) return false;
    for (auto& [k, v] : found) add_texture(k, v);
    // The whole sheet is reachable by the atlas name too.
    if (const std::string whole = stem_of(xml_path) + "_atlas"; !has_texture(whole))
        add_texture(whole, Texture::from_source(source));
    return true;
}

std::shared_ptr<TextureSource> AssetManager::load_png(const std::string& path, std::string* error) const {
    return cache_ ? cache_->load(path, error) : TextureSource::load_png(path, error);
}

bool AssetManager::load_picture(const std::string& path, std::string* error) {
    auto source = load_png(path, error);
    if (!source) return false;
    add_texture(stem_of(path), Texture::from_source(source));
    return true;
}

void AssetManager::add_sound(const std::string& path) {
    sounds_[stem_of(path)] = path;
}

void AssetManager::enqueue(const std::string& path) {
    queue_.push_back(path);
    ++queue_total_;
}

// The result tells whether an item was taken, not whether it loaded: a failure still returns true
// and leaves its reason in errors_.
bool AssetManager::load_next() {
    if (queue_.empty()) return false;
    std::string path = queue_.front();
    // Taken off before loading, so a failing item is not tried again and cannot hold up the queue.
    queue_.pop_front();
    std::string e = ext_of(path), err;
    bool ok = true;
    if (e == ".xml")
        ok = load_atlas(path, &err);
    else if (e == ".png")
        ok = load_picture(path, &err);
    else if (e == ".mp3" || e == ".ogg" || e == ".wav")
        add_sound(path);
    else {
        ok = false;
        err = "unknown asset kind: " + path;
    }
    if (!ok) errors_.push_back(err);
    return true;
}

void AssetManager::load_queue(Clock& clock, std::function<void(double)> on_progress) {
    // The handler needs its own id to take itself off, but the id exists only once it has been
    // added; the shared box is filled in afterwards, before a later frame runs it.
    auto handler = std::make_shared<FrameHandlerId>();
    std::weak_ptr<char> life = life_;
    *handler = clock.add_frame_handler([this, life, &clock, handler, on_progress]() {
        // Must come before any use of a member, since the captured manager may already be gone.
        if (life.expired()) {
            clock.remove_frame_handler(*handler);
            return;
        }
        load_next();
        std::size_t total = queue_total_ ? queue_total_ : 1;
        // With 4 items queued, the first frame leaves 3 and reports 0.25. The last item takes the
        // branch below and reports 1.0, as does a load started on an empty queue.
        double ratio = double(total - queue_.size()) / double(total);
        if (queue_.empty()) {
            clock.remove_frame_handler(*handler);
            // The handler and the total are settled before the last report, so that the callback
            // can enqueue more and start a new load.
            queue_total_ = 0;
            if (on_progress) on_progress(1.0);
        } else if (on_progress) {
            on_progress(ratio);
        }
    });
}

namespace {

std::uint64_t name_hash(std::string_view name) {
    return XXH3_64bits(name.data(), name.size());
}

}  // namespace

// The pointer holds only until the index is next rebuilt, which adding or removing a texture can
// cause.
const AssetManager::IndexSlot* AssetManager::find_slot(std::string_view name) const {
    if (index_.empty()) return nullptr;
    const std::uint64_t hash = name_hash(name);
    // The length is a power of two, so the mask does the work of a remainder: with 64 slots, hash
    // 130 starts at slot 2, and a probe past slot 63 wraps to 0.
    const std::size_t mask = index_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const IndexSlot& slot = index_[i];
        // A free slot ends the search, and as the index is at most half full, one is always
        // reached.
        if (!slot.used) return nullptr;
        if (slot.hash == hash && slot.name == name) return &slot;
    }
}

// Needs an index that is not empty and has a free slot; add_texture and rebuild_index see to that
// before calling.
void AssetManager::place(const std::string& name, TexturePtr texture) {
    const std::uint64_t hash = name_hash(name);
    const std::size_t mask = index_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        IndexSlot& slot = index_[i];
        if (!slot.used) {
            slot = {hash, name, std::move(texture), true};
            return;
        }
        // A known name has its texture replaced in its own slot, so a name never takes up two.
        if (slot.hash == hash && slot.name == name) {
            slot.texture = std::move(texture);
            return;
        }
    }
}

void AssetManager::rebuild_index() {
    // Doubles from 64 until at least half the slots are free: 32 textures fit in 64, 33 need 128.
    std::size_t size = 64;
    while (size < textures_.size() * 2) size *= 2;
    index_.assign(size, IndexSlot{});
    for (const auto& [name, texture] : textures_) place(name, texture);
}

TexturePtr AssetManager::get_texture(std::string_view name) const {
    const IndexSlot* slot = find_slot(name);
    return slot ? slot->texture : nullptr;
}

void AssetManager::add_texture(const std::string& name, TexturePtr texture) {
    textures_[name] = texture;
    // The map already counts the new texture here, so a rebuild places it too. The first texture
    // also comes this way, as the index starts out empty.
    if (textures_.size() * 2 > index_.size())
        rebuild_index();
    else
        place(name, std::move(texture));
}

// Rare (a runtime picture replaced): the index is laid again rather than closed up around the gap.
void AssetManager::remove_texture(const std::string& name) {
    // Merely emptying the slot would end find_slot's probe too early for names placed beyond it.
    if (textures_.erase(name) > 0) rebuild_index();
}

std::vector<TexturePtr> AssetManager::get_textures(const std::string& prefix) const {
    std::vector<TexturePtr> out;
    // Names sharing a prefix stand together in the ordered map, so the walk stops at the first
    // that differs. An empty prefix lists everything.
    for (auto it = textures_.lower_bound(prefix); it != textures_.end() && it->first.starts_with(prefix); ++it)
        out.push_back(it->second);
    return out;
}

std::vector<std::string> AssetManager::get_texture_names(const std::string& prefix) const {
    std::vector<std::string> out;
    for (auto it = textures_.lower_bound(prefix); it != textures_.end() && it->first.starts_with(prefix); ++it)
        out.push_back(it->first);
    return out;
}

// An unknown name gives an empty string.
std::string AssetManager::sound_path(const std::string& name) const {
    auto it = sounds_.find(name);
    return it == sounds_.end() ? std::string() : it->second;
}

std::vector<std::string> AssetManager::sound_names() const {
    std::vector<std::string> out;
    for (auto& [k, v] : sounds_) out.push_back(k);
    return out;
}

}  // namespace platform
