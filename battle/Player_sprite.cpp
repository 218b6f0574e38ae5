/*
 * Shows a seat's hero: a face, a second face laid over it, and the life and attack numbers.
 * change_status() compares the present values with before_health and before_attack, redraws the
 * numbers when one differs and flashes the second face when life fell. end_face() uses that same
 * second face for the result, so both methods stop its running tweens first.
 */
#include "battle/Player_sprite.hpp"

#include "app/S_d.hpp"
#include "battle/B_d.hpp"
#include "battle/motion.hpp"

#include <string>

namespace battle {

namespace {

// The kinds used here are 0 for the usual face, 2 for the changed face and 1 for the winner's;
// character 5 hurt gives "fa_5_2".
std::string face_key(int character, int kind) {
    return "fa_" + std::to_string(character) + "_" + std::to_string(kind);
}

}  // namespace

Player_sprite::Player_sprite(int character, int life, int seat) : Field_sprite(seat), face_number(character) {
    health = life;
    auto& main = *main_layer();
    auto frame = board_picture("icon_waku");
    main.add_child(frame);
    face_ = board_picture(face_key(character, 0));
    face_->set_scale(0.5);
    main.add_child(face_);
    changed_face_ = board_picture(face_key(character, 2));
    changed_face_->set_scale(0.5);
    changed_face_->set_alpha(0);
    // Placed by its top-left corner, shifted by the face table's offsets for this character.
    changed_face_->set_pivot(0, 0);
    const auto& faces = app::S_d::face_data();
    int x0 = 0, y0 = 0;
    if (character >= 0 && std::size_t(character) < faces.size()) {
        x0 = faces[std::size_t(character)].i(0);
        y0 = faces[std::size_t(character)].i(1);
    }
    // The offsets are halved to match the picture's 0.5 scale: offsets 20 and 30 place the corner
    // at -33 and -28.
    changed_face_->set_position(x0 / 2.0 - 43, y0 / 2.0 - 43);
    main.add_child(changed_face_);
    image_A.push_back(face_);
    image_A.push_back(changed_face_);

    place_numbers();
    // The starting number comes from the battle state, and change_status() measures its first
    // change against it.
    before_health = B_d::player_life(seat);
    before_attack = 0;
    health_text->set_number(before_health, "white", false);
    attack_text->set_number(0, "white", false);
    attack_text->set_visible(false);
    attack_back_->set_visible(false);
}

void Player_sprite::change_status() {
    std::vector<int> icons;
    if (has_skill(skill::palsy)) icons.push_back(2);
    if (has_skill(skill::armor) || has_skill(skill::heavy_armor) || has_skill(skill::super_armor)) icons.push_back(3);
    const bool skill_384 = has_skill(skill::enter_plus_two_two);
    if (skill_384) icons.push_back(4);
    if (has_skill(skill::illness) || has_skill(skill::heavy_illness) || has_skill(skill::dire_illness))
        icons.push_back(5);
    if (has_skill(skill::camouflage)) icons.push_back(6);
    // Icon 4 has two sources, and this one is skipped when the first has already added it. The
    // break keeps several blessings from adding it again.
    if (!skill_384) {
        for (auto s : skill)
            if (skill_timing_is(s, timing::blessing)) {
                icons.push_back(4);
                break;
            }
    }
    show_icons(icons);

    const int life = remaining();
    // Icons are refreshed on every call, but the numbers are left alone unless life or attack
    // changed.
    if (life == before_health && attack == before_attack) return;
    // Must run before before_health is updated below. Healing does not show the changed face.
    if (life < before_health) damage_face();
    health_text->set_number(life, "white", true);
    attack_text->set_number(attack, "white", true);
    const bool armed = attack > 0;
    attack_text->set_visible(armed);
    attack_back_->set_visible(armed);
    before_health = life;
    before_attack = attack;
}

void Player_sprite::damage_face() {
    // A second hit restarts the full wait; otherwise the first hit's fade-out would cut it short.
    stop_tweens(changed_face_.get());
    tween(changed_face_, 0.01)->fade_to(1);
    tween(changed_face_, 0.2)->fade_to(0).delay(1);
}

void Player_sprite::end_face(bool win) {
    // A fade-out still waiting from damage_face() would hide the final face.
    stop_tweens(changed_face_.get());
    changed_face_->set_alpha(1);
    auto self = shared_from_this();
    if (win) {
        swap_picture(*changed_face_, face_key(face_number, 1));
        // The face keeps its corner placing.
        changed_face_->set_pivot(0, 0);
        legs(self, 0.4, 100, "easeOut")->animate("y", y() - 10).scale_to(1.05);
    } else {
        // The loser keeps the picture already in changed_face_, the one shown on damage.
        legs(self, 1, 100, "easeOut")->animate("scaleX", 1.05).animate("scaleY", 0.95);
    }
}

}  // namespace battle
