/*
 * Keeps a monster's values and the pictures that show them in step. take_row() loads the values
 * from the card table for both a new monster and a changed one, and show_marks() then turns the
 * marks on or off. After later changes to skills, damage or attack, change_status() redraws the
 * icons and the coloured numbers. The remaining methods copy, convert or animate a piece that
 * already stands.
 */
#include "battle/Monster_sprite.hpp"

#include "battle/B_d.hpp"
#include "battle/motion.hpp"
#include "kit/card_face.hpp"

#include <cmath>
#include <numbers>
#include <string>

namespace battle {

namespace {

std::string art_key(int art) {
    return "monster_" + std::to_string(art);
}

}  // namespace

// take_row() comes first because the marks and numbers below are drawn from the values it sets.
// The backdrop and the frame stay out of image_A.
Monster_sprite::Monster_sprite(int number, int seat) : Field_sprite(seat) {
    take_row(number);
    auto& main = *main_layer();
    main.add_child(board_picture("field_back"));
    taunt_ = board_picture("field_back_taunt");
    taunt_->set_name("taunt");
    main.add_child(taunt_);
    art_ = board_picture(art_key(kit::card_row_values(number).art));
    art_->set_name("monster");
    main.add_child(art_);
    auto frame = board_picture("field_waku");
    frame->set_scale(0.75);
    main.add_child(frame);
    doll_ = board_picture("doll");
    doll_->set_name("doll");
    main.add_child(doll_);
    spawn_mark_ = board_picture("spawn_soul");
    spawn_mark_->set_name("spawn");
    spawn_mark_->set_position(0, 44);
    spawn_mark_->set_scale(0.8);
    main.add_child(spawn_mark_);
    for (const auto& i : {taunt_, art_, doll_, spawn_mark_}) image_A.push_back(i);

    place_numbers();
    attack_text->set_number(attack, "white", false);
    health_text->set_number(health, "white", false);
    show_marks();
}

// Current and default values start equal, which is what makes the numbers white until an effect
// moves one of them.
void Monster_sprite::take_row(int number) {
    const auto row = kit::card_row_values(number);
    card_number = number;
    attack = attack_default = row.attack;
    health = health_default = row.health;
    doll = row.doll;
    skill = row.skill;
    default_skill = row.skill;
    // A doll never counts as a spawn, even when its row has soul 0.
    spawn = !doll && row.soul == 0;
}

void Monster_sprite::show_marks() {
    taunt_->set_visible(has_skill(skill::taunt));
    doll_->set_visible(doll);
    spawn_mark_->set_visible(spawn);
}

std::string Monster_sprite::attack_color() const {
    if (attack > attack_default) return "green";
    if (attack < attack_default) return "blue";
    return "white";
}

// Damage is tested first: a monster raised from health 3 to 5 that has taken 1 damage shows red,
// not green.
std::string Monster_sprite::health_color() const {
    if (damage > 0) return "red";
    if (health < health_default) return "blue";
    if (health > health_default) return "green";
    return "white";
}

void Monster_sprite::change_status() {
    std::vector<int> icons;
    // Shown on the owner's own turn while turn_count is 0, unless the monster has haste.
    if (turn_count == 0 && !has_skill(skill::haste) && B_d::turn_owner() == player) icons.push_back(1);
    if (has_skill(skill::palsy)) icons.push_back(2);
    // The three grades share one icon, so holding two of them still adds a single 3.
    if (has_skill(skill::armor) || has_skill(skill::heavy_armor) || has_skill(skill::super_armor)) icons.push_back(3);
    if (has_skill(skill::illness) || has_skill(skill::heavy_illness) || has_skill(skill::dire_illness))
        icons.push_back(5);
    if (has_skill(skill::camouflage)) icons.push_back(6);
    show_icons(icons);
    attack_text->set_number(attack, attack_color(), true);
    health_text->set_number(remaining(), health_color(), true);
}

// Takes over the source's present state, enchantments and damage included, not a fresh table row.
// The seat and position_number stay this piece's own, and both counters restart.
void Monster_sprite::copy_monster(int seat, int cell) {
    // The cast gives null for an empty place and for a piece that is not a monster, such as the
    // hero.
    auto source = std::dynamic_pointer_cast<Monster_sprite>(B_d::piece_at(seat, cell));
    if (!source || cell > 2) return;
    card_number = source->card_number;
    attack = source->attack;
    attack_default = source->attack_default;
    health = source->health;
    health_default = source->health_default;
    doll = source->doll;
    damage = source->damage;
    skill = source->skill;
    default_skill = source->default_skill;
    enchant_status = source->enchant_status;
    enchant_skill = source->enchant_skill;
    // The art is looked up by card_number, so this must follow its copy above.
    swap_picture(*art_, art_key(kit::card_row_values(card_number).art));
    taunt_->set_visible(has_skill(skill::taunt));
    doll_->set_visible(doll);
    attack_text->set_number(attack, "white", false);
    health_text->set_number(health, "white", false);
    turn_count = 0;
    action_count = 0;
}

// Unlike copy_monster(), this starts from the plain table row: enchantments and damage are
// dropped, so white is the right colour for both numbers.
void Monster_sprite::change_monster(int number) {
    take_row(number);
    enchant_skill.clear();
    enchant_status.clear();
    swap_picture(*art_, art_key(kit::card_row_values(number).art));
    show_marks();
    attack_text->set_number(attack, "white", false);
    health_text->set_number(health, "white", false);
    damage = 0;
    turn_count = 0;
    action_count = 0;
}

// Flips the seat between 0 and 1 and mirrors the cell, so 0 becomes 2, 2 becomes 0 and 1 stays.
// Just the fields change here; the sprite is not moved. With turn_count back at 0, a monster
// without haste gets icon 1 again on its new owner's turn.
void Monster_sprite::change_control() {
    player = 1 - player;
    position_number = 2 - position_number;
    turn_count = 0;
    action_count = 0;
}

// Changes the frame picture alone; the skill list is left to the caller. The frame may have been
// hidden by show_marks(), so it is made visible at alpha 0 before the fade.
void Monster_sprite::tauntize() {
    stop_tweens(taunt_.get());
    taunt_->set_visible(true);
    taunt_->set_alpha(0);
    tween(taunt_, 0.5)->fade_to(1);
}

void Monster_sprite::untauntize() {
    stop_tweens(taunt_.get());
    tween(taunt_, 0.5)->fade_to(0);
}

// Clearing spawn keeps the rule of take_row() that a doll is not a spawn. The doll mark shrinks
// from double size into place while the spawn mark fades.
void Monster_sprite::dollize() {
    doll = true;
    spawn = false;
    stop_tweens(doll_.get());
    doll_->set_visible(true);
    doll_->set_alpha(0);
    doll_->set_scale(2);
    tween(doll_, 0.5, "easeIn")->fade_to(1).scale_to(1);
    tween(spawn_mark_, 0.5)->fade_to(0);
}

// Animation only: dead is not set and the piece is not removed here. shared_from_this() needs the
// piece to be owned by a shared_ptr already, as it does in vanish().
void Monster_sprite::death() {
    tween(shared_from_this(), 0.1)->scale_to(1.5).fade_to(0);
}

void Monster_sprite::vanish() {
    // Gives a half turn either way round: a piece standing at exactly pi turns to 0, one at 0
    // turns to pi.
    const double to = rotation() == std::numbers::pi ? 0 : std::numbers::pi;
    tween(shared_from_this(), 0.4, "easeOut")->animate("rotation", to).animate("scaleX", 0).fade_to(0);
}

}  // namespace battle
