/*
 * Builds the picture tree that heroes and monsters share and keeps it for the life of the piece.
 * The constructor makes each picture once, and later calls only move, fade, attach or detach them.
 * The six status icons start detached: show_icons hangs the wanted ones on the effect layer, and
 * shown_icons reads the answer back from that layer's children, so no separate list has to be kept
 * in step.
 */
#include "battle/Field_sprite.hpp"

#include "app/S_d.hpp"
#include "battle/motion.hpp"

#include <algorithm>
#include <string>

namespace battle {

namespace {

// Call order is stacking order, since each new layer is added above the earlier ones.
std::shared_ptr<kit::New_Sprite> layer(kit::New_Sprite& owner, const char* name) {
    auto s = std::make_shared<kit::New_Sprite>();
    s->set_name(name);
    owner.add_child(s);
    owner.sprite_A.push_back(s);
    return s;
}

}  // namespace

// A number outside the skill table matches no timing, so callers may pass one unchecked.
bool skill_timing_is(std::int32_t skill, int timing) {
    const auto& table = app::S_d::skill_data();
    if (skill < 0 || std::size_t(skill) >= table.size()) return false;
    return table[std::size_t(skill)].i(2) == timing;
}

Field_sprite::Field_sprite(int seat) : player(seat) {
    main_ = layer(*this, "main");
    back_ = layer(*this, "back");
    effect_ = layer(*this, "effect");
    shield_ = layer(*this, "shield");

    attack_back_ = board_picture("back_attack");
    attack_back_->set_name("attack");
    attack_back_->set_color(platform::Color::rgb(0x666666));
    health_back_ = board_picture("back_health");
    health_back_->set_name("health");
    health_back_->set_color(platform::Color::rgb(0x666666));
    back_->add_child(attack_back_);
    back_->add_child(health_back_);
    image_A.push_back(attack_back_);
    image_A.push_back(health_back_);
    attack_text = std::make_shared<kit::Center_number>(3, std::string(k_board_atlas));
    health_text = std::make_shared<kit::Center_number>(30, std::string(k_board_atlas));
    back_->add_child(attack_text);
    back_->add_child(health_text);

    shield_picture_ = board_picture("shield");
    shield_picture_->set_name("shield");
    shield_picture_->set_alpha(0);
    shield_picture_->set_touchable(false);
    shield_->add_child(shield_picture_);
    image_A.push_back(shield_picture_);
    damage_text = std::make_shared<Damage_number>();
    shield_->add_child(damage_text);

    for (int n = 1; n <= 6; ++n) {
        auto icon = board_picture("status_" + std::to_string(n));
        icon->set_name("status_" + std::to_string(n));
        status_[std::size_t(n - 1)] = icon;
        image_A.push_back(icon);
    }
}

Field_sprite::~Field_sprite() = default;

bool Field_sprite::has_skill(std::int32_t number) const {
    return std::find(skill.begin(), skill.end(), number) != skill.end();
}

// Stopping the running tween first lets a second burst within 0.4 s start again at full alpha,
// instead of being faded out by the first. The picture stays attached at alpha 0 between bursts.
void Field_sprite::add_shield() {
    stop_tweens(shield_picture_.get());
    shield_picture_->set_alpha(1);
    shield_picture_->set_scale(0.5);
    tween(shield_picture_, 0.4)->scale_to(0.8).fade_to(0);
}

std::vector<int> Field_sprite::shown_icons() const {
    std::vector<int> shown;
    for (const auto& child : effect_->children())
        for (int n = 1; n <= 6; ++n)
            if (child == status_[std::size_t(n - 1)]) shown.push_back(n);
    return shown;
}

// The constructor does not call this, so a subclass has to.
void Field_sprite::place_numbers() {
    attack_back_->set_scale(0.3);
    attack_back_->set_position(-30, 30);
    health_back_->set_scale(0.3);
    health_back_->set_position(30, 30);
    attack_text->set_scale(0.6);
    attack_text->set_position(-30, 30);
    health_text->set_scale(0.6);
    health_text->set_position(30, 30);
}

void Field_sprite::show_icons(const std::vector<int>& icons) {
    // Everything is detached first because the loop below takes an icon with a parent for a
    // duplicate; one left from the last call would be skipped.
    for (auto& icon : status_) {
        icon->remove_from_parent();
        icon->effect = false;
    }
    int k = 0;
    for (int n : icons) {
        // Numbers must be 1 to 6, as n - 1 indexes the array directly.
        auto& icon = status_[std::size_t(n - 1)];
        // A repeat uses up no slot: {2, 2, 5} puts icon 2 at x -28 and icon 5 at x 2.
        if (icon->parent()) continue;  // one slot per icon
        icon->set_position(-28 + 30 * k, -28);
        icon->effect = true;
        effect_->add_child(icon);
        ++k;
    }
}

}  // namespace battle
