// Monsters entering the board and moving along their own row, with the triggers both collect.
#include "engine/Ability.hpp"
#include "engine/board_access.hpp"

#include "app/S_d.hpp"
#include "battle/motion.hpp"
#include "kit/card_face.hpp"

#include <algorithm>
#include <string>

namespace engine {

using battle::B_d;
using battle::make_args;
using battle::tween;
using std::nullopt;

namespace {

// A piece that passed entry_ok, kept with its cell so that reactions can be collected in a second
// pass once the whole batch stands.
struct Placed {
    battle::Monster_spritePtr piece;
    int seat;
    int cell;
    // Attack from the card table, without enchantments: a printed 3 that enters with +1 still
    // counts as 3 in the thresholds below.
    int printed_attack;
};

// The range tests come first because piece_at is then called with the same seat and cell. On
// refusal, why receives the text for the trace.
bool entry_ok(const SummonEntry& e, std::string* why) {
    if (!battle::valid_seat(e.seat) || e.cell < 0 || e.cell > 2) {
        *why = "no cell " + std::to_string(e.seat) + "/" + std::to_string(e.cell);
        return false;
    }
    if (e.card_number < 0 || std::size_t(e.card_number) >= app::S_d::card_data().size()) {
        *why = "no card " + std::to_string(e.card_number);
        return false;
    }
    // Entries are placed one by one, so the second of two entries naming the same cell is refused
    // here as well.
    if (B_d::piece_at(e.seat, e.cell)) {
        *why = "cell " + std::to_string(e.seat) + "/" + std::to_string(e.cell) + " taken";
        return false;
    }
    return true;
}

// Adds the entry bonuses held by the seat's player piece. They are only stored here; the numbers
// change when status_check sums enchant_status.
void entry_bonuses(battle::Monster_sprite& m) {
    auto p = player_at(m.player);
    if (!p) return;
    struct Bonus {
        int skill;
        battle::StatusChange status;
    };
    // Each status is attack, health, turns. An end-of-turn recomputation takes 1 off the turns and
    // drops the entry below 0, so 100 outlasts a hundred of them.
    static const Bonus bonuses[] = {
        {skill::enter_plus_attack, {1, 0, 100}},     {skill::enter_plus_two_two, {2, 2, 100}},
        {skill::enter_plus_attack_too, {1, 0, 100}}, {skill::enter_plus_health, {0, 1, 100}},
        {skill::enter_plus_one_one, {1, 1, 100}},
    };
    // Different bonus skills add up, but has_skill is a yes or no test, so a second copy of the
    // same skill gives nothing more.
    for (const auto& b : bonuses)
        if (p->has_skill(b.skill)) m.enchant_status.push_back(b.status);
}

}  // namespace

// Places every valid entry of summon_array, collects the triggers in stock_1st and stock_2nd,
// merges them and leaves the rest to status_check. That call is made even when all entries were
// refused, so play goes on.
void Ability::summon_monster() {
    std::vector<Placed> placed;
    for (const auto& e : summon_array) {
        std::string why;
        // Puzzle boards come from the game server, so an entry that names no empty cell of this
        // board is refused rather than laid over a piece.
        if (!entry_ok(e, &why)) {
            app::S_d::add_trace("Ability: summon refused, " + why);
            continue;
        }
        auto m = std::make_shared<battle::Monster_sprite>(e.card_number, e.seat);
        m->set_alpha(0);
        m->set_scale(0);
        put_on("field", m);
        // Extra skills go into default_skill because status_check rebuilds skill from that list;
        // added to skill alone they would be lost at the next recomputation.
        m->default_skill.insert(m->default_skill.end(), e.extra_skills.begin(), e.extra_skills.end());
        if (e.copy_source) m->copy_monster(e.copy_source->first, e.copy_source->second);
        const auto p = place_of(e.seat, e.cell);
        m->set_position(p.x, p.y);
        m->position_number = e.cell;
        B_d::field_A[std::size_t(e.seat)][std::size_t(e.cell)] = m;
        bat_.listen_piece(m, true, is_local(e.seat) || app::S_d::debug());
        tween(m, 0.2, "easeInOutBack")->delay(0.1).animate("scaleY", 1);
        tween(m, 0.5, "easeInOutBack")->delay(0.1).animate("scaleX", 1).fade_to(1);
        if (effect_) effect_->make("summon", p.x, p.y);
        // The id must be set before the trigger records below read it. Ids rise in entry order,
        // and status_check runs the first-pass auras by that order, oldest first.
        m->total_field_number = B_d::total_field_number();
        B_d::set_total_field_number(B_d::total_field_number() + 1);

        if (e.from_hand) {
            for (int s : m->skill) {
                const int when = timing_of_skill(s);
                // Positions 2 and 3 stay empty, as these are the ones a choice's answer fills in.
                auto own = [&] { return make_args({e.seat, e.cell, nullopt, nullopt, s}); };
                if (when == timing::shout) {
                    // One silencer on either side is enough: its own record then replaces the
                    // shout. The entering piece is already on the board, so it is searched too.
                    const auto holder = detect_skill_position(skill::shout_silencer);
                    if (holder.empty()) {
                        B_d::set_kyomei(false);
                        stock_1st.push_back(
                            trigger_record(ability_of_skill(s), e.seat, own(), m->total_field_number, s));
                    } else {
                        auto h = monster_at(holder[0], holder[1]);
                        stock_1st.push_back(
                            trigger_record(ability_id::silenced_shout, holder[0],
                                           make_args({holder[0], holder[1], e.seat, e.cell, skill::shout_silencer}),
                                           h->total_field_number, skill::shout_silencer));
                    }
                } else if (when == timing::resonance && B_d::gem_level(e.seat) == 1) {
                    // The flag turns the next "cip" sound into "cip_2"; an unsilenced shout sets
                    // it back to false.
                    B_d::set_kyomei(true);
                    stock_1st.push_back(trigger_record(ability_of_skill(s), e.seat, own(), m->total_field_number, s));
                }
            }
        }
        entry_bonuses(*m);
        placed.push_back({m, e.seat, e.cell, kit::card_row_values(m->card_number).attack});
    }

    // Every entry stands on the board before any reaction is collected.
    for (const auto& entry : placed) {
        const int es = entry.seat, ec = entry.cell, atk = entry.printed_attack;
        const int target = entry.piece->total_field_number;
        // Runs over the whole board for each entry, so two allies entering together each react to
        // the other.
        for_each_monster_in_turn_order([&](int seat, int cell, const battle::Monster_spritePtr& m) {
            const int id = m->total_field_number;
            const bool here = seat == es && cell == ec;
            // The rows mirror each other: cell 0 faces the enemy's cell 2, and cell 1 faces cell
            // 1.
            const bool facing = seat != es && cell == 2 - ec;
            for (int s : m->skill) {
                const int when = timing_of_skill(s);
                const int ability = ability_of_skill(s);
                auto args = [&] { return make_args({seat, cell, es, ec, s}); };
                if (when == timing::entered && here) stock_2nd.push_back(trigger_record(ability, seat, args(), id, s));
                if (when == timing::other_entered && !here)
                    stock_2nd.push_back(trigger_record(ability, seat, args(), id, s));
                if (when == timing::faced && facing)
                    stock_2nd.push_back(trigger_record(ability, seat, args(), id, s, target));
                if (when == timing::strong_faced && facing && atk >= 4)
                    stock_2nd.push_back(trigger_record(ability, seat, args(), id, s, target));
                if (when == timing::enemy_entered && seat != es)
                    stock_2nd.push_back(trigger_record(ability, seat, args(), id, s, target));
                if (when == timing::ally_entered && seat == es && cell != ec)
                    stock_2nd.push_back(trigger_record(ability, seat, args(), id, s, target));
                if (s == skill::weak_ally_entry && seat == es && cell != ec && atk <= 4)
                    stock_2nd.push_back(trigger_record(ability, seat, args(), id, s, target));
                // No seat or cell test here: the watcher reacts to entries on both sides, its own
                // included.
                if (s == skill::strong_entry_watcher && atk >= 5)
                    stock_2nd.push_back(trigger_record(ability_id::return_on_strong, seat, args(), id, s, target));
            }
        });
    }
    summon_array.clear();
    merge_stock();
    // The entrance tweens end at 0.6 (0.1 delay plus 0.5), so the recomputation starts after them.
    after(0.7, [this] { status_check(); });
}

// Moves a monster within its row and collects the reactions. Naming its own cell as the target is
// refused too, since that cell is taken.
void Ability::move(int seat, int from, int to) {
    auto m = monster_at(seat, from);
    if (!m || to < 0 || to > 2 || B_d::piece_at(seat, to)) {
        // Move records come from the peer and from replays: one that names no monster, or no empty
        // cell of its row, moves nothing.
        app::S_d::add_trace("Ability: move " + std::to_string(seat) + " " + std::to_string(from) + ">" +
                            std::to_string(to) + " refused");
        // Without this call a refused move would leave the stack waiting.
        next_play();
        return;
    }
    B_d::field_A[std::size_t(seat)][std::size_t(to)] = m;
    B_d::field_A[std::size_t(seat)][std::size_t(from)] = nullptr;
    m->position_number = to;
    const int owner = B_d::turn_owner();
    push(record(step::recompute, owner, nullptr, 0));

    // An entrance tween still running would pull against the move; the scale it leaves behind is
    // set to 1 when the move ends.
    battle::stop_tweens(m.get());
    tween(m, 0.5, "easeInOutBack")->animate("x", place_of(seat, to).x);
    battle::legs(m, 0.1, 2)->animate("scaleY", 1.1).animate("scaleX", 0.9);
    battle::legs(m, 0.1, 2)->delay(0.25).animate("scaleY", 1.1).animate("scaleX", 0.9);
    after(0.13, [] { play_sound("move"); });
    after(0.5, [this, m] {
        m->set_scale(1);
        next_play();
    });

    const auto& log = B_d::phase();
    // Surge needs the log entry just before now_phase() to be a move record: at 7, entry 6 is
    // read. With an empty log the bounds tests give false.
    const int running = B_d::now_phase() - 1;
    const bool move_record = running >= 0 && std::size_t(running) < log.size() && log[std::size_t(running)] &&
                             !log[std::size_t(running)]->empty() && (*log[std::size_t(running)])[0] == battle::move;
    const int moved = m->total_field_number;
    // The board is already updated, so the mover is met at its new cell.
    for (int i = 0; i < 2; ++i) {
        const int s_seat = stocking(i);
        for (int cell = 0; cell < 3; ++cell) {
            auto h = monster_at(s_seat, cell);
            if (!h) continue;
            const int id = h->total_field_number;
            const bool self = h == m;
            for (int s : h->skill) {
                const int when = timing_of_skill(s);
                const int ability = ability_of_skill(s);
                auto args = [&] { return make_args({s_seat, cell, nullopt, nullopt, s}); };
                if (when == timing::surge && self && move_record) {
                    B_d::set_yakudo(true);
                    // Unlike the other records here, this one carries the cell the piece left, in
                    // position 3.
                    stock_1st.push_back(trigger_record(ability, seat, make_args({seat, to, nullopt, from, s}), id, s));
                }
                if (when == timing::moved && self) stock_1st.push_back(trigger_record(ability, s_seat, args(), id, s));
                if (when == timing::other_moved && !self)
                    stock_2nd.push_back(trigger_record(ability, s_seat, args(), id, s));
                if (when == timing::faced && s_seat != seat && cell == 2 - to)
                    stock_2nd.push_back(trigger_record(ability, s_seat, args(), id, s, moved));
                // For a move from 0 to 1, the enemy in cell 1 is now faced and the enemy in cell 2
                // has lost its opponent.
                if (when == timing::facing_left && s_seat != seat && cell == 2 - from)
                    stock_2nd.push_back(trigger_record(ability, s_seat, args(), id, s, moved));
                if (when == timing::other_moved_target && !self)
                    stock_2nd.push_back(trigger_record(ability, s_seat, args(), id, s, moved));
            }
        }
    }
    // Runs at once, while next_play waits 0.5, so the triggers are merged before play resumes.
    merge_stock();
}

}  // namespace engine
