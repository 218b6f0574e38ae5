// Forces: topaz heals (or at level 1 weakens an enemy), sapphire brings a doll, ruby burns,
// emerald strengthens, amethyst draws (at level 0 at a cost of 2 life). Statuses: mana and soul
// loss, and Illness, which weakens its own monster for good.
#include "engine/forces.hpp"
#include "engine/board_access.hpp"

namespace engine::forces {

using battle::B_d;
using battle::make_args;

namespace {

constexpr int k_for_good = 100;

// An effect at a place that resumes the stack at its end; without the effect layer, at once.
void show(Ability& a, std::string_view name, int seat, int place) {
    // Without the effect layer next_play runs inside this call, so a follow-up step or
    // recomputation has to be pushed before show is called; pushed afterwards, it would miss the
    // stack's next move.
    if (a.effect()) {
        const auto p = place_of(seat, place);
        a.effect()->make(name, p.x, p.y, 2, true);
    } else {
        a.next_play();
    }
}

// n travels as the record's step, but engine_step runs a recomputation the same way whatever step
// it carries.
void recompute(int seat, ArgsPtr args, int n) {
    Ability::push(record(step::recompute, seat, std::move(args), n));
}

// The return value says that the id belongs to a Force, not that it can be used: usability goes
// into result->check, and without a result the finding is dropped. The 3 beside the seat is the
// player's own place. With always set, the Force stays targeted even when the count of places
// found is 0.
bool check_class(Ability::Call& c, int target_class, bool always) {
    const auto found = Ability::check_target(true, target_class, std::array{c.seat, 3});
    if (c.result) {
        c.result->select_array = found.select_array;
        c.result->check = found.count > 0 || always ? check_code::targeted : check_code::unusable;
    }
    return true;
}

}  // namespace

// The status ids 600 to 606 have no check form and fall to the default.
bool check(Ability&, Ability::Call& c) {
    switch (c.id) {
        case 500:
        case 530:
        case 531:
            return check_class(c, 20, false);
        case 501:
            return check_class(c, 21, false);
        case 510:
        case 511:
            return check_class(c, 41, true);
        case 520:
        case 521:
            return check_class(c, 0, false);
        case 540:
        case 541:
            // An empty deck makes the draw unusable. The seat is tested first because it selects
            // the deck.
            if (c.result)
                c.result->check = battle::valid_seat(c.seat) && !B_d::deck(c.seat).empty() ? check_code::untargeted
                                                                                           : check_code::unusable;
            return true;
        default:
            return false;
    }
}

// Arguments 2 and 3 are the target's seat and place; 603 to 606 take their monster's cell from
// argument 1 instead. An ability in two parts queues itself with push_call(1), shows its effect,
// and does its work once the effect hands the stack back.
bool run(Ability& a, Ability::Call& c) {
    const int seat = c.seat;
    const int ts = arg(c.args, 2, -1), tp = arg(c.args, 3, -1);
    const bool own_side = ts == seat;
    switch (c.id) {
        case 500:
        case 501:
            if (c.step == 0) {
                a.push_call(1);
                show(a, c.id == 500 || own_side ? "buff" : "debuff", ts, tp);
            } else if (c.id == 500 || own_side) {
                // A heal is damage with a negative amount: -2 goes through the same batch that
                // carries the burn of 520 and 521.
                a.damage_array.push_back({-2, ts, tp, 3, std::nullopt, true});
                a.damage();
            } else {
                // The piece is looked up after the effect has played; if the place is empty by
                // then, just the recomputation runs.
                if (auto p = B_d::piece_at(ts, tp)) p->enchant_status.push_back({0, -2, k_for_good});
                recompute(seat, make_args({0, 1, 0, 0}), 0);
                a.next_play();
            }
            return true;
        case 510:
        case 511: {
            const int card = c.id == 510 ? 14 : 15;
            // Places 0 to 2 put the doll on the board. Place 3 queues its card for the seat using
            // the Force, whatever ts says, and a missing place (-1) merely moves the stack on.
            if (tp >= 0 && tp <= 2) {
                a.summon_array.push_back({card, ts, tp, false, {}, std::nullopt});
                a.summon_monster();
            } else if (tp == 3 && battle::valid_seat(seat)) {
                B_d::mut_add_card_A()[std::size_t(seat)].push_back({card, std::nullopt});
                a.add_card();
            } else {
                a.next_play();
            }
            return true;
        }
        case 520:
        case 521:
            if (c.step == 0) {
                a.push_call(1);
                show(a, "explosion", ts, tp);
            } else {
                a.damage_array.push_back({c.id == 520 ? 1 : 2, ts, tp, 3, std::nullopt});
                a.damage();
            }
            return true;
        case 530:
        case 531: {
            if (c.step == 0) {
                a.push_call(1);
                show(a, "buff", ts, tp);
                return true;
            }
            const int n = c.id == 530 ? 1 : 2;
            if (auto p = B_d::piece_at(ts, tp)) {
                // Place 3 takes the bonus straight into its attack, while a piece on a cell gets
                // it as a status entry.
                if (tp == 3)
                    p->attack += n;
                else
                    p->enchant_status.push_back({n, 0, k_for_good});
            }
            recompute(seat, make_args({0, 1, 0, 0}), 0);
            a.next_play();
            return true;
        }
        case 540:
        case 541:
            if (c.step == 0) {
                // Records go on the front of the stack, so the draw, pushed second, runs before
                // 540's step 1. 541 queues no step 1 and so ends with the draw, at no cost in
                // life.
                if (c.id == 540) a.push_call(1);
                Ability::push(record(step::draw, seat, make_args({0, 1, 0, 0}), 0));
                a.next_play();
            } else if (c.step == 1) {
                Ability::push(record(c.id, seat, make_args({seat, 0, 0, 1}), 2));
                show(a, "explosion", seat, 3);
            } else {
                a.damage_array.push_back({2, seat, 3, 1, std::nullopt});
                a.damage();
            }
            return true;
        case 600:
        case 601:
        case 602: {
            // Ids 600 to 602 give n of 1 to 3. The loss is all or nothing: 602 with 2 mana left
            // takes the last branch and the mana stays at 2.
            const int n = c.id - 599;
            if (c.step == 0) {
                a.trigger_ability();
            } else if (B_d::check_mana(seat) >= n) {
                recompute(seat, c.args, 2);
                show(a, "debuff", seat, 3);
                B_d::use_mana(seat, n);
            } else {
                a.next_play();
            }
            return true;
        }
        case 603:
            if (c.step == 0) {
                // Tested before the trigger, so without soul the ability passes without firing;
                // the mana loss above triggers first and tests afterwards.
                if (B_d::soul_now(seat) >= 1)
                    a.trigger_ability();
                else
                    a.next_play();
            } else {
                recompute(seat, c.args, 2);
                show(a, "buff", seat, arg(c.args, 1));
                B_d::set_soul_now(seat, B_d::soul_now(seat) - 1);
            }
            return true;
        case 604:
        case 605:
        case 606: {
            // Ids 604 to 606 give n of 1 to 3, so 605 adds an entry of -2 and -2.
            const int n = c.id - 603;
            if (c.step == 0) {
                a.trigger_ability();
                return true;
            }
            const int cell = arg(c.args, 1);
            if (auto m = monster_at(seat, cell)) m->enchant_status.push_back({-n, -n, k_for_good});
            recompute(seat, c.args, 4);
            show(a, "debuff", seat, cell);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace engine::forces
