// Spell abilities 400 to 448: each spell's check form (may it be cast now, and on which places) and
// its steps. The caster is the turn owner; args are [card number, 0, target seat, target place].
// The shapes: a targeted one-shot (step 0 shows "buff" or "explosion" at the target, step 1 acts),
// a sweep (entries and explosions in scan order, then the batch), a second choice (the first target
// kept in effect_array while a place around it is chosen), and single-step spells. 408, 409, 418,
// 419, 428, 429, 438 and 439 are absent.
#include "engine/catalogue/families/board.hpp"
#include "engine/catalogue/ranges.hpp"

#include "app/S_d.hpp"
#include "battle/B_d.hpp"

#include <algorithm>

namespace engine::catalogue {

using battle::B_d;
using battle::k_hero_place;
namespace skill = battle::skill;

namespace {

constexpr int k_iron_warden = 258, k_porcelain_doll = 147, k_colossus = 149, k_shield_golem = 26;
constexpr int k_sproutling = 257, k_wisp = 261, k_growth_seat_0 = 260, k_growth_seat_1 = 261;
constexpr int k_mana_cap = 15;

// ---------------------------------------------------------------- check forms

Run untargeted() {
    return [](const Step& s) { s.answer(check_code::untargeted); };
}

Run targeted(Target target_class) {
    return [target_class](const Step& s) { s.answer_class(target_class); };
}

// ---------------------------------------------------------------- shared pieces

int ts(const Step& s) {
    return s.second_seat();
}
int tp(const Step& s) {
    return s.second_place();
}

// Step 0 of a targeted one-shot: step 1 behind the effect at the target.
void announce(const Step& s, std::string_view effect) {
    s.next(1);
    s.show(effect, ts(s), tp(s));
}

void spell_hit(const Step& s, int amount, int seat, int place) {
    s.hit(amount, seat, place, k_spell_damage);
}
void spell_heal(const Step& s, int amount, int seat, int place) {
    s.heal(amount, seat, place, k_spell_damage);
}

// Every occupied place 0-3 of the seat, in place order.
PlaceList occupied(int seat) {
    PlaceList out;
    for (int place = 0; place <= k_hero_place; ++place)
        if (B_d::piece_at(seat, place)) out.push_back({seat, place});
    return out;
}

PlaceList monsters_of(int seat) {
    PlaceList out;
    for (int cell = 0; cell < 3; ++cell)
        if (monster_at(seat, cell)) out.push_back({seat, cell});
    return out;
}

// A one-shot on the target monster: step 0 the effect, step 1 the change (gone: the end).
Run on_target(std::string_view effect, std::function<void(const Step&, const battle::Monster_spritePtr&)> change) {
    return [effect, change](const Step& s) {
        if (s.step() == 0) return announce(s, effect);
        auto m = s.second();
        if (!m) return s.end();
        change(s, m);
    };
}

// A one-shot that deals damage to the target (monster or player).
Run strike(int amount) {
    return [amount](const Step& s) {
        if (s.step() == 0) return announce(s, "explosion");
        if (!s.second_piece()) return s.end();
        spell_hit(s, amount, ts(s), tp(s));
        s.damage();
    };
}

// The second choice: the first target kept, a place around it chosen into args 2-3, then the step.
void second_choice(const Step& s, Target target_class, int next_step) {
    const int seat = ts(s), place = tp(s);
    s.engine().effect_array = {{seat, place}};
    s.set_arg(0, seat);
    s.set_arg(1, place);
    s.choose_then(target_class, std::array{seat, place}, next_step);
}

std::optional<std::array<int, 2>> kept(const Step& s) {
    const auto& kept = s.engine().effect_array;
    if (kept.empty() || kept.front().size() < 2) return std::nullopt;
    return std::array{kept.front()[0], kept.front()[1]};
}

bool cpu_battle() {
    return app::S_d::ai() && !app::S_d::tutorial() && !app::S_d::tumemasu();
}

// ---------------------------------------------------------------- one-offs

// 400: every monster is destroyed together.
void cataclysm(const Step& s) {
    s.recompute();
    PlaceList all = monsters_of(0);
    const PlaceList second = monsters_of(1);
    all.insert(all.end(), second.begin(), second.end());
    if (all.empty()) return s.end();
    for (const auto& [seat, cell] : all) s.engine().death_array.push_back(monster_at(seat, cell)->total_field_number);
    show_each(s, "explosion", all);
}

// 402, 412, 420: a sweep over the places; 412 also paralyses through the other seat's next turn.
Run sweep(int amount, std::function<PlaceList(const Step&)> places, bool palsy = false, bool ends_if_none = false) {
    return [=](const Step& s) {
        if (s.step() >= 1) return s.damage();
        const PlaceList at = places(s);
        if (at.empty() && ends_if_none) return s.end();
        for (const auto& [seat, place] : at) {
            spell_hit(s, amount, seat, place);
            if (palsy) Step::grant(B_d::piece_at(seat, place), skill::palsy, 1);
        }
        s.next(1);
        if (at.empty()) return s.end();
        show_each(s, "explosion", at);
    };
}

// 405: one card more than the caster's monsters that died this turn.
void requiem(const Step& s) {
    if (s.step() == 0) {
        s.next(1);
        return s.show("buff", s.seat(), k_hero_place);
    }
    const auto& dead = B_d::destroyed_monster();
    const int n =
        int(std::count_if(dead.begin(), dead.end(), [&](const auto& d) { return d.seat == s.seat() && d.age == 0; }));
    s.set_arg(1, n + 1);
    Step::queue(record(step::draw, s.seat(), s.args(), 3));
    s.end();
}

// 406: a player draws a card; a monster is healed 4.
void renewal(const Step& s) {
    if (s.step() == 0) return announce(s, "buff");
    if (!s.second_piece()) return s.end();
    if (tp(s) == k_hero_place) {
        s.recompute();
        return s.engine().draw_card(ts(s), 1);
    }
    spell_heal(s, 4, ts(s), tp(s));
    s.damage();
}

// 407: the target is exiled.
void banish(const Step& s) {
    auto m = s.second();
    if (!m) return s.end();
    s.recompute();
    s.engine().vanish_array.push_back(m->total_field_number);
    s.show("debuff", ts(s), tp(s));
}

// 410: the target changes sides, to the facing cell.
void defection(const Step& s) {
    if (s.step() == 0) return announce(s, "buff");
    if (!s.second()) return s.end();
    s.engine().change_control(ts(s), tp(s), 1 - ts(s), 2 - tp(s));
    s.recompute();
}

// 411: an own monster steps aside in its row; an enemy monster takes 2.
void gust(const Step& s) {
    switch (s.step()) {
        case 0:
            return announce(s, ts(s) == s.seat() ? "buff" : "explosion");
        case 1:
            if (!s.second()) return s.end();
            if (ts(s) == s.seat()) return second_choice(s, Target::empty_cell_beside_self, 2);
            spell_hit(s, 2, ts(s), tp(s));
            return s.damage();
        default: {
            const auto from = kept(s);
            if (!from) return s.end();
            return s.engine().move((*from)[0], (*from)[1], s.arg(3));
        }
    }
}

// 413: an Iron Warden in the chosen own cell, then 3 to the monster facing it.
void iron_warden(const Step& s) {
    const int cell = tp(s);
    const int facing = 2 - cell;
    switch (s.step()) {
        case 0:
            s.next(1);
            summon_into(s, k_iron_warden, s.seat(), cell);
            return s.engine().summon_monster();
        case 1:
            if (!monster_at(s.other(), facing)) return s.end();
            s.next(2);
            s.show("explosion", s.other(), facing);
            return spell_hit(s, 3, s.other(), facing);
        default:
            return s.damage();
    }
}

// 424: an own monster is destroyed; if it died (not exiled), the caster's player takes its attack,
// heals its remaining health and the turn ends.
void sacrifice(const Step& s) {
    switch (s.step()) {
        case 0: {
            auto m = s.second();
            if (!m) return s.end();
            s.next(1);
            s.recompute();
            m->dead = true;
            s.set_arg(0, m->attack);
            s.set_arg(1, m->remaining());
            B_d::set_now_destroying({});
            B_d::set_set_destroying(m->total_field_number);
            return s.show("debuff", ts(s), tp(s));
        }
        case 1: {
            const auto& died = B_d::now_destroying();
            if (std::find(died.begin(), died.end(), B_d::set_destroying()) == died.end()) return s.end();
            s.next(2);
            return s.show("buff", s.seat(), k_hero_place);
        }
        default: {
            // The turn ends after the spell for whoever cast it: the local seat, or the CPU in a CPU
            // battle (no one else would end the CPU's turn for it).
            if (B_d::turn_owner() == B_d::player() || cpu_battle()) B_d::set_turn_end_flag(true);
            if (auto p = s.own_player()) p->attack += s.arg(0);
            spell_heal(s, std::max(0, s.arg(1)), s.seat(), k_hero_place);
            return s.damage();
        }
    }
}

// 425: the most recent death of either seat returns as the caster's monster.
void revive(const Step& s) {
    const auto& dead = B_d::destroyed_monster();
    if (dead.empty() || monster_at(s.seat(), tp(s))) return s.end();
    summon_into(s, dead.back().card_number, s.seat(), tp(s));
    s.engine().summon_monster();
}

// 426: the caster's monsters are exiled; a Colossus takes the middle cell if it is free.
void colossus_rite(const Step& s) {
    if (s.step() == 0) {
        const PlaceList own = monsters_of(s.seat());
        for (const auto& [seat, cell] : own)
            s.engine().vanish_array.push_back(monster_at(seat, cell)->total_field_number);
        s.next(1);
        if (own.empty()) return s.end();
        s.recompute();
        return show_each(s, "debuff", own);
    }
    if (B_d::piece_at(s.seat(), 1)) return s.end();
    summon_into(s, k_colossus, s.seat(), 1);
    s.engine().summon_monster();
}

// 427: a token in the chosen empty cell, for whichever seat owns it.
void seedling(const Step& s) {
    if (B_d::piece_at(ts(s), tp(s))) return s.end();
    summon_into(s, k_wisp, ts(s), tp(s));
    s.engine().summon_monster();
}

// 430: the caster's monsters +2/+2 for good.
void rally(const Step& s) {
    const PlaceList own = monsters_of(s.seat());
    if (own.empty()) return s.end();
    for (const auto& [seat, cell] : own) Step::enchant(monster_at(seat, cell), {2, 2, k_for_good});
    s.recompute();
    show_each(s, "buff", own);
}

// 431: one more mana slot; a one-off mana turns into a current one when the slots and one-off mana
// make exactly 16.
void mana_well(const Step& s) {
    const int seat = s.seat();
    if (B_d::mana_max(seat) < k_mana_cap) {
        B_d::set_mana_max(seat, B_d::mana_max(seat) + 1);
        B_d::set_extra_mana(seat, B_d::extra_mana(seat) + 1);
        if (B_d::mana_max(seat) + B_d::static_mana(seat) == k_mana_cap + 1) {
            B_d::set_static_mana(seat, B_d::static_mana(seat) - 1);
            B_d::set_mana_now(seat, B_d::mana_now(seat) + 1);
        }
    }
    B_d::change_mana();
    s.show("buff", seat, k_hero_place);
}

// 432: 2 to the target, and a card for the caster when the target was a doll.
void doll_breaker(const Step& s) {
    switch (s.step()) {
        case 0:
            return announce(s, "explosion");
        case 1: {
            auto m = s.second();
            if (!m) return s.end();
            if (m->doll) s.next(2);
            spell_hit(s, 2, ts(s), tp(s));
            return s.damage();
        }
        default:
            return s.engine().draw_card(s.seat(), 1);
    }
}

// 433: a monster gets +2/+3 and Taunt; the caster's player is healed 2 and then draws 2.
void bulwark(const Step& s) {
    if (s.step() == 0) return announce(s, "buff");
    if (tp(s) == k_hero_place) {
        s.set_arg(1, 2);
        Step::queue(record(step::draw, s.seat(), s.args(), 1));
        spell_heal(s, 2, s.seat(), k_hero_place);
        return s.damage();
    }
    auto m = s.second();
    if (!m) return s.end();
    Step::enchant(m, {2, 3, k_for_good});
    if (!Step::holds_own(m, skill::taunt)) Step::add_keyword(m, skill::taunt);
    s.recompute();
    s.end();
}

// 434: 5 to the target enemy monster, 1 to each occupied cell beside it of that seat.
void shrapnel(const Step& s) {
    if (s.step() >= 1) return s.damage();
    const int seat = ts(s), cell = tp(s);
    s.next(1);
    const std::vector<int> beside = cell == 1 ? std::vector<int>{0, 2} : std::vector<int>{1};
    for (int c : beside)
        if (monster_at(seat, c)) {
            spell_hit(s, 1, seat, c);
            s.play_effect("explosion", seat, c);
        }
    spell_hit(s, 5, seat, cell);
    s.show("explosion", seat, cell);
}

// 435: the caster's player +3 attack and Heavy Armor to the end of this turn.
void war_cry(const Step& s) {
    auto p = s.own_player();
    if (!p) return s.end();
    s.recompute();
    p->attack += 3;
    Step::grant(p, skill::heavy_armor, 0);
    s.show("buff", s.seat(), k_hero_place);
}

// 437: a Shield Golem in each empty own cell facing an enemy monster.
void shield_wall(const Step& s) {
    bool any = false;
    for (int cell = 0; cell < 3; ++cell)
        if (!B_d::piece_at(s.seat(), cell) && monster_at(s.other(), 2 - cell)) {
            summon_into(s, k_shield_golem, s.seat(), cell);
            any = true;
        }
    if (!any) return s.end();
    s.engine().summon_monster();
}

// 441: a doll is destroyed.
void doll_smash(const Step& s) {
    if (s.step() == 0) return announce(s, "explosion");
    auto m = s.second();
    if (m && m->doll) {
        m->dead = true;
        s.recompute();
    }
    s.end();
}

// 442: an enemy monster loses every skill and gets +2 attack; the caster draws a card.
void oblivion(const Step& s) {
    switch (s.step()) {
        case 0:
            return announce(s, "buff");
        case 1: {
            auto m = s.second();
            if (!m) return s.end();
            if (s.engine().check_skill(ts(s), tp(s), skill::taunt)) m->untauntize();
            m->default_skill.clear();
            m->enchant_skill.clear();
            Step::enchant(m, {2, 0, k_for_good});
            s.next(2);
            s.recompute();
            return s.end();
        }
        default:
            return s.engine().draw_card(s.seat(), 1);
    }
}

// 444: the chosen player draws 2.
void insight(const Step& s) {
    if (s.step() == 0) return announce(s, "buff");
    s.set_arg(1, 2);
    Step::queue(record(step::draw, ts(s), s.args(), 1));
    s.end();
}

// 445: a copy of an own monster (damage, enchantments and all) in an empty cell of its seat.
void mirror_image(const Step& s) {
    switch (s.step()) {
        case 0:
            if (!s.second()) return s.end();
            return second_choice(s, Target::self_seat_empty_cell, 1);
        case 1: {
            const auto from = kept(s);
            if (!from || !monster_at((*from)[0], (*from)[1])) return s.end();
            s.next(2);
            return s.show("buff", (*from)[0], (*from)[1]);
        }
        case 2: {
            const auto from = kept(s);
            auto m = from ? monster_at((*from)[0], (*from)[1]) : nullptr;
            if (!m) return s.end();
            s.engine().summon_array.push_back(
                {m->card_number, s.arg(2), s.arg(3), false, {}, std::pair{(*from)[0], (*from)[1]}});
            s.next(3);
            s.recompute();
            return s.end();
        }
        default:
            return s.engine().summon_monster();
    }
}

// 446: the caster's next card this turn is cheaper (one use), and a soul while it has room.
void offering(const Step& s) {
    auto p = s.own_player();
    if (!p) return s.end();
    s.recompute();
    p->enchant_skill.push_back({skill::next_card_cheaper, 0, 1});
    if (B_d::soul_now(s.seat()) <= 2) {
        B_d::set_soul_now(s.seat(), B_d::soul_now(s.seat()) + 1);
        B_d::change_soul();
    }
    s.show("buff", s.seat(), k_hero_place);
}

// 447: 2 soul buy another turn; without them, Sproutlings fill the caster's empty cells.
void time_warp(const Step& s) {
    const int seat = s.seat();
    if (B_d::soul_now(seat) >= 2) {
        B_d::set_soul_now(seat, B_d::soul_now(seat) - 2);
        B_d::change_soul();
        s.show("buff", seat, k_hero_place);
        B_d::set_add_turn(seat, B_d::add_turn(seat) + 1);
        return s.recompute();
    }
    bool any = false;
    for (int cell = 0; cell < 3; ++cell)
        if (!B_d::piece_at(seat, cell)) {
            summon_into(s, k_sproutling, seat, cell);
            any = true;
        }
    if (!any) return s.end();
    s.engine().summon_monster();
}

// 448: a monster steps aside to an empty cell beside it in its row.
void sidestep(const Step& s) {
    switch (s.step()) {
        case 0:
            if (!s.second()) return s.end();
            return second_choice(s, Target::empty_cell_beside_self, 1);
        case 1: {
            const auto from = kept(s);
            if (!from || !monster_at((*from)[0], (*from)[1])) return s.end();
            s.next(2);
            return s.show("buff", (*from)[0], (*from)[1]);
        }
        default: {
            const auto from = kept(s);
            if (!from) return s.end();
            return s.engine().move((*from)[0], (*from)[1], s.arg(3));
        }
    }
}

}  // namespace

Rows spells_400_448() {
    const auto other_monsters = [](const Step& s) { return monsters_of(s.other()); };
    const auto other_side = [](const Step& s) { return occupied(s.other()); };
    const auto everything = [](const Step&) {
        PlaceList all = occupied(0);
        const PlaceList second = occupied(1);
        all.insert(all.end(), second.begin(), second.end());
        return all;
    };
    return {
        {400, "cataclysm", cataclysm, untargeted(), {}},
        {401,
         "blessed armor",
         on_target("buff",
                   [](const Step& s, const battle::Monster_spritePtr& m) {
                       s.recompute();
                       Step::enchant(m, {2, 2, k_for_good});
                       Step::grant(m, skill::armor, k_for_good);
                       s.end();
                   }),
         targeted(Target::other_monster),
         {}},
        {402, "firestorm", sweep(3, other_monsters, false, true), untargeted(), {}},
        {403,
         "oath of growth",
         on_target("buff",
                   [](const Step& s, const battle::Monster_spritePtr& m) {
                       s.recompute();
                       m->default_skill.push_back(s.seat() == 0 ? k_growth_seat_0 : k_growth_seat_1);
                       s.end();
                   }),
         targeted(Target::other_monster),
         {}},
        {404,
         "crippling bolt",
         [](const Step& s) {
             if (s.step() == 0) return announce(s, "explosion");
             auto m = s.second();
             if (!m) return s.end();
             Step::enchant(m, {-2, 0, 0});
             spell_hit(s, 2, ts(s), tp(s));
             s.damage();
         },
         targeted(Target::other_monster),
         {}},
        {405, "requiem", requiem, untargeted(), {}},
        {406, "renewal", renewal, targeted(Target::any_place), {}},
        {407, "banish", banish, targeted(Target::attack_3_down), {}},
        {410, "defection", defection, targeted(Target::unfaced_enemy), {}},
        {411, "gust", gust, targeted(Target::enemy_then_own_stepper), {}},
        {412, "thunderclap", sweep(1, other_side, true), untargeted(), {}},
        {413, "iron warden", iron_warden, targeted(Target::own_empty_cell), {}},
        {414,
         "foresight",
         [](const Step& s) {
             if (s.step() == 0) {
                 s.next(1);
                 return s.show("buff", s.seat(), k_hero_place);
             }
             s.engine().draw_card(s.seat(), 3);
         },
         untargeted(),
         {}},
        {415,
         "recall",
         on_target("buff",
                   [](const Step& s, const battle::Monster_spritePtr& m) {
                       s.engine().bounce_array.push_back({m->total_field_number, {}});
                       s.engine().bounce();
                   }),
         targeted(Target::another_monster),
         {}},
        {416,
         "porcelain curse",
         on_target("buff",
                   [](const Step& s, const battle::Monster_spritePtr&) {
                       s.engine().change_monster(ts(s), tp(s), k_porcelain_doll);
                       s.recompute();
                   }),
         targeted(Target::other_monster),
         {}},
        {417,
         "veil",
         on_target("buff",
                   [](const Step& s, const battle::Monster_spritePtr& m) {
                       s.recompute();
                       Step::grant(m, skill::camouflage, 1);
                       Step::grant(m, skill::phantom, 1);
                       s.end();
                   }),
         targeted(Target::other_monster),
         {}},
        {420, "inferno", sweep(4, everything), untargeted(), {}},
        {421,
         "drain",
         [](const Step& s) {
             if (s.step() == 0) return announce(s, "explosion");
             if (!s.second()) return s.end();
             s.recompute();
             spell_hit(s, 2, ts(s), tp(s));
             spell_heal(s, 2, s.seat(), k_hero_place);
             s.damage();
         },
         targeted(Target::other_monster),
         {}},
        {422,
         "execution",
         on_target("explosion",
                   [](const Step& s, const battle::Monster_spritePtr& m) {
                       s.recompute();
                       m->dead = true;
                       s.end();
                   }),
         targeted(Target::other_non_doll),
         {}},
        {423,
         "reckless might",
         on_target("buff",
                   [](const Step& s, const battle::Monster_spritePtr& m) {
                       s.recompute();
                       Step::enchant(m, {3, -1, k_for_good});
                       s.end();
                   }),
         targeted(Target::other_monster),
         {}},
        {424, "sacrifice", sacrifice, targeted(Target::own_monster), {}},
        {425,
         "revive",
         revive,
         [](const Step& s) {
             if (B_d::destroyed_monster().empty()) return s.answer(check_code::unusable);
             s.answer_class(Target::own_empty_cell);
         },
         {}},
        {426, "colossus rite", colossus_rite, untargeted(), {}},
        {427, "seedling", seedling, targeted(Target::empty_cell), {}},
        {430, "rally", rally, untargeted(), {}},
        {431, "mana well", mana_well, untargeted(), {}},
        {432, "doll breaker", doll_breaker, targeted(Target::other_monster), {}},
        {433, "bulwark", bulwark, targeted(Target::monster_then_own_player), {}},
        {434, "shrapnel", shrapnel, targeted(Target::enemy_monster), {}},
        {435, "war cry", war_cry, untargeted(), {}},
        {436,
         "restoration",
         [](const Step& s) {
             if (s.step() == 0) {
                 s.next(1);
                 return s.show("buff", s.seat(), k_hero_place);
             }
             spell_heal(s, 8, s.seat(), k_hero_place);
             s.damage();
         },
         untargeted(),
         {}},
        {437, "shield wall", shield_wall, untargeted(), {}},
        {440, "fire bolt", strike(3), targeted(Target::other_monster), {}},
        {441, "doll smash", doll_smash, targeted(Target::other_doll), {}},
        {442,
         "oblivion",
         oblivion,
         [](const Step& s) {
             s.answer_class(Target::monster_off_self_seat, std::array{s.seat(), k_hero_place});
         },
         {}},
        {443, "meteor", strike(8), targeted(Target::any_place), {}},
        {444, "insight", insight, targeted(Target::player), {}},
        {445,
         "mirror image",
         mirror_image,
         [](const Step& s) {
             s.answer_class(Target::own_monster_if_self_room, std::array{s.seat(), k_hero_place});
         },
         {}},
        {446, "offering", offering, untargeted(), {}},
        {447, "time warp", time_warp, untargeted(), {}},
        {448, "sidestep", sidestep, targeted(Target::other_can_step_aside), {}},
    };
}

}  // namespace engine::catalogue
