// The rules of what the turn owner may do now. The local offer (highlights) and the check of
// every record before it runs use the same tests, so a peer's or a replay's record that no
// local touch could have made is refused alike on both clients.
#include "battle/Battle.hpp"

#include "app/S_d.hpp"
#include "battle/Gem_sprite.hpp"
#include "battle/Monster_sprite.hpp"
#include "battle/flow_helpers.hpp"
#include "battle/motion.hpp"
#include "kit/Card.hpp"
#include "kit/card_face.hpp"

#include <algorithm>

namespace battle {

using app::S_d;

namespace {

constexpr int k_haste = 1, k_taunt = 2, k_immovable = 3, k_palsy = 5, k_players_only = 64, k_not_lower = 95;

bool fail(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return false;
}

Monster_sprite* monster_at(int seat, int cell) {
    if (cell < 0 || cell >= k_cells) return nullptr;
    return dynamic_cast<Monster_sprite*>(B_d::piece_at(seat, cell).get());
}

// The enemy places an actor may attack, by reach, skills 64 and 95 and Taunt. A tutorial mask
// withholds places: a side actor passes a forbidden monster over, while for the middle cell and
// the player the scan over the enemy cells (0, 1, 2) ends at the first forbidden one.
std::array<bool, 4> reach_targets(int seat, int from, const Battle::PlaceMask* mask) {
    std::array<bool, 4> out{};
    const int enemy = 1 - seat;
    auto actor = B_d::piece_at(seat, from);
    if (!actor) return out;
    const bool side = from == 0 || from == 2;
    auto allowed = [&](int p) { return !mask || (*mask)[std::size_t(enemy)][std::size_t(p)]; };
    std::array<bool, 3> candidate{};
    bool taunt = false;
    for (int c = 0; c < k_cells; ++c) {
        auto target = B_d::piece_at(enemy, c);
        if ((side && c != 1 && c != 2 - from) || !target) continue;
        if (!allowed(c)) {
            if (side) continue;
            break;
        }
        if (actor->has_skill(k_players_only)) continue;
        if (actor->has_skill(k_not_lower) && target->attack < actor->attack) continue;
        candidate[std::size_t(c)] = true;
        taunt = taunt || target->has_skill(k_taunt);
    }
    for (int c = 0; c < k_cells; ++c)
        out[std::size_t(c)] = candidate[std::size_t(c)] && (!taunt || B_d::piece_at(enemy, c)->has_skill(k_taunt));
    out[k_hero_place] = !taunt && allowed(k_hero_place);
    return out;
}

}  // namespace

std::array<bool, 4> Battle::attack_targets(int seat, int from) {
    return reach_targets(seat, from, nullptr);
}

namespace {

bool hand_card_payable(int seat, const kit::Card& card, std::string* why) {
    if (card.cost > B_d::check_mana(seat)) return fail(why, "mana short");
    if (card.soul > B_d::soul_now(seat)) return fail(why, "soul short");
    return true;
}

bool waits_for_choice() {
    const auto& stock = B_d::stock();
    return !stock.empty() && stock.front().args && stock.front().args->size() >= 4;
}

}  // namespace

bool Battle::detect_skill(int skill, const FieldPtr& piece) {
    return piece && piece->has_skill(skill);
}

int Battle::spell_ability(int card_number) {
    const auto& cards = S_d::card_data();
    if (card_number < 0 || std::size_t(card_number) >= cards.size()) return -1;
    const auto skills = kit::card_row_values(card_number).skill;
    if (skills.empty()) return -1;
    const auto& table = S_d::skill_data();
    if (skills[0] < 0 || std::size_t(skills[0]) >= table.size()) return -1;
    return table[std::size_t(skills[0])].i(1);
}

int Battle::force_ability(int seat) {
    const auto& gems = S_d::gem_data();
    const int gem = B_d::gem(seat);
    if (gem < 0 || std::size_t(gem) >= gems.size()) return -1;
    const auto& list = gems[std::size_t(gem)].list(3);
    const int level = B_d::gem_level(seat);
    if (level < 0 || std::size_t(level) >= list.size()) return -1;
    return list[std::size_t(level)];
}

Battle::Actions Battle::action_enable(int cell) const {
    auto* m = monster_at(B_d::turn_owner(), cell);
    if (!m) return {};
    if (!m->has_skill(k_haste) && m->turn_count == 0) return {};
    if (m->action_count >= 1) return {};
    if (m->has_skill(k_immovable) || m->has_skill(k_palsy)) return {};
    return {m->attack > 0, true};
}

bool Battle::record_allowed(const Record& r, std::string* why) const {
    if (!record_shape_ok(r, why)) return false;
    const int kind = r[0];
    if (kind == RecordKind::disconnect_loss || kind == RecordKind::surrender_end)
        return S_d::replay() ? true : fail(why, "an ending record in a live battle");
    const int owner = B_d::turn_owner();
    const int seat = r[1];
    auto in_range = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
    switch (kind) {
        case RecordKind::turn_end:
            return true;
        case RecordKind::summon: {
            if (seat != owner) return fail(why, "not the turn owner's");
            auto card = B_d::hand_card(r[2], seat);
            if (!card) return fail(why, "card not in hand");
            if (card->type != "monster") return fail(why, "not a monster");
            if (!in_range(r[4], 0, 2)) return fail(why, "cell out of range");
            if (B_d::piece_at(seat, r[4])) return fail(why, "cell taken");
            return hand_card_payable(seat, *card, why);
        }
        case RecordKind::spell: {
            if (seat != owner) return fail(why, "not the turn owner's");
            auto card = B_d::hand_card(r[2], seat);
            if (!card) return fail(why, "card not in hand");
            if (card->type != "spell") return fail(why, "not a spell");
            if (!hand_card_payable(seat, *card, why)) return false;
            if (!ability) return fail(why, "no engine");
            const auto answer = ability->check(spell_ability(card->card_number), seat);
            if (answer.check == 2) return fail(why, "spell not usable now");
            if (answer.check == 0) return true;
            if (!valid_seat(r[3]) || !in_range(r[4], 0, 3)) return fail(why, "target out of range");
            return answer.select_array.places[std::size_t(r[3])][std::size_t(r[4])] ? true
                                                                                    : fail(why, "target not legal");
        }
        case RecordKind::move: {
            if (seat != owner || r[3] != seat) return fail(why, "not the turn owner's");
            const int from = r[2], to = r[4];
            if (!in_range(from, 0, 2) || !in_range(to, 0, 2)) return fail(why, "cell out of range");
            if (!action_enable(from).move) return fail(why, "monster may not move");
            const bool step = (from == 1) != (to == 1);
            if (!step || B_d::piece_at(seat, to)) return fail(why, "move not legal");
            return true;
        }
        case RecordKind::attack: {
            if (seat != owner || r[3] != 1 - seat) return fail(why, "not the turn owner's");
            const int from = r[2], target = r[4];
            if (!in_range(from, 0, 3) || !in_range(target, 0, 3)) return fail(why, "place out of range");
            if (from == k_hero_place) {
                auto hero = B_d::piece_at(seat, k_hero_place);
                if (!hero || hero->attack <= 0 || hero->has_skill(k_palsy)) return fail(why, "player may not attack");
            } else if (!action_enable(from).attack) {
                return fail(why, "monster may not attack");
            }
            return attack_targets(seat, from)[std::size_t(target)] ? true : fail(why, "target not legal");
        }
        case RecordKind::force: {
            if (seat != owner) return fail(why, "not the turn owner's");
            if (!B_d::gem_available(seat)) return fail(why, "no Force use left");
            if (B_d::gem_cost(seat) > B_d::check_mana(seat)) return fail(why, "mana short");
            if (!ability) return fail(why, "no engine");
            const auto answer = ability->check(force_ability(seat), seat);
            if (answer.check == 2) return fail(why, "Force not usable now");
            if (r[2] == 0) return answer.check == 0 ? true : fail(why, "Force needs a target");
            // The CPU names a Force without target as aimed at place -1 of its own seat.
            if (answer.check == 0 && r[2] == 3 && r[3] == seat && r[4] == -1) return true;
            if (r[2] != 3 || answer.check != 1) return fail(why, "Force target not legal");
            if (!valid_seat(r[3]) || !in_range(r[4], 0, 3)) return fail(why, "target out of range");
            return answer.select_array.places[std::size_t(r[3])][std::size_t(r[4])] ? true
                                                                                    : fail(why, "target not legal");
        }
        case RecordKind::awakening:
            if (seat != owner) return fail(why, "not the turn owner's");
            if (B_d::gem_level(seat) != 0) return fail(why, "jewel already awake");
            if (B_d::soul_now(seat) < 2) return fail(why, "soul short");
            if (B_d::gem_cost(seat) > B_d::check_mana(seat)) return fail(why, "mana short");
            return true;
        case RecordKind::effect_target:
            if (!waits_for_choice()) return fail(why, "no effect target asked");
            // Seat -1: no choice, the engine keeps its own target (whatever the place says).
            if (r[3] == -1) return true;
            if (!valid_seat(r[3]) || !in_range(r[4], 0, 3)) return fail(why, "target out of range");
            return true;
        case RecordKind::hand_choice:
            if (seat != owner) return fail(why, "not the turn owner's");
            if (!waits_for_choice()) return fail(why, "no hand choice asked");
            if (r[2] != -1 && !B_d::hand_card(r[2], seat)) return fail(why, "card not in hand");
            return true;
        default:
            return fail(why, "kind " + std::to_string(kind) + " is not run");
    }
}

namespace {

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
    if (scene.status_tween) return;
    scene.status_tween = true;
    for (int s = 0; s < 2; ++s)
        for (int p = 0; p <= k_hero_place; ++p) {
            auto piece = B_d::piece_at(s, p);
            if (!piece) continue;
            for (int icon = 1; icon <= 6; ++icon) {
                const auto& image = piece->status_icon(icon);
                if (!image || !image->effect) continue;
                stop_tweens(image.get());
                image->set_scale(1);
                legs(image, 1, 500)->scale_to(0);
            }
        }
}

bool mask_allows(const std::optional<Battle::PlaceMask>& mask, int seat, int place) {
    return !mask || (*mask)[std::size_t(seat & 1)][std::size_t(place)];
}

}  // namespace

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

int Battle::tutorial_only_card() const {
    const auto* step = tutorial_step(tutorial_number);
    return step ? step->i(k_only_card_column) : 0;
}

bool Battle::tutorial_turn_end_allowed() const {
    const auto* step = tutorial_step(tutorial_number);
    return !step || step->i(k_turn_end_column) != 0;
}

void Battle::remove_selectable() {
    e_A = {};
    e_A_flag = false;
    B_d::field_selectable_end();
    B_d::line_selectable_end();
    B_d::hand_selectable_end();
    B_d::turn_selectable_end();
    B_d::remove_arrow();
}

void Battle::hand_enable(int seat) {
    const int only = tutorial_only_card();
    for (const auto& card : B_d::hand_A[std::size_t(seat & 1)]) {
        if (!card || card->cost > B_d::check_mana(seat) || card->soul > B_d::soul_now(seat)) continue;
        if (only != 0 && card->total_card_number != only) continue;
        bool playable = false;
        if (card->type == "monster") {
            for (int c = 0; c < k_cells; ++c) playable = playable || !B_d::piece_at(seat, c);
        } else if (ability) {
            playable = ability->check(spell_ability(card->card_number), seat).check != 2;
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
    e_A = {};
    e_A_flag = false;
    const auto mask = tutorial_mask(11);
    const int owner = B_d::turn_owner();
    const bool may_act = B_d::available(owner);
    // Against the CPU the icons pulse only on the local turn; online they pulse on both.
    if (may_act || !S_d::ai()) start_status_pulse(*this);
    if (!may_act) return;
    if (B_d::pick() != 0 && B_d::hand_card(B_d::pick(), B_d::pick_player())) {
        hand_selectable();
        return;
    }
    B_d::message_change(0);
    auto& row = e_A[std::size_t(owner)];
    if (B_d::gem_available(owner) && B_d::gem_cost(owner) <= B_d::check_mana(owner) &&
        mask_allows(mask, owner, k_gem_place) && ability && ability->check(force_ability(owner), owner).check != 2) {
        row[k_gem_place] = true;
        B_d::field_selectable_start(owner, k_gem_place);
    }
    if (B_d::check_mana(owner) >= B_d::gem_cost(owner) && B_d::soul_now(owner) >= 2 && B_d::gem_level(owner) == 0 &&
        mask_allows(mask, owner, k_awake_place)) {
        row[k_awake_place] = true;
        B_d::field_selectable_start(owner, k_hero_place, 0xFF7899, 0.5, 2);
    }
    if (auto hero = B_d::piece_at(owner, k_hero_place);
        hero && hero->attack > 0 && !hero->has_skill(k_palsy) && mask_allows(mask, owner, k_hero_place)) {
        row[k_hero_place] = true;
        B_d::field_selectable_start(owner, k_hero_place);
    }
    for (int c = 0; c < k_cells; ++c) {
        if (!mask_allows(mask, owner, c)) continue;
        const auto a = action_enable(c);
        if (!a.attack && !a.move) continue;
        row[std::size_t(c)] = true;
        B_d::field_selectable_start(owner, c, a.attack && a.move ? 0x00FF00 : 0xFFFF00);
    }
    if (tutorial_turn_end_allowed()) B_d::turn_selectable_start();
    hand_enable(owner);
}

void Battle::action_selectable(int place, const std::optional<TargetArray>& targets, bool awake, bool attackable) {
    if (S_d::replay()) return;
    const int owner = B_d::turn_owner(), enemy = 1 - owner;
    const auto mask = tutorial_mask(6);
    auto offer = [this](int s, int p) {
        e_A[std::size_t(s)][std::size_t(p)] = true;
        B_d::field_selectable_start(s, p, 0x00FF00, 0.3);
    };
    B_d::field_selectable_start(owner, place, 0x00FFFF, 0.5, 1);
    if (place == k_gem_place && targets) {
        for (int s = 0; s < 2; ++s)
            for (int p = 0; p <= k_hero_place; ++p)
                if (targets->places[std::size_t(s)][std::size_t(p)] && mask_allows(mask, s, p)) offer(s, p);
        return;
    }
    if (awake && mask_allows(mask, owner, k_awake_place)) {
        e_A[std::size_t(owner)][k_awake_place] = true;
        B_d::field_selectable_start(owner, k_gem_place, 0x00FF00, 0.3);
    }
    if (!attackable) return;
    const Actions can = place == k_hero_place ? Actions{true, false} : action_enable(place);
    if (can.attack) {
        const auto reach = reach_targets(owner, place, mask ? &*mask : nullptr);
        for (int p = 0; p <= k_hero_place; ++p)
            if (reach[std::size_t(p)]) offer(enemy, p);
    }
    if (!can.move) return;
    if (place == 0 || place == 2) {
        if (!B_d::piece_at(owner, 1) && mask_allows(mask, owner, 1)) offer(owner, 1);
    } else if (place == 1) {
        for (int to : {0, 2}) {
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

void Battle::effect_selectable(const std::optional<std::array<int, 2>>& actor, bool lanes) {
    if (S_d::replay()) return;
    start_status_pulse(*this);
    if (lanes) {
        // Lanes are numbered by seat 0's cells; the screen's columns run left to right.
        for (int col = 0; col < 3; ++col) {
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
