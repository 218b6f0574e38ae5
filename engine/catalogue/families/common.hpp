#pragma once
// What the families and the range files share: the kinds of parameter a family takes (a condition,
// a place, a set of places, an amount, a seat, read when the step runs), the common conditions and
// places, the board lists, the ways a step shows one effect over several places, and the shape most
// targeted abilities take: choose, show, apply. The families themselves are filed by what they do:
// damage.hpp, buffs.hpp, keywords.hpp, board.hpp and cards.hpp.
#include "engine/catalogue/row.hpp"

#include "battle/B_d.hpp"

#include <array>
#include <functional>
#include <string_view>
#include <vector>

namespace engine::catalogue {

// A condition tested at step 0: false ends the ability without any effect.
using Test = std::function<bool(const Step&)>;
// A place [seat, place] that a step acts on, read when the step runs.
using PlaceOf = std::function<std::array<int, 2>(const Step&)>;
using PlacesOf = std::function<PlaceList(const Step&)>;
using AmountOf = std::function<int(const Step&)>;
using SeatOf = std::function<int(const Step&)>;
// What a step shows on a monster, chosen by the monster.
using ShownOf = std::function<std::string_view(const battle::Monster_sprite&)>;

// ---------------------------------------------------------------- conditions

// A condition tested before the family's own step 0 (false ends the ability, showing nothing).
Run when(Test condition, Run run);

bool facing_occupied(const Step& s);
bool own_player_damaged(const Step& s);
bool self_damaged(const Step& s);
// Own or granted (default_skill or enchant_skill), as check_skill tests it.
bool holds(const battle::Monster_sprite& m, int skill);

// ---------------------------------------------------------------- places and lists

std::array<int, 2> own_place(const Step& s);
std::array<int, 2> own_player_place(const Step& s);
std::array<int, 2> second_place(const Step& s);
std::array<int, 2> facing_place(const Step& s);
std::array<int, 2> other_player_place(const Step& s);

// The empty cells of a seat, 0 to 2.
std::vector<int> empty_cells(int seat);
// The occupied cells of a seat, ascending, but the one given (-1 for none).
std::vector<int> occupied_cells(int seat, int but = -1);
// Every monster passing the test, seat 0 cells 0-2 then seat 1 (the board order of these abilities,
// whoever is on turn).
using MonsterTest = std::function<bool(int seat, int cell, const battle::Monster_sprite& m)>;
PlaceList board_monsters(const MonsterTest& ok);
// Every monster but its own piece.
PlaceList others(const Step& s);
// One place of a listing class (its effect_array order) drawn at random into args 2-3; false,
// without a draw, when the list is empty.
bool draw_target(const Step& s, Target listing_class);

// ---------------------------------------------------------------- showing

// The effect on each place, the first with the continuation (none: the step ends at once).
void show_each(const Step& s, std::string_view effect, const PlaceList& places);

std::string_view shown_buff(const battle::Monster_sprite&);
std::string_view shown_debuff(const battle::Monster_sprite&);

// ---------------------------------------------------------------- choose, show, apply

// Steps 0 and 1 the target choice of the class (none ends the ability, one skips the question);
// step 2 the effect on the target, with step 3 queued; step 3 the change, which ends the step in
// its own way. The target is looked up again at steps 2 and 3, and the ability ends once it is gone.
struct Chosen {
    Target target_class = Target::other_monster;
    std::string_view effect = "explosion";
    ShownOf shown;   // when set, the effect named by the target (a monster) in place of effect
    double hue = 0;  // of the question's "cip"
};
using OnMonster = std::function<void(const Step&, const battle::Monster_spritePtr&)>;
using OnPiece = std::function<void(const Step&, const battle::FieldPtr&)>;
// The target is a monster (a player chosen counts as gone).
Run on_chosen(Chosen p, OnMonster apply);
// The target is any piece, monster or player.
Run on_chosen_piece(Chosen p, OnPiece apply);
// Steps 2 and 3 of either, for an ability that makes its choice in its own way first.
void show_then_apply(const Step& s, const Chosen& p, const OnMonster& apply);

}  // namespace engine::catalogue
