#pragma once
// The common board piece of heroes and monsters. The pieces are at the same time the board's
// rule data: attack, health, damage, skills, timed changes and counters live here, and the engine,
// the scene and the CPU snapshot read and write them directly. The pieces decide no rule; they
// keep the values, draw them and play short animations.
//
// Children, bottom to top, each registered by name: "main" (the subclass's pictures), "back"
// (number backdrops "attack" and "health", then the two numbers), "effect" (the status icons
// shown), "shield" (the shield picture and the floating number).
#include "battle/Damage_number.hpp"
#include "battle/board_image.hpp"
#include "battle/skill_ids.hpp"
#include "battle/timing_codes.hpp"
#include "kit/Center_number.hpp"
#include "kit/New_Sprite.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace battle {

// A timed change of a monster's attack and health; turns 0 lasts to the end of the current turn,
// lasting grants use 100.
struct StatusChange {
    std::int32_t attack = 0;
    std::int32_t health = 0;
    std::int32_t turns = 0;
    bool operator==(const StatusChange&) const = default;
};

// A timed skill: [skill number, turns left, ...]; an entry may carry more values (the hero's
// one-use cost entry for skill 52 carries the uses left).
using SkillGrant = std::vector<std::int32_t>;

class Field_sprite : public kit::New_Sprite {
public:
    explicit Field_sprite(int seat);
    ~Field_sprite() override;

    int player = 0;
    int attack = 0;
    int attack_default = 0;
    int health = 0;
    int health_default = 0;
    int damage = 0;
    int before_attack = 0;
    int before_health = 0;
    std::shared_ptr<kit::Center_number> attack_text;
    std::shared_ptr<kit::Center_number> health_text;
    Damage_numberPtr damage_text;
    int total_field_number = 0;
    int addchild_number = 0;
    std::vector<std::int32_t> skill;
    std::vector<SkillGrant> enchant_skill;
    std::vector<std::int32_t> default_skill;
    std::vector<StatusChange> enchant_status;

    // What is left of the piece's health (a hero's life).
    int remaining() const { return health - damage; }
    bool has_skill(std::int32_t number) const;

    // The shield burst, when an armour keyword reduced a damage.
    void add_shield();
    virtual void change_status() = 0;

    // Layers and status icons, for the subclasses and for tests.
    const std::shared_ptr<kit::New_Sprite>& main_layer() const { return main_; }
    const std::shared_ptr<kit::New_Sprite>& back_layer() const { return back_; }
    const std::shared_ptr<kit::New_Sprite>& effect_layer() const { return effect_; }
    const std::shared_ptr<kit::New_Sprite>& shield_layer() const { return shield_; }
    const Board_imagePtr& status_icon(int n) const { return status_[std::size_t(n - 1)]; }
    // The icons attached now, left to right (1 to 6).
    std::vector<int> shown_icons() const;

protected:
    // Puts the backdrops and numbers in place: backdrops at 0.3 at (-30, 30) and (30, 30), numbers at 0.6.
    void place_numbers();
    // Attaches the icons in this order, slot k at (-28 + 30 k, -28), each with its effect mark.
    void show_icons(const std::vector<int>& icons);

    Board_imagePtr attack_back_;
    Board_imagePtr health_back_;
    Board_imagePtr shield_picture_;

private:
    std::shared_ptr<kit::New_Sprite> main_, back_, effect_, shield_;
    std::array<Board_imagePtr, 6> status_;
};

using Field_spritePtr = std::shared_ptr<Field_sprite>;

// Whether a skill's timing code (column 2 of the skill table) is that one.
bool skill_timing_is(std::int32_t skill, int timing);

}  // namespace battle
