/*
 * Builds the options screen's touch targets from atlas pictures and shows their state by changing
 * those pictures. Each button lays its pieces out around its own origin and leaves one of them,
 * the plate, face or panel, to take the touches. A dark entry or a locked avatar also stops taking
 * touches, while a locked replay only shows its key and sets a flag, so the reaction to its tap is
 * left to whoever handles it.
 */
#include "options/buttons.hpp"

#include "app/G_d.hpp"
#include "kit/fonts.hpp"
#include "kit/juggler.hpp"
#include "kit/pictures.hpp"
#include "kit/text_helpers.hpp"
#include "platform/tween.hpp"

namespace options {

namespace {

constexpr const char* k_menu = "asset_manager_1";
constexpr double k_plate_scale = 0.8;
constexpr double k_icon_scale = 0.5;
constexpr double k_word_scale = 0.5;
constexpr double k_chara_scale = 0.6;
constexpr std::uint32_t k_locked_tint = 0x333333;

// Touches are off on what this returns, so a constructor has to turn them on again for the one
// piece that should be hit.
platform::ImagePtr centred(const std::string& key, double x, double y, double scale) {
    auto image = kit::picture(k_menu, key, true);
    kit::setting(*image, x, y, scale, scale);
    image->set_touchable(false);
    return image;
}

}  // namespace

Option_button::Option_button(const std::string& entry) : entry_(entry) {
    set_name(entry);
    auto plate = centred("long_button", 0, 0, k_plate_scale);
    plate->set_touchable(true);
    add_child(plate);
    const double half = plate->width() / 2;
    const double icon_x = -half + 30;
    if (entry == "twitter") {
        add_child(centred("icon_twitter", icon_x - 8, -10, k_icon_scale * 0.7));
        add_child(centred("icon_facebook", icon_x + 8, 10, k_icon_scale * 0.7));
    } else {
        add_child(centred("icon_" + std::string(entry == "rule_etc" ? "other" : entry), icon_x, 0, k_icon_scale));
    }
    const std::string label = entry == "twitter" ? "w_share" : "w_" + entry;
    auto word = centred(label, 0, 0, k_word_scale);
    // The word is centred in the room beside the icon, and a long one is fitted to it.
    const double room = plate->width() - 66;
    // The measured width already includes k_word_scale, so the ratio shrinks that scale: 268 wide
    // in a room of 134 gives 0.25.
    if (word->width() > room) word->set_scale(k_word_scale * room / word->width());
    word->set_x(-half + 58 + room / 2);
    add_child(word);
}

void Option_button::light_or_dark(bool dark) {
    // cover_ itself is the state, so repeating a call neither stacks a second cover nor removes
    // one twice.
    if (dark && !cover_) {
        cover_ = centred("long_button", 0, 0, k_plate_scale);
        cover_->set_color(platform::Color::rgb(0x000000));
        cover_->set_alpha(0.4);
        add_child(cover_);
    } else if (!dark && cover_) {
        cover_->remove_from_parent(true);
        cover_ = nullptr;
    }
    set_touchable(!dark);
}

Chara_button::Chara_button(int n) : number_(n) {
    set_name("chara_" + std::to_string(n));
    face_ = centred("fa_" + std::to_string(n) + "_circle", 0, 0, k_chara_scale);
    face_->set_touchable(true);
    add_child(face_);
    add_child(centred("taizi", 0, 0, k_chara_scale));
}

bool Chara_button::is_open(int n, const nlohmann::json& win_cpu) {
    if (n == 0) return true;
    // The test for n below 1 comes before the cast, which would turn a negative index into a huge
    // one. With win_cpu [2, 0], avatar 1 is open, 2 is closed by its 0 and 3 by having no entry.
    if (!win_cpu.is_array() || n < 1 || std::size_t(n - 1) >= win_cpu.size()) return false;
    const auto level = int_of(win_cpu[std::size_t(n - 1)]);
    return level && *level > 0;
}

void Chara_button::set_locked(bool locked) {
    locked_ = locked;
    face_->set_color(platform::Color::rgb(locked ? k_locked_tint : 0xFFFFFF));
    set_touchable(!locked);
}

void Chara_button::change(int n) {
    number_ = n;
    auto& clock = kit::juggler();
    // A fade still running on the face is dropped first, so two quick changes do not pull its
    // alpha in different directions.
    clock.remove_tweens(face_.get());
    auto face = face_;
    // The closures hold the face and not the button, so the fade can finish even if the button is
    // gone. number_ has already changed by then.
    clock.tween(face_, 0.2)->fade_to(0).on_complete([face, n] {
        face->set_texture(kit::texture_of(k_menu, "fa_" + std::to_string(n) + "_circle"));
        kit::juggler().tween(face, 0.2)->fade_to(1);
    });
}

Replay_button::Replay_button(const std::string& result) {
    auto panel = centred(replay_picture(result), 0, 0, 0.75);
    panel->set_touchable(true);
    add_child(panel);
    platform::TextFormat format = kit::New_textformat("logo", 12, 2, platform::HAlign::left, 0xFFFFFF);
    format.outline = 1.5;
    format.outline_color = platform::Color::rgb(0x1a1028);
    // Beside the result tab at the panel's left.
    label_ = platform::TextField::make(kit::kit_fonts(), 140, 62, "", format);
    label_->set_position(-42, -31);
    label_->set_touchable(false);
    add_child(label_);
    // Over the result tab's corner, clear of the label.
    key_ = centred("icon_key", -80, -20, 0.3);
    key_->set_visible(false);
    add_child(key_);
}

void Replay_button::set_data(const ReplayEntry& entry, const nlohmann::json& locked_ids) {
    label_->set_text(replay_label(entry, app::S_d::english()));
    id = entry.id;
    local = entry.local;
    set_alpha(local ? 0.5 : 1);
    bool locked = false;
    // Only text entries are compared, since get<std::string> throws on another type. A value that
    // is not a list locks nothing.
    if (locked_ids.is_array())
        for (const auto& v : locked_ids) locked = locked || (v.is_string() && v.get<std::string>() == id);
    locked ? lock() : unlock();
}

void Replay_button::lock() {
    key_->set_visible(true);
    locking = true;
}

void Replay_button::unlock() {
    key_->set_visible(false);
    locking = false;
}

}  // namespace options
