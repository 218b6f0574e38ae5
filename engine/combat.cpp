// The attack: the wind-up records it, turns the fighters, decides the strike-back and raises the
// attack triggers; the exchange of blows animates and hands its entries to the damage batch.
#include "engine/Ability.hpp"
#include "engine/board_access.hpp"

#include "app/S_d.hpp"
#include "battle/motion.hpp"
#include "kit/card_face.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

using battle::B_d;
using battle::make_args;
using battle::valid_seat;
using std::nullopt;

// Slots 0 to 2 are monsters and 3 is the player. Either piece may be missing: its own turn and
// triggers are then skipped, and the step still ends in next_play.
void Ability::attack_1(int seat, int attacker, int target) {
    const int other = 1 - seat;
    // damage() reads this record back to raise guardian strikes and empties it at the first hit
    // that gets through, so it must be set before the blows are queued.
    B_d::set_now_attack({seat, attacker, other, target});
    auto a = B_d::piece_at(seat, attacker);
    auto t = B_d::piece_at(other, target);
    if (a) a->addchild_number = 2;
    if (t) t->addchild_number = 1;
    B_d::change_chara_depth();

    // Decided once, here, and kept in B_d because attack_2 runs as a later step. A trigger that
    // changes the target's attack in between alters the size of the strike-back, not whether it
    // takes place.
    const bool strikes_back = t && t->attack > 0;
    B_d::set_blocker_power(strikes_back);
    auto face = [](const battle::FieldPtr& piece, int s1, int p1, int s2, int p2) {
        if (!piece || !valid_seat(s1) || !valid_seat(s2) || p1 < 0 || p1 > 3 || p2 < 0 || p2 > 3) return;
        const double angle = B_d::radian_A[std::size_t(s1)][std::size_t(p1)][std::size_t(s2)][std::size_t(p2)].angle;
        battle::tween(piece, 0.1, "easeOut")->animate("rotation", B_d::adjest_radian(angle, *piece));
    };
    face(a, seat, attacker, other, target);
    if (strikes_back) face(t, other, target, seat, attacker);
    after(0.1, [this] { next_play(); });

    // Each trigger goes to the very front without a piece id: the attacker's run first, its
    // last-listed skill first, then the target's, then the exchange.
    const bool head_on = attacker == 2 - target;
    auto target_m = monster_at(other, target);
    if (target_m)
        for (int s : target_m->skill) {
            // head_on pairs the lanes 0-2, 1-1 and 2-0, since the two sides number their cells
            // mirrored; a target of 3 would need attacker -1 and so never matches. A blocking
            // skill is thus raised only by the attacker directly opposite.
            if (timing_of_skill(s) == timing::blocking && head_on)
                push(record(ability_of_skill(s), other, make_args({other, target, nullopt, nullopt}), 0));
            if (s == skill::head_on && head_on)
                push(record(ability_id::head_on_disarm, other, make_args({other, target, seat, attacker}), 0));
            if (s == skill::thorns && attacker != battle::k_hero_place)
                push(record(ability_id::thorns, other, make_args({other, target, seat, attacker}), 0));
        }
    if (auto attacker_m = monster_at(seat, attacker))
        for (int s : attacker_m->skill) {
            if (timing_of_skill(s) == timing::attacking)
                push(record(ability_of_skill(s), seat, make_args({seat, attacker, nullopt, nullopt}), 0));
            if (s == skill::player_charge && target == battle::k_hero_place)
                push(record(ability_id::charge_bonus, seat, make_args({seat, attacker, nullopt, nullopt}), 0));
            if (s == skill::head_on && head_on)
                push(record(ability_id::head_on_disarm, seat, make_args({seat, attacker, other, target}), 0));
        }
}

void Ability::attack_2(int seat, int attacker, int target) {
    const int other = 1 - seat;
    auto a = B_d::piece_at(seat, attacker);
    auto t = B_d::piece_at(other, target);
    if (!a || !t) {
        // A fighter that left the board between wind-up and blow: there is no exchange. The unit of
        // damage_time that the exchange's batch would have consumed is consumed here, or every death
        // after this attack would stay held back.
        push(record(step::after_damage, 0, nullptr, 0));
        next_play();
        return;
    }
    // Minus one marks a player as the source. damage() looks up only ids from 0 upward, so a
    // player's blow never brings source skills such as deadly or pierce with it.
    const int a_id = attacker < 3 ? a->total_field_number : -1;
    const int t_id = target < 3 ? t->total_field_number : -1;
    const int a_type = attacker < 3 ? damage_type::monster_blow : damage_type::player_blow;
    const int t_type = target < 3 ? damage_type::monster_blow : damage_type::player_blow;
    const bool both = B_d::blocker_power();
    const auto pa = place_of(seat, attacker);
    const auto pt = place_of(other, target);
    // A player's attack lasts for one exchange: it is kept in before_attack and set to zero, on
    // either side. This must come after the damage entries are built, as they read attack.
    auto spend = [a, t, attacker, target] {
        for (auto [piece, place] : {std::pair{a, attacker}, std::pair{t, target}})
            if (place == 3) {
                piece->before_attack = piece->attack;
                piece->attack = 0;
            }
    };
    // The 0.1 delay and the 0.3 flight add up to the 0.4 after which the blow is handled below.
    // share is the part of the way covered: from x 100 to x 300 with 0.45 ends at 190, so two
    // lunging pieces stop just short of each other.
    auto lunge = [](const battle::FieldPtr& piece, const battle::Place& from, const battle::Place& to, double share) {
        battle::tween(piece, 0.3, "easeInBack")
            ->delay(0.1)
            .animate("x", from.x * (1 - share) + to.x * share)
            .animate("y", from.y * (1 - share) + to.y * share);
    };
    auto recoil = [](const battle::FieldPtr& piece, const battle::Place& home) {
        battle::tween(piece, 0.5, "easeOutBack")->animate("x", home.x).animate("y", home.y);
        battle::legs(piece, 0.1, 2)->animate("scaleY", 0.7).animate("scaleX", 1.3);
    };

    if (both) {
        lunge(a, pa, pt, 0.45);
        lunge(t, pt, pa, 0.45);
        if (effect_) effect_->make_delay(0.25, "attack", (pa.x + pt.x) / 2, (pa.y + pt.y) / 2, 3);
        after(0.4, [this, a, t, pa, pt, seat, other, attacker, target, a_id, t_id, a_type, t_type, spend, recoil] {
            recoil(a, pa);
            recoil(t, pt);
            battle::tween(t, 0.2)->animate("rotation", 0);
            // Both entries go into the same batch, so each blow is tested against the board before
            // either lands and two fighters can destroy each other.
            damage_array.push_back({a->attack, other, target, a_type, a_id});
            damage_array.push_back({t->attack, seat, attacker, t_type, t_id});
            spend();
            battle::tween(a, 0.2)->animate("rotation", 0);
            after(0.2, [this] { damage(); });
        });
        return;
    }

    lunge(a, pa, pt, 0.7);
    // The push grows with the attack up to a ceiling: attack 3 gives 17, attack 7 would give 33
    // and is held at 30.
    const int knock = std::min(30, 4 * a->attack + 5);
    after(0.4, [this, a, t, pa, pt, seat, other, attacker, target, a_id, a_type, spend, recoil, knock] {
        damage_array.push_back({a->attack, other, target, a_type, a_id});
        spend();
        // damage() schedules next_play itself, so neither kind of exchange calls it; a second call
        // would advance the work twice.
        damage();
        if (effect_) effect_->make("attack", pt.x, pt.y, 3);
        recoil(a, pa);
        battle::tween(a, 0.2)->animate("rotation", 0);
        double angle = 0;
        if (valid_seat(seat) && attacker >= 0 && attacker <= 3 && target >= 0 && target <= 3)
            angle =
                B_d::radian_A[std::size_t(seat)][std::size_t(attacker)][std::size_t(other)][std::size_t(target)].angle;
        battle::tween(t, 0.1, "easeOut")
            ->animate("x", pt.x + knock * std::sin(angle))
            .animate("y", pt.y - knock * std::cos(angle));
        battle::after(0.4, [t, pt] { battle::tween(t, 0.3)->animate("x", pt.x).animate("y", pt.y); });
    });
}

}  // namespace engine
