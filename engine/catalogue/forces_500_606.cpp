// Forces: topaz heals (or at level 1 weakens an enemy), sapphire brings a doll, ruby burns,
// emerald strengthens, amethyst draws (at level 0 at a cost of 2 life). Statuses: mana and soul
// loss, and Illness, which weakens its own monster for good. A Force's args are [seat, 0 or 3,
// target seat, target place].
#include "engine/catalogue/ranges.hpp"

#include "battle/B_d.hpp"

namespace engine::catalogue {

using battle::B_d;
using battle::k_hero_place;
using battle::make_args;

namespace {

constexpr int k_small_doll = 14, k_big_doll = 15;

Run targets(Target target_class, bool always) {
    return [target_class, always](const Step& s) {
        const auto found = Ability::check_target(true, target_class, std::array{s.seat(), k_hero_place});
        if (found.count > 0 || always)
            s.answer(check_code::targeted, found.select_array);
        else
            s.answer(check_code::unusable);
    };
}

void recompute_now(const Step& s) {
    Step::queue(record(step::recompute, s.seat(), make_args({0, 1, 0, 0}), 0));
}

// 500, 501: heal 2 (level 1: an enemy target loses 2 health for good instead).
void topaz(const Step& s) {
    const bool heal = s.id() == 500 || s.second_seat() == s.seat();
    if (s.step() == 0) {
        s.next(1);
        return s.show(heal ? "buff" : "debuff", s.second_seat(), s.second_place());
    }
    if (heal) {
        s.heal(2, s.second_seat(), s.second_place(), k_spell_damage);
        return s.damage();
    }
    Step::enchant(B_d::piece_at(s.second_seat(), s.second_place()), {0, -2, k_for_good});
    recompute_now(s);
    s.end();
}

// 510, 511: a doll on an empty own cell, or into the hand when the player is chosen.
void sapphire(const Step& s) {
    const int card = s.id() == 510 ? k_small_doll : k_big_doll;
    const int place = s.second_place();
    if (place >= 0 && place <= 2) {
        s.engine().summon_array.push_back({card, s.second_seat(), place, false, {}, std::nullopt});
        return s.engine().summon_monster();
    }
    if (place == k_hero_place && battle::valid_seat(s.seat())) {
        B_d::mut_add_card_A()[std::size_t(s.seat())].push_back({card, std::nullopt});
        return s.engine().add_card();
    }
    s.end();
}

// 520, 521: 1 or 2 damage.
void ruby(const Step& s) {
    if (s.step() == 0) {
        s.next(1);
        return s.show("explosion", s.second_seat(), s.second_place());
    }
    s.hit(s.id() == 520 ? 1 : 2, s.second_seat(), s.second_place(), k_spell_damage);
    s.damage();
}

// 530, 531: +1 or +2 attack for good (a player's own attack).
void emerald(const Step& s) {
    if (s.step() == 0) {
        s.next(1);
        return s.show("buff", s.second_seat(), s.second_place());
    }
    const int n = s.id() == 530 ? 1 : 2;
    if (auto p = B_d::piece_at(s.second_seat(), s.second_place())) {
        if (s.second_place() == k_hero_place)
            p->attack += n;
        else
            Step::enchant(p, {n, 0, k_for_good});
    }
    recompute_now(s);
    s.end();
}

// 540, 541: a card; at level 0 the player takes 2 afterwards.
void amethyst(const Step& s) {
    const int seat = s.seat();
    if (s.step() == 0) {
        if (s.id() == 540) s.next(1);
        Step::queue(record(step::draw, seat, make_args({0, 1, 0, 0}), 0));
        return s.end();
    }
    if (s.step() == 1) {
        Step::queue(record(s.id(), seat, make_args({seat, 0, 0, 1}), 2));
        return s.show("explosion", seat, k_hero_place);
    }
    s.hit(2, seat, k_hero_place);
    s.damage();
}

// 600 to 602: Mana Leak takes 1 to 3 mana at the owner's turn start, when it has them.
void mana_leak(const Step& s) {
    const int n = s.id() - 599;
    if (s.step() == 0) return s.open(Opening::light);
    if (B_d::check_mana(s.seat()) < n) return s.end();
    Step::queue(record(step::recompute, s.seat(), s.args(), 2));
    s.show("debuff", s.seat(), k_hero_place);
    B_d::use_mana(s.seat(), n);
}

// 603: Soul Eater takes a soul.
void soul_eater(const Step& s) {
    if (s.step() == 0) {
        if (B_d::soul_now(s.seat()) < 1) return s.end();
        return s.open(Opening::light);
    }
    Step::queue(record(step::recompute, s.seat(), s.args(), 2));
    s.show("buff", s.seat(), s.own_cell());
    B_d::set_soul_now(s.seat(), B_d::soul_now(s.seat()) - 1);
}

// 604 to 606: Illness, Heavy and Dire Illness: -1/-1 to -3/-3 for good.
void illness(const Step& s) {
    const int n = s.id() - 603;
    if (s.step() == 0) return s.open(Opening::light);
    if (auto m = monster_at(s.seat(), s.own_cell())) Step::enchant(m, {-n, -n, k_for_good});
    Step::queue(record(step::recompute, s.seat(), s.args(), 4));
    s.show("debuff", s.seat(), s.own_cell());
}

}  // namespace

Rows forces_500_606() {
    return {
        {500, "topaz", topaz, targets(Target::own_place, false), {}},
        {501, "topaz awakened", topaz, targets(Target::monster_or_own_player, false), {}},
        {510, "sapphire", sapphire, targets(Target::own_empty_cell_or_player, true), {}},
        {511, "sapphire awakened", sapphire, targets(Target::own_empty_cell_or_player, true), {}},
        {520, "ruby", ruby, targets(Target::any_place, false), {}},
        {521, "ruby awakened", ruby, targets(Target::any_place, false), {}},
        {530, "emerald", emerald, targets(Target::own_place, false), {}},
        {531, "emerald awakened", emerald, targets(Target::own_place, false), {}},
        {540,
         "amethyst",
         amethyst,
         [](const Step& s) {
             s.answer(battle::valid_seat(s.seat()) && !B_d::deck(s.seat()).empty() ? check_code::untargeted
                                                                                   : check_code::unusable);
         },
         {}},
        {541,
         "amethyst awakened",
         amethyst,
         [](const Step& s) {
             s.answer(battle::valid_seat(s.seat()) && !B_d::deck(s.seat()).empty() ? check_code::untargeted
                                                                                   : check_code::unusable);
         },
         {}},
        {600, "mana leak", mana_leak, {}, {}},
        {601, "mana leak 2", mana_leak, {}, {}},
        {602, "mana leak 3", mana_leak, {}, {}},
        {603, "soul eater", soul_eater, {}, {}},
        {604, "illness", illness, {}, {}},
        {605, "heavy illness", illness, {}, {}},
        {606, "dire illness", illness, {}, {}},
    };
}

}  // namespace engine::catalogue
