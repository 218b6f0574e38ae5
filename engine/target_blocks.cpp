// The targeting building blocks: announcing a death trigger, finding the candidates of a target
// class, and asking whoever answers the choice (the replay's log, the local player, the CPU, the
// peer). The answer arrives as an action record that writes into the pending step's arguments; it
// is checked against what was offered before that step runs, so that a stray answer from a peer or
// a stored log cannot send an ability at a place it may not act on, and both clients fall back alike.
#include "engine/Ability.hpp"
#include "engine/board_access.hpp"

#include "app/S_d.hpp"
#include "battle/motion.hpp"
#include "kit/Card.hpp"

namespace engine {

using battle::B_d;

namespace {

// [args[0], args[1], first candidate's seat, first candidate's place]: later steps see only these.
ArgsPtr targeted_args(const ArgsPtr& args, const TargetResult& found) {
    battle::Arg seat, place;
    if (found.single_target) {
        seat = (*found.single_target)[0];
        place = (*found.single_target)[1];
    }
    battle::Arg a0 = args && args->size() > 0 ? (*args)[0] : battle::Arg{};
    battle::Arg a1 = args && args->size() > 1 ? (*args)[1] : battle::Arg{};
    return battle::make_args({a0, a1, seat, place});
}

}  // namespace

void Ability::death_ability() {
    push_call(1);
    const auto p = place_of(arg(cur_.args, 0), arg(cur_.args, 1));
    if (effect_)
        effect_->make("deathrattle", p.x, p.y, 2, true, 0.7);
    else
        next_play();
}

void Ability::hand_ability() {
    push_call(1);
    const int seat = arg(cur_.args, 0), id = arg(cur_.args, 1);
    if (auto card = B_d::hand_card(id, seat)) {
        card->start_rainbow();
        // A plain picture of the card over the board, so both players see what the hand card does.
        auto picture = std::make_shared<kit::Card>(card->card_number, 0, false, seat);
        B_d::card_ability_samune = picture;
        if (B_d::total_sprite) {
            picture->set_position(94, 195);
            picture->set_scale(0);
            picture->set_alpha(0);
            B_d::total_sprite->add_child(picture);
            battle::tween(picture, 0.5, "easeOut")->animate("scale", 1).animate("alpha", 1);
            battle::after(1.3, [picture] {
                battle::tween(picture, 0.5, "easeOut")->animate("scale", 0).on_complete([picture] {
                    picture->remove_from_parent(true);
                });
            });
        }
    }
    wait(1.5, [this] { next_play(); });
}

void Ability::target_ability(bool from_player, Target target_class, std::optional<std::array<int, 2>> self,
                             double hue) {
    const auto found = check_target(from_player, target_class, self);
    cur_.args = targeted_args(cur_.args, found);
    if (found.count == 0) {
        next_play();
        return;
    }
    push_call(found.count == 1 ? 2 : 1);
    const auto p = place_of(arg(cur_.args, 0), arg(cur_.args, 1));
    if (effect_)
        effect_->make("cip", p.x, p.y, 2, true, hue);
    else
        next_play();
}

void Ability::target_ability_2(bool from_player, Target target_class, std::optional<std::array<int, 2>> self) {
    push_call(2);
    ask_target(check_target(from_player, target_class, self), cur_.args);
}

void Ability::target_ability_ex(bool from_player, Target target_class, std::optional<std::array<int, 2>> self,
                                int next) {
    const auto found = check_target(from_player, target_class, self);
    cur_.args = targeted_args(cur_.args, found);
    if (found.count == 0) {
        next_play();
        return;
    }
    push_call(next);
    if (found.count == 1) {
        next_play();
        return;
    }
    ask_target(found, cur_.args);
}

void Ability::lane_ability() {
    Offer offer{cur_.args, {}, 0, 0};
    for (int cell = 0; cell < 3; ++cell) offer.places.places[0][std::size_t(cell)] = true;
    offer_ = offer;
    const ArgsPtr args = cur_.args;
    ask([this, args] { bat_.effect_select({}, args, true); },
        [this] {
            // No one answers a lane for the CPU's seat: the time limit's default, at once, on the log.
            B_d::mut_phase().push_back(battle::effect_target_record(0, 0, 0));
            bat_.execute_message();
        },
        prompt::opponent_choosing_target);
}

void Ability::ask_target(const TargetResult& found, const ArgsPtr& args) {
    Offer offer{args, found.select_array, -1, -1};
    if (found.single_target) {
        offer.seat = (*found.single_target)[0];
        offer.place = (*found.single_target)[1];
    }
    offer_ = offer;
    const SelectArray places = found.select_array;
    ask([this, places, args] { bat_.effect_select(places, args, false); }, [this] { bat_.ai_select(); },
        prompt::opponent_choosing_target);
}

void Ability::ask(const std::function<void()>& local, const std::function<void()>& cpu, int waiting_prompt,
                  int answer_kind) {
    const int seat = cur_.seat;
    // Open until the stack resumes: only the answer of this kind may run meanwhile.
    waiting_ = battle::OpenChoice{answer_kind, seat};
    if (app::S_d::replay()) {
        bat_.next_replay();
        return;
    }
    if (B_d::available(seat)) {
        B_d::set_time_up(false);
        B_d::set_rest_time(std::max(B_d::rest_time(), 250));
        local();
        return;
    }
    if (app::S_d::ai()) {
        cpu();
        return;
    }
    B_d::message_change(waiting_prompt);
    if (B_d::turn_owner() != B_d::player()) B_d::set_taiki(true);
    if (int(B_d::phase().size()) > B_d::now_phase()) bat_.execute_message();
}

void Ability::settle_offer(WorkRecord& r) {
    if (!offer_ || r.args != offer_->args) return;
    const Offer offer = *offer_;
    offer_.reset();
    const int seat = arg(r.args, 2, -1), place = arg(r.args, 3, -1);
    const bool offered = battle::valid_seat(seat) && place >= 0 && place <= 3 &&
                         offer.places.places[std::size_t(seat)][std::size_t(place)];
    if (offered) return;
    app::S_d::add_trace("Ability: target answer " + std::to_string(seat) + "," + std::to_string(place) +
                        " was not offered; the first candidate stands");
    set_arg(r.args, 2, offer.seat);
    set_arg(r.args, 3, offer.place);
}

}  // namespace engine
