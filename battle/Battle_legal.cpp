// The rules of what the turn owner may do now. The local offer (highlights) and the check of
// every record before it runs use the same tests, so a peer's or a replay's record that no
// local touch could have made is refused alike on both clients.
#include "battle/Battle.hpp"

#include "app/S_d.hpp"
#include "battle/Gem_sprite.hpp"
#include "battle/Monster_sprite.hpp"
#include "battle/check_codes.hpp"
#include "battle/flow_helpers.hpp"
#include "battle/motion.hpp"
#include "battle/prompt_ids.hpp"
#include "battle/record_rules.hpp"
#include "battle/skill_ids.hpp"
#include "kit/Card.hpp"
#include "kit/card_face.hpp"

#include <algorithm>

namespace battle {

using app::S_d;

// No tutorial mask goes in here, so the answer is the bare rule; action_selectable calls the rule
// itself when a mask has to narrow the reach.
std::array<bool, 4> Battle::attack_targets(int seat, int from) {
    return rules::attack_targets(seat, from);
}

bool Battle::detect_skill(int skill, const FieldPtr& piece) {
    return piece && piece->has_skill(skill);
}

int Battle::spell_ability(int card_number) {
    return rules::spell_ability(card_number);
}

int Battle::force_ability(int seat) {
    return rules::force_ability(seat);
}

Battle::Actions Battle::action_enable(int cell) const {
    return rules::action_enable(cell);
}

bool Battle::record_allowed(const Record& r, std::string* why) const {
    return rules::record_allowed(r, ability.get(), why);
}

namespace {

// Null means that no script step applies: the game is not a tutorial, or n lies outside the
// script. The callers below read null as "no restriction".
const app::Row* tutorial_step(int n) {
    if (!S_d::tutorial()) return nullptr;
    const auto& rows = S_d::tutorial_data();
    if (n < 0 || std::size_t(n) >= rows.size()) return nullptr;
    return &rows[std::size_t(n)];
}

constexpr int k_turn_end_column = 5, k_only_card_column = 9;

// Every status icon a piece shows swells and shrinks while the scene waits for a choice, until
// the next record is sent (the gateway stops it).
void start_status_pulse(Battle& scene) {
    // A repeated call while the flag is set leaves the running pulses alone instead of restarting
    // each from full size.
    if (scene.status_tween) return;
    scene.status_tween = true;
    for (int s = 0; s < 2; ++s)
        for (int p = 0; p <= k_hero_place; ++p) {
            auto piece = B_d::piece_at(s, p);
            if (!piece) continue;
            for (int icon = 1; icon <= 6; ++icon) {
                const auto& image = piece->status_icon(icon);
                if (!image || !image->effect) continue;
                // Ending earlier tweens and resetting the scale makes the pulse start from full
                // size, wherever the icon had been left.
                stop_tweens(image.get());
                image->set_scale(1);
                legs(image, 1, 500)->scale_to(0);
            }
        }
}

// A missing mask allows every place. Only the seat is folded into range; the caller must pass a
// place that the mask holds.
bool mask_allows(const std::optional<Battle::PlaceMask>& mask, int seat, int place) {
    return !mask || (*mask)[std::size_t(seat & 1)][std::size_t(place)];
}

}  // namespace

// No mask means no restriction, while a mask of all false forbids everything. An empty first group
// counts as no mask. Places beyond a short group stay forbidden: groups {{1, 0, 1}} allow seat 0's
// places 0 and 2 and nothing of seat 1.
std::optional<Battle::PlaceMask> Battle::tutorial_mask(int column) const {
    const auto* step = tutorial_step(tutorial_number);
    if (!step) return std::nullopt;
    const auto& groups = step->flags(std::size_t(column));
    if (groups.empty() || groups[0].empty()) return std::nullopt;
    PlaceMask mask{};
    for (std::size_t s = 0; s < 2 && s < groups.size(); ++s)
        for (std::size_t p = 0; p < 6 && p < groups[s].size(); ++p) mask[s][p] = groups[s][p];
    return mask;
}

// Zero leaves every card free. Any other value is compared with total_card_number, so it names one
// card instance, not a kind of card.
int Battle::tutorial_only_card() const {
    const auto* step = tutorial_step(tutorial_number);
    return step ? step->i(k_only_card_column) : 0;
}

bool Battle::tutorial_turn_end_allowed() const {
    const auto* step = tutorial_step(tutorial_number);
    return !step || step->i(k_turn_end_column) != 0;
}

// The offers in e_A and their highlights go together, so no place stays marked as offered after
// its light is gone.
void Battle::remove_selectable() {
    e_A = {};
    e_A_flag = false;
    B_d::field_selectable_end();
    B_d::line_selectable_end();
    B_d::hand_selectable_end();
    B_d::turn_selectable_end();
    B_d::remove_arrow();
}

// Lights the cards that can be paid for and used now; it writes nothing to e_A. A monster needs
// one empty cell on its own side, any other card a check result other than unusable.
void Battle::hand_enable(int seat) {
    const int only = tutorial_only_card();
    for (const auto& card : B_d::hand_A[std::size_t(seat & 1)]) {
        // Only a price above the supply rules a card out: cost 3 with 3 mana passes.
        if (!card || card->cost > B_d::check_mana(seat) || card->soul > B_d::soul_now(seat)) continue;
        if (only != 0 && card->total_card_number != only) continue;
        bool playable = false;
        if (card->type == "monster") {
            for (int c = 0; c < k_cells; ++c) playable = playable || !B_d::piece_at(seat, c);
        } else {
            playable = ability->check(spell_ability(card->card_number), seat).check != check_code::unusable;
        }
        if (playable) card->start(0x00FF00, 0.5);
    }
}

void Battle::card_selectable() {
    for (const auto& card : B_d::hand_A[std::size_t(B_d::turn_owner())])
        if (card) card->start(0xFFFF00, 0.5);
}

void Battle::field_selectable() {
    if (S_d::replay()) return;
    // Cleared before the test of whose turn it is, so a client that may not act keeps no offers
    // from an earlier call.
    e_A = {};
    e_A_flag = false;
    // Column 11 limits which piece may be chosen to act; action_selectable reads column 6 for
    // where it may act.
    const auto mask = tutorial_mask(11);
    const int owner = B_d::turn_owner();
    const bool may_act = B_d::available(owner);
    // Against the CPU the icons pulse only on the local turn; online they pulse on both.
    if (may_act || !S_d::ai()) start_status_pulse(*this);
    if (!may_act) return;
    // While a card still in the hand is picked, hand_selectable takes over and none of the field
    // offers below are made.
    if (B_d::pick() != 0 && B_d::hand_card(B_d::pick(), B_d::pick_player())) {
        hand_selectable();
        return;
    }
    B_d::message_change(prompt::turn);
    auto& row = e_A[std::size_t(owner)];
    if (B_d::gem_available(owner) && B_d::gem_cost(owner) <= B_d::check_mana(owner) &&
        mask_allows(mask, owner, k_gem_place) &&
        ability->check(force_ability(owner), owner).check != check_code::unusable) {
        row[k_gem_place] = true;
        B_d::field_selectable_start(owner, k_gem_place);
    }
    // The offer is stored under k_awake_place but lit on the hero's place. With a gem cost of 3,
    // it takes at least 3 mana, 2 soul and gem level 0.
    if (B_d::check_mana(owner) >= B_d::gem_cost(owner) && B_d::soul_now(owner) >= 2 && B_d::gem_level(owner) == 0 &&
        mask_allows(mask, owner, k_awake_place)) {
        row[k_awake_place] = true;
        B_d::field_selectable_start(owner, k_hero_place, 0xFF7899, 0.5, 2);
    }
    if (auto hero = B_d::piece_at(owner, k_hero_place);
        hero && hero->attack > 0 && !hero->has_skill(skill::palsy) && mask_allows(mask, owner, k_hero_place)) {
        row[k_hero_place] = true;
        B_d::field_selectable_start(owner, k_hero_place);
    }
    for (int c = 0; c < k_cells; ++c) {
        if (!mask_allows(mask, owner, c)) continue;
        // One possible action is enough for an offer; green tells that the piece can both attack
        // and move, yellow that it can do just one.
        const auto a = action_enable(c);
        if (!a.attack && !a.move) continue;
        row[std::size_t(c)] = true;
        B_d::field_selectable_start(owner, c, a.attack && a.move ? 0x00FF00 : 0xFFFF00);
    }
    if (tutorial_turn_end_allowed()) B_d::turn_selectable_start();
    hand_enable(owner);
}

// The second step of a choice: place is the chosen actor, and its destinations are added to e_A.
// Nothing here clears e_A, so earlier offers remain unless the caller removed them.
void Battle::action_selectable(int place, const std::optional<TargetArray>& targets, bool awake, bool attackable) {
    if (S_d::replay()) return;
    const int owner = B_d::turn_owner(), enemy = 1 - owner;
    const auto mask = tutorial_mask(6);
    auto offer = [this](int s, int p) {
        e_A[std::size_t(s)][std::size_t(p)] = true;
        B_d::field_selectable_start(s, p, 0x00FF00, 0.3);
    };
    // Marks the actor in its own colour without entering it in e_A, so this line does not make it
    // a destination.
    B_d::field_selectable_start(owner, place, 0x00FFFF, 0.5, 1);
    if (place == k_gem_place && targets) {
        for (int s = 0; s < 2; ++s)
            for (int p = 0; p <= k_hero_place; ++p)
                if (targets->places[std::size_t(s)][std::size_t(p)] && mask_allows(mask, s, p)) offer(s, p);
        return;
    }
    // Stored under k_awake_place again, but lit on the gem's place this time, not on the hero's.
    if (awake && mask_allows(mask, owner, k_awake_place)) {
        e_A[std::size_t(owner)][k_awake_place] = true;
        B_d::field_selectable_start(owner, k_gem_place, 0x00FF00, 0.3);
    }
    if (!attackable) return;
    // action_enable is asked only about cells; the hero gets a fixed answer.
    const Actions can = place == k_hero_place ? Actions{true, false} : action_enable(place);
    if (can.attack) {
        // The mask goes into the rule, so the loop below offers the result without testing
        // mask_allows again.
        const auto reach = rules::attack_targets(owner, place, mask ? &*mask : nullptr);
        for (int p = 0; p <= k_hero_place; ++p)
            if (reach[std::size_t(p)]) offer(enemy, p);
    }
    if (!can.move) return;
    // Moves go only between neighbours: cells 0 and 2 reach the middle cell 1, and never each
    // other directly.
    if (place == 0 || place == 2) {
        if (!B_d::piece_at(owner, 1) && mask_allows(mask, owner, 1)) offer(owner, 1);
    } else if (place == 1) {
        for (int to : {0, 2}) {
            // An occupied cell 0 only skips to cell 2, unlike an empty but forbidden one, which
            // ends the scan.
            if (B_d::piece_at(owner, to)) continue;
            if (!mask_allows(mask, owner, to)) {
                // The tutorial's scan of the middle cell's moves stops at a forbidden empty cell 0.
                if (to == 0) break;
                continue;
            }
            offer(owner, to);
        }
    }
}

// Only paints: the caller must have filled e_A with the permitted targets first. For lanes, just
// seat 0's row is read.
void Battle::effect_selectable(const std::optional<std::array<int, 2>>& actor, bool lanes) {
    if (S_d::replay()) return;
    start_status_pulse(*this);
    if (lanes) {
        // Lanes are numbered by seat 0's cells; the screen's columns run left to right.
        for (int col = 0; col < 3; ++col) {
            // Seat 1 sees the board mirrored: its columns 0, 1, 2 show lanes 2, 1, 0. The offer is
            // looked up by lane, but the highlight is started by column.
            const int lane = B_d::player() == 0 ? col : 2 - col;
            if (e_A[0][std::size_t(lane)]) B_d::line_selectable_start(col);
        }
    } else {
        for (int s = 0; s < 2; ++s)
            for (int p = 0; p <= k_hero_place; ++p)
                if (e_A[std::size_t(s)][std::size_t(p)]) B_d::field_selectable_start(s, p, 0x00FF00, 0.3);
    }
    if (actor) B_d::field_selectable_start((*actor)[0], (*actor)[1], 0x00FFFF, 0.5, 1);
}

}  // namespace battle
