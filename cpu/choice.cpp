// The action choice: every play open now (none, the Force on each target, the awakening, each
// playable card on each target) weighed by the plan search that follows it, less the price of what
// it spends; the best one's first step is sent. Nothing carries over to the next request.
#include "cpu/arithmetic.hpp"
#include "cpu/opponent.hpp"

#include <algorithm>

namespace cpu {

namespace {

// The card loop counts down from this cost, so an entry that costs more is not weighed there.
constexpr int k_top_cost = 10;
// The worth a summon that is not searched adds per point of its cost.
constexpr int k_unsearched_summon_per_cost = 15;
// A jewel trial at level 0 that takes the last mana while one-off mana is left costs this much more.
constexpr int k_last_mana_price = 15;

}  // namespace

// Works as a ladder of returns. Each simulation leaves a worth in max_value and its plan in
// max_value_A; the worth less the price is compared with the best so far, and set_max keeps the
// winner. The steps after 7 run only when no play is marked, or when a late spell waits behind a
// plan.
ReplyRecord Opponent::execute() {
    const int seat = model_.player(), enemy = model_.enemy();
    const auto me = std::size_t(seat);
    const int mana = req_.mana[me], soul = req_.soul[me], level = req_.gem_level[me], jewel_cost = req_.gem_cost[me];
    const int one_off = req_.static_mana[me], hand_size = int(req_.hand[me].size());
    const Tables& t = setup_.tables;
    const bool last_mana = level == 0 && mana == jewel_cost && one_off > 0;
    const int awaken_mana = 2 * jewel_cost + 1;

    // 1. The rank of each enemy cell by worth, and the values of soul and of a card in hand.
    const Board now_field = copy_field(default_field_);
    // order lists the cells from the highest worth down and rank is its inverse. Worths 5, 9, 5
    // give order 1, 0, 2 and rank 1, 0, 2; the stable sort leaves equal cells in cell order.
    std::array<int, 3> order{0, 1, 2}, rank{};
    std::array<int, 3> worth_of{};
    for (int c = 0; c < k_cells; ++c) worth_of[std::size_t(c)] = model_.monster_value(now_field, enemy, c);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return worth_of[std::size_t(a)] > worth_of[std::size_t(b)]; });
    for (int i = 0; i < 3; ++i) rank[std::size_t(order[std::size_t(i)])] = i;
    int soul_total = level == 0 ? 2 : 0;
    for (int card : req_.hand[me]) soul_total += t.card(card).soul;
    soul_total = std::min(soul_total, 5);
    // Integer divisions that make a scarce resource dearer. A hand of two gives 100 / 6 = 16, a
    // hand of six gives 10. With one soul and a soul_total of 4, a soul is worth 20 / 3 + 4 = 10.
    const int hand_valuable = 100 / (hand_size + 4);
    const int soul_valuable = 20 / (soul + 2) + soul_total;
    // Stays -1 when no card is playable, so spending the mana down to 0 still passes the tests of
    // step 2.
    int max_cost = -1;
    for (const HandEntry& e : req_.hand_enable) max_cost = std::max(max_cost, e.cost);

    // 2. The amethyst draws at once when nothing in hand needs the mana.
    if (setup_.gem == amethyst && !req_.gem_enable.empty() && !last_mana && req_.hand_enable.size() < 4) {
        // The awakening is tried first, then the plain jewel, and each must leave enough for the
        // dearest playable card. With 5 mana, a jewel cost of 2 and a dearest card of 3, awakening
        // would leave 0 and is passed over, while the jewel leaves 3 and is sent.
        if (req_.awake_enable && mana - awaken_mana >= max_cost) return {10, seat, 0, 0, 0};
        if (mana - jewel_cost >= max_cost) return {5, seat, 3, seat, -1};
    }

    // 3. The baseline: no play.
    simulation(nullptr, PlayKind::none, -1, -1, std::nullopt, 0, check_monster_playable(0, 0));
    // Saved at once, because later simulations put their own results in max_value and max_value_A,
    // and the unsearched summons of step 6 still build on this pair.
    const int first_value = max_value;
    const Plan first_value_A = max_value_A;
    // Starting from the baseline means that a play has to earn more than its price to be chosen
    // over doing without it.
    int best = first_value;
    Plan best_plan = first_value_A;
    enum class Marker { none, first_monster, first_spell, end_spell, will_awake, gem_target };
    Marker marker = Marker::none;
    Summon first_monster;
    const HandEntry* chosen_card = nullptr;
    // The target of the marked spell or Force; a spell without target has none.
    Target spell_target{}, gem_target{};
    bool spell_targeted = false;
    // Records worth, plan and marker together. The caller must then store the matching card, cell
    // or target itself, as the reply in step 7 is built from those variables.
    auto set_max = [&](int worth, const Plan& plan, Marker m) {
        best = worth;
        best_plan = plan;
        marker = m;
    };

    // The cheapest use of mana open now, or 0 when the jewel can't be used. Prices charge 4 for
    // each mana above it: with a jewel cost of 2 and a card of cost 1, the Force costs (2 - 1) * 4
    // = 4.
    int min_manacost = req_.gem_enable.empty() ? 0 : jewel_cost;
    for (const HandEntry& e : req_.hand_enable) min_manacost = std::min(min_manacost, e.cost);

    // 5. The Force and the awakening.
    const int force_price = (jewel_cost - min_manacost) * 4;
    // Free when there is no playable card or at most one card in hand. Otherwise, with a jewel
    // cost of 2, a cheapest use of 1 and a soul worth 10, it is (5 - 1) * 4 + 20 = 36.
    const int awaken_price =
        !req_.hand_enable.empty() && hand_size > 1 ? (awaken_mana - min_manacost) * 4 + 2 * soul_valuable : 0;
    const int last_mana_price = last_mana ? k_last_mana_price : 0;
    // The tie rule: an equal worth wins when its enemy cell ranks before the recorded one.
    constexpr int k_none = -1;
    // The enemy cell of the recorded play. While it is -1, or names the player place, no tie can
    // win, so an equal worth then leaves the earlier play in place.
    int recorded = k_none;
    auto ranks_before = [&](int place) {
        return place < k_cells && recorded != k_none && recorded < k_cells &&
               rank[std::size_t(place)] < rank[std::size_t(recorded)];
    };
    // Plays one change on its own copy of the board and searches on from there. The result is
    // before any price, which the caller subtracts.
    auto trial = [&](auto prepare, int mana_spent, int soul_spent) {
        Board board = copy_field(default_field_);
        prepare(board);
        simulation(&board, PlayKind::none, -1, -1, std::nullopt, 0, check_monster_playable(mana_spent, soul_spent));
        return max_value;
    };
    if (!req_.gem_enable.empty()) {
        if (setup_.gem == topaz) {
            for (const Target& g : req_.gem_enable) {
                const bool at_enemy = g.seat == enemy;
                // At level 0 an enemy target is reached only by awakening, so it needs the
                // awakening's mana and two souls.
                if (at_enemy && level == 0 && (mana < awaken_mana || soul < 2)) continue;
                const int worth = trial(
                                      [&](Board& b) {
                                          if (at_enemy)
                                              b.at(g.seat, g.place).last_buff[1] -= 2;
                                          else
                                              model_.damage(b, -2, g.seat, g.place, force_spell);
                                          model_.death_check(b);
                                      },
                                      jewel_cost, 0) -
                                  (at_enemy && level == 0 ? awaken_price : force_price) - last_mana_price;
                const bool enemy_cell = at_enemy && g.place < k_cells;
                const bool tie = worth == best && enemy_cell && ranks_before(g.place);
                if (tie || worth > best) {
                    if (enemy_cell) recorded = g.place;
                    // The awakening reply carries no target, so at level 0 an enemy target only
                    // decides whether to awaken; the jewel's use is weighed again on the next
                    // request.
                    const bool awaken = level == 0 && (tie || at_enemy);
                    set_max(worth, max_value_A, awaken ? Marker::will_awake : Marker::gem_target);
                    gem_target = g;
                }
            }
        } else if (setup_.gem == ruby) {
            for (const Target& g : req_.gem_enable) {
                const int worth = trial(
                                      [&](Board& b) {
                                          model_.damage(b, level == 0 ? 1 : 2, g.seat, g.place, force_spell);
                                          model_.death_check(b);
                                      },
                                      jewel_cost, 0) -
                                  force_price - last_mana_price;
                const bool tie = worth == best && g.place < k_cells && ranks_before(g.place);
                if (tie || worth > best) {
                    recorded = g.place;
                    set_max(worth, max_value_A, Marker::gem_target);
                    gem_target = g;
                }
            }
            if (req_.awake_enable) {
                // Starts the ranking afresh, so that a tie with a plain jewel play recorded above
                // doesn't turn into an awakening.
                recorded = k_none;
                for (const Target& g : req_.gem_enable) {
                    // The trial deals the 2 damage of the awakened jewel and spends the
                    // awakening's full price in mana and souls, so both are judged as one play.
                    const int worth = trial(
                                          [&](Board& b) {
                                              model_.damage(b, 2, g.seat, g.place, force_spell);
                                              model_.death_check(b);
                                          },
                                          awaken_mana, 2) -
                                      awaken_price;
                    const bool tie = worth == best && g.place < k_cells && ranks_before(g.place);
                    if (tie || worth > best) {
                        if (g.place < k_cells) recorded = g.place;
                        set_max(worth, max_value_A, Marker::will_awake);
                    }
                }
            }
        } else if (setup_.gem == emerald) {
            auto strengthen = [&](const Target& g, int by, bool resolve_player) {
                // by and resolve_player are captured by copy because the returned lambda outlives
                // the parameters of strengthen. g still refers to the element of gem_enable, which
                // lives through the trial.
                return [&, by, resolve_player](Board& b) {
                    if (g.place == k_player_place) {
                        b.at(seat, k_player_place).attack += by;
                        if (resolve_player) model_.death_check(b);
                    } else {
                        b.at(seat, g.place).last_buff[0] += by;
                        model_.death_check(b);
                    }
                };
            };
            for (const Target& g : req_.gem_enable) {
                const int worth =
                    trial(strengthen(g, level == 0 ? 1 : 2, false), jewel_cost, 0) - force_price - last_mana_price;
                // No tie rule here: the targets are on the CPU's own side, and the ranks cover
                // enemy cells only. The first of equal targets stays.
                if (worth > best) {
                    set_max(worth, max_value_A, Marker::gem_target);
                    gem_target = g;
                }
            }
            if (req_.awake_enable)
                for (const Target& g : req_.gem_enable) {
                    const int worth = trial(strengthen(g, 2, true), awaken_mana, 2) - awaken_price;
                    if (worth > best) set_max(worth, max_value_A, Marker::will_awake);
                }
        }
    }

    // 6. The cards, dearest first, while the budget lasts (tested between costs only).
    bool space = false;
    for (int c = 0; c < k_cells; ++c) space = space || default_field_.at(seat, c).empty;
    for (int cost = k_top_cost; cost >= 0; --cost) {
        if (model_.ai_count >= k_evaluation_budget) break;
        recorded = k_none;
        for (std::size_t index = 0; index < req_.hand_enable.size(); ++index) {
            const HandEntry& e = req_.hand_enable[index];
            if (e.cost != cost) continue;
            const CardInfo& card = t.card(e.card);
            // With a cheapest use of 1, a card of cost 3 and one soul, a soul worth 10 and a hand
            // value of 16, the price is 2 * 4 + 10 + 16 = 34.
            const int price = (e.cost - min_manacost) * 4 + card.soul * soul_valuable + hand_valuable;
            if (e.monster) {
                if (!space || card.first == -1) continue;
                const bool play_first = card.first != 0 || (level == 1 && card.first_awake != 0);
                if (!play_first) {
                    // No search is spent on a summon without a first effect. At cost 3 and price
                    // 34 it is worth the baseline + 45 - 34, so 11 more.
                    const int worth = first_value + e.cost * k_unsearched_summon_per_cost - price;
                    // The marker stays none on purpose: the baseline plan's first step is sent,
                    // and the summon comes from the defaults of step 11 once that plan is empty.
                    if (worth > best) set_max(worth, first_value_A, Marker::none);
                    continue;
                }
                const Summon at = summon(int(index));
                if (at.id == -1) continue;
                const int shout = sakebi(e.card);
                const auto candidates = make_effect_choice_A(shout, at.cell);
                auto any_on = [&](int s) {
                    return std::any_of(candidates.begin(), candidates.end(),
                                       [s](const Target& x) { return x.seat == s; });
                };
                // A card whose effect calls for a target on one side is passed over when that side
                // offers none.
                if ((card.first == 2 || card.first_awake == 2) && !any_on(seat)) continue;
                if ((card.first == 3 || card.first_awake == 3) && !any_on(enemy)) continue;
                // The monster is placed before the search so that its effect and the following
                // plan see it on the board. Without candidates it is tried once with no target.
                auto try_target = [&](const std::optional<Target>& target) {
                    Board board = copy_field(default_field_);
                    board.at(seat, at.cell) = model_.make_monster(e.card);
                    simulation(&board, PlayKind::monster, shout, at.cell, target, 0, false);
                    const int worth = max_value - price;
                    if (worth > best) {
                        set_max(worth, max_value_A, Marker::first_monster);
                        first_monster = {e.id, at.cell};
                    }
                };
                if (candidates.empty())
                    try_target(std::nullopt);
                else
                    for (const Target& c : candidates) try_target(c);
                continue;
            }
            const bool playable = check_monster_playable(e.cost, card.soul);
            if (!e.targeted) {
                // A late spell goes into the simulation's other card slot and gets its own marker,
                // because it is sent after the plan's steps and not before them.
                const bool late = card.late == 1;
                simulation(nullptr, PlayKind::spell, late ? -1 : e.card, late ? e.card : -1, std::nullopt, 0, playable);
                const int worth = max_value - price;
                if (worth > best) {
                    set_max(worth, max_value_A, late ? Marker::end_spell : Marker::first_spell);
                    chosen_card = &e;
                    spell_targeted = false;
                }
                continue;
            }
            // Ranks are compared only between the targets of one spell; a cell recorded for
            // another card must not decide a tie here.
            recorded = k_none;
            for (const Target& target : e.targets) {
                simulation(nullptr, PlayKind::spell, e.card, -1, target, 0, playable);
                const int worth = max_value - price;
                const bool enemy_cell = target.seat == enemy && target.place < k_cells;
                // If cell 0 is recorded and cell 1 reaches the same worth with a better rank, the
                // spell moves to cell 1.
                const bool tie = worth == best && enemy_cell && ranks_before(target.place);
                if (tie || worth > best) {
                    if (enemy_cell) recorded = target.place;
                    set_max(worth, max_value_A, Marker::first_spell);
                    chosen_card = &e;
                    spell_target = target;
                    spell_targeted = true;
                }
            }
        }
    }

    // 7. A marked play is sent before any plan step.
    switch (marker) {
        // The reply names only the card and the cell, although the trial also weighed a target for
        // the effect.
        case Marker::first_monster:
            return {1, seat, first_monster.id, 0, first_monster.cell};
        case Marker::first_spell:
            if (spell_targeted) return {7, seat, chosen_card->id, spell_target.seat, spell_target.place};
            return {7, seat, chosen_card->id, 0, 0};
        // While the plan still has steps, the first of them goes out in step 10 and the spell is
        // weighed again on the next request.
        case Marker::end_spell:
            if (best_plan.empty()) return {7, seat, chosen_card->id, 0, 0};
            break;
        case Marker::will_awake:
            return {10, seat, 0, 0, 0};
        case Marker::gem_target:
            return {5, seat, 3, gem_target.seat, gem_target.place};
        case Marker::none:
            break;
    }

    // 8. The sapphire's doll is worth a free cell.
    if (setup_.gem == sapphire && marker != Marker::end_spell && req_.gem_available[me]) {
        // With a jewel cost of 2, 5 mana and three souls at level 0 give 35, and the same mana
        // with two souls gives 25. At level 1 the jewel's cost alone is enough for 35.
        int doll_worth = 0;
        if ((level == 0 && mana >= awaken_mana && soul == 3) || (level == 1 && mana >= jewel_cost))
            doll_worth = 35;
        else if (level == 0 && mana >= jewel_cost)
            doll_worth = 25;
        if (doll_worth > 0) {
            simulation(nullptr, PlayKind::none, -1, -1, std::nullopt, doll_worth, true);
            // The marker remains none, so a win here changes only which plan step 10 sends.
            if (max_value > best) set_max(max_value, max_value_A, Marker::none);
        }
    }
    // 9. With no free cell, a plan that frees one is worth the monster that could fill it.
    if (!space)
        for (const HandEntry& e : req_.hand_enable) {
            // Each monster in hand is tried with its own worth: one of cost 4 offers 4 * 15 = 60.
            if (!e.monster) continue;
            simulation(nullptr, PlayKind::none, -1, -1, std::nullopt,
                       t.card(e.card).cost * k_unsearched_summon_per_cost, true);
            if (max_value > best) set_max(max_value, max_value_A, Marker::none);
        }

    // 10. The best plan's first step.
    if (!best_plan.empty()) {
        // Codes from 5 up mean the CPU's own cells, 4 the enemy player and lower ones the enemy
        // cells: 6 becomes own cell 1, 4 becomes place 3, and 2 stays enemy cell 2.
        const PlanStep s = to_player_attack_sort(best_plan).step[0];
        if (s.code >= 5) return {3, seat, s.place, seat, s.code - 5};
        return {4, seat, s.place, enemy, s.code == 4 ? k_player_place : s.code};
    }

    // 11. to 15. The default actions.
    const bool awaken_now = req_.awake_enable && mana >= awaken_mana && (soul == 3 || soul_total <= 3);
    const Summon by_default = summon();
    if (by_default.id >= 0) return {1, seat, by_default.id, 0, by_default.cell};
    // An id of -2 asks for the jewel instead of a card, with the target place in cell. When
    // last_mana holds it back, the checks below still run.
    if (by_default.id == -2) {
        if (awaken_now) return {10, seat, 0, 0, 0};
        if (!last_mana) return {5, seat, 3, seat, by_default.cell};
    }
    if (setup_.gem == amethyst) {
        if (awaken_now) return {10, seat, 0, 0, 0};
        if (!last_mana && !req_.gem_enable.empty()) return {5, seat, 3, seat, -1};
    }
    if (setup_.gem == sapphire) {
        if (awaken_now) return {10, seat, 0, 0, 0};
        // Tests the one-off mana directly, so the last mana is held back at level 1 too, where
        // last_mana is false.
        if (!(one_off > 0 && mana == jewel_cost) && !req_.gem_enable.empty() && mana >= jewel_cost)
            return {5, seat, 3, seat, k_player_place};
    }
    // The last chance to awaken is looser on hand size but stricter on soul_total, which must be
    // below 3 here and may equal 3 in awaken_now.
    if (req_.awake_enable && (soul == 3 || hand_size < 2 || soul_total < 3)) return {10, seat, 0, 0, 0};
    return {2, 0, 0, 0, 0};
}

}  // namespace cpu
