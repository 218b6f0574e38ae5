// Playing a card from the hand (engine step 6): the card-play triggers of every piece, one use of a
// player's next-card discount, and then the card itself: a monster's summon or the spell's ability,
// which resolves before the triggers of its own casting.
#include "engine/Ability.hpp"

#include "kit/card_face.hpp"

namespace engine {

using battle::B_d;
using battle::make_args;
using std::nullopt;

// Argument 0 is the card number and argument 1 the cell for a monster. The triggers are merged
// into the stock before the card's own record is pushed, which is why the card resolves ahead of
// them. A card of neither type can still set off card_played, but queues nothing of its own.
void Ability::play_card_from_hand(int seat, const ArgsPtr& args) {
    const int c = arg(args, 0);
    const auto row = kit::card_row_values(c);
    const bool monster = row.type == "monster";
    const bool spell = row.type == "spell";
    const int paid = B_d::now_card_cost();
    for (int i = 0; i < 2; ++i) {
        const int hs = stocking(i);
        for (int cell = 0; cell < 3; ++cell) {
            auto m = monster_at(hs, cell);
            if (!m) continue;
            const int id = m->total_field_number;
            for (int s : m->skill) {
                const int when = timing_of_skill(s);
                const int ability = ability_of_skill(s);
                auto rec = [&](battle::Arg a, battle::Arg b) {
                    stock_2nd.push_back(trigger_record(ability, hs, make_args({hs, cell, a, b, s}), id, s));
                };
                // These tests are independent, so one skill adds a record for each that matches.
                // The two big-card skills are recognised by number and need a cost of at least 4.
                if (when == timing::monster_played && monster) rec(nullopt, nullopt);
                if (when == timing::enemy_spell_played && spell && hs != seat) rec(nullopt, c);
                if (when == timing::own_spell_played && spell && hs == seat) rec(nullopt, nullopt);
                if (when == timing::spell_played && spell) rec(nullopt, nullopt);
                if (when == timing::card_played) rec(seat, c);
                if (s == skill::big_monster_played && monster && paid >= 4) rec(seat, c);
                if (s == skill::big_spell_played && spell && paid >= 4) rec(seat, c);
            }
        }
    }
    merge_stock();

    bool consumed = false;
    if (auto p = player_at(seat)) {
        auto& granted = p->enchant_skill;
        // Searches from the newest grant and uses up one per card, however many are held. Slot 2
        // counts the uses left: 2 becomes 1 and stays, 1 becomes 0 and is erased. A grant without
        // that slot is padded with 0 and goes at once.
        for (std::size_t i = granted.size(); i-- > 0;) {
            auto& e = granted[i];
            if (e.empty() || e[0] != skill::next_card_cheaper) continue;
            if (e.size() < 3) e.resize(3, 0);
            e[2] -= 1;
            if (e[2] <= 0) granted.erase(granted.begin() + std::ptrdiff_t(i));
            consumed = true;
            break;
        }
    }
    if (monster) {
        // The summon step's record carries no arguments; the card, seat and cell travel in this
        // entry.
        summon_array.push_back({c, seat, arg(args, 1), true, {}, nullopt});
        push(record(step::summon, seat, nullptr, 0));
    } else if (spell) {
        push(record(ability_of_skill(row.skill.empty() ? 0 : row.skill.front()), seat, args, 0));
    }
    // Pushed last, so the recompute without the used discount runs before the card resolves.
    if (consumed) push(record(step::recompute, seat, args, 0));
    next_play();
}

}  // namespace engine
