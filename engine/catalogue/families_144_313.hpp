#pragma once
// Places, effects and families shared by the monster abilities 144 to 313 (the families of 20 to
// 143 are in families.hpp and families_060_143.hpp and are used here too where a member fits them
// exactly). Each family is
// told once beside its parameter struct; a row names it with what it differs in.
#include "engine/catalogue/families_060_143.hpp"

#include "battle/B_d.hpp"

#include <functional>
#include <string_view>
#include <vector>

namespace engine::catalogue {

// ---------------------------------------------------------------- places and lists

// Every monster passing the test, seat 0 cells 0-2 then seat 1 (the board order of these abilities,
// whoever is on turn).
using MonsterTest = std::function<bool(int seat, int cell, const battle::Monster_sprite& m)>;
PlaceList board_monsters(const MonsterTest& ok);
// Every monster but its own piece.
PlaceList others(const Step& s);
// The occupied cells of a seat, ascending, but the one given (-1 for none).
std::vector<int> occupied_cells(int seat, int but = -1);

std::array<int, 2> facing_place(const Step& s);
std::array<int, 2> other_player_place(const Step& s);

// ---------------------------------------------------------------- showing
// The effect on each place, the first with the continuation (none: the step ends at once).
void show_each(const Step& s, std::string_view effect, const PlaceList& places);
// An effect at a point of the board (a deck), with the continuation.
void show_at(const Step& s, std::string_view effect, double x, double y);

// ---------------------------------------------------------------- families

// Target keyword (member 147): the target choice of its class; step 2 queues step 3 behind the
// member's effect on the target; step 3 the lasting keyword in its default_skill (Taunt: only when
// it lacks one there, with its frame), overlap_check where the member says so, a recomputation.
struct ChosenKeyword {
    int keyword = battle::skill::haste;
    std::string_view effect = "buff";
    bool overlap = false;
    int target_class = 8;
};
Run chosen_keyword(ChosenKeyword p);

// Target buff on the trigger's piece (member 177): the opening; step 1 a recomputation, the effect
// on the piece at args 2-3 and the status on it (gone: the ability ends).
struct TriggerPieceStatus {
    Status status;
    std::string_view effect = "buff";
    Opening opening = Opening::light;
};
Run trigger_piece_status(TriggerPieceStatus p);

// Token summon (member 193, with its cell fixed): step 0 the cell (none, or taken, ends) and the
// opening; step 1 the summon entry, tested again, and summon_monster. The card is read at step 1
// (a pool is drawn there).
struct TokenSummon {
    AmountOf card;
    PlaceOf cell;  // [seat, cell]
    Opening opening = Opening::death_light;
};
Run token_summon(TokenSummon p);

// Add card (member 183): step 0 the opening; step 1 the add-card entries (read then: a pool is drawn
// there), add_card.
struct AddCards {
    std::function<void(const Step& s)> entries;
    Opening opening = Opening::death_light;
};
Run add_cards(AddCards p);
void give_card(int seat, int card_number, std::vector<std::int32_t> cost_skills = {});

// Chosen hit without its own question first (member 204): step 0 ends when the class has no
// candidate, else light 1.2; step 1 the search and the choice; step 2 "explosion" on the target;
// step 3 the damage.
struct ChosenHit {
    int amount = 2;
    int target_class = 2;
};
Run chosen_hit(ChosenHit p);

// Return to hand of a chosen monster (member 236): the target choice; step 2 queues step 3 behind
// the effect on it; step 3 it goes to its controller's hand with the cost skills.
struct ChosenReturn {
    int target_class = 39;
    std::string_view effect = "debuff";
    double hue = 0.5;
    std::vector<std::int32_t> cost_skills;
};
Run chosen_return(ChosenReturn p);

// Player attack (member 160): the opening; step 1 a recomputation and its player's attack; "buff" on
// the player, or at once.
struct OwnPlayerAttack {
    int amount = 2;
    Opening opening = Opening::light;
    bool shown = true;
};
Run own_player_attack(OwnPlayerAttack p);

// Move (members 252, 275): another monster with an empty cell beside it in its row (class 13) is
// chosen, then its destination (class 10 around it; its place is kept in effect_array across that
// choice); "buff" on it, its piece id kept in args 4; the move, whose triggers run first; with
// hit_after, 1 where it stands now if it is still on the board. ask_first: step 0 is the target
// choice (252); else a search and the opening "cip" (275).
struct ChosenMove {
    bool ask_first = true;
    bool hit_after = true;
};
Run chosen_move(ChosenMove p);

// Repeated hits (members 259, 296): step 0 the opening (no neighbour ends) and the hold on deaths;
// step 1 a hit on one living neighbour drawn at random, then step 2 the damage and step 1 again,
// until the hits are spent or no living neighbour is left. The hold raises damage_time by the
// number of hits above what it finds (kept in args 5), so an outer count is never lowered and the
// deaths are settled with the last hit only when no outer count holds them.
struct RepeatedHits {
    int amount = 2;
    int hits = 2;
    Opening opening = Opening::death_light;
};
Run repeated_hits(RepeatedHits p);

}  // namespace engine::catalogue
