/*
 * Turns the calls a catalogue row makes into work on the shared Ability engine: records pushed for
 * later, entries added to its damage batch, effects, target choices and check answers. Queueing
 * and damage calls only store work, so a step still has to end through a call that resumes the
 * stack. The piece helpers are static and change a monster or player directly, without queueing a
 * recomputation.
 */
#include "engine/catalogue/step.hpp"
#include "engine/board_access.hpp"

#include <algorithm>

namespace engine::catalogue {

using battle::B_d;

void Step::recompute() const {
    Ability::push(record(step::recompute, seat(), c_.args, 0));
}

// The card count travels in args index 1, so 2 cards give {0, 2, 0, 0}.
void Step::queue_draw(int draw_seat, int cards) const {
    Ability::push(record(step::draw, draw_seat, battle::make_args({0, cards, 0, 0}), 0));
}

void Step::show(std::string_view name, int at_seat, int place, double hue) const {
    const auto p = place_of(at_seat, place);
    show_at(name, p.x, p.y, hue);
}

void Step::show_at(std::string_view name, double x, double y, double hue) const {
    if (a_.effect()) {
        a_.effect()->make(name, x, y, 2, true, hue);
        return;
    }
    // No effect layer (a rules-only run): the step still resumes exactly once.
    if (B_d::same_time_effect()) return;
    // While this flag is set, further calls return above, so a step showing three places advances
    // the stack once, not three times.
    B_d::set_same_time_effect(true);
    a_.next_play();
}

void Step::play_effect(std::string_view name, int at_seat, int place, double hue) const {
    // Nothing resumes the stack here, with or without an effect layer; the caller needs another
    // end.
    if (!a_.effect()) return;
    const auto p = place_of(at_seat, place);
    a_.effect()->make(name, p.x, p.y, 2, false, hue);
}

void Step::wait(double seconds) const {
    // The callback captures the engine and not this, because the Step may be gone when the timer
    // fires.
    Ability* engine = &a_;
    a_.wait(seconds, [engine] { engine->next_play(); });
}

void Step::open(Opening opening) const {
    switch (opening) {
        case Opening::light:
            a_.trigger_ability();
            return;
        case Opening::light_12:
            a_.trigger_ability(1.2);
            return;
        case Opening::death_light:
            a_.death_ability();
            return;
        case Opening::hand_light:
            a_.hand_ability();
            return;
        case Opening::cip:
        case Opening::cip_05:
            // Queued before show, which without an effect layer can call next_play at once and
            // must find step 1 waiting.
            next(1);
            show("cip", own_seat(), own_cell(), opening == Opening::cip_05 ? 0.5 : 0);
            return;
    }
}

void Step::choose(Target target_class, double hue) const {
    choose(target_class, own_place(), hue);
}

void Step::choose(Target target_class, std::optional<std::array<int, 2>> self, double hue) const {
    if (step() == 0)
        a_.target_ability(false, target_class, self, hue);
    else
        a_.target_ability_2(false, target_class, self);
}

void Step::choose_then(Target target_class, std::optional<std::array<int, 2>> self, int next_step) const {
    a_.target_ability_ex(false, target_class, self, next_step);
}

void Step::hit(int amount, int at_seat, int place, int type) const {
    a_.damage_array.push_back({amount, at_seat, place, type, std::nullopt});
}

void Step::heal(int amount, int at_seat, int place, int type) const {
    // Either sign of amount heals: 4 and -4 both store -4. The trailing true still marks a heal of
    // 0, which the sign cannot.
    a_.damage_array.push_back({-std::abs(amount), at_seat, place, type, std::nullopt, true});
}

void Step::enchant(const battle::FieldPtr& piece, Status s) {
    if (piece) piece->enchant_status.push_back({s.attack, s.health, s.turns});
}

void Step::grant(const battle::FieldPtr& piece, int skill, int turns) {
    if (piece) piece->enchant_skill.push_back({skill, turns});
}

void Step::add_keyword(const battle::Monster_spritePtr& m, int skill) {
    if (!m) return;
    // Duplicates are not checked here; callers that want a single copy test holds_own first.
    m->default_skill.push_back(skill);
    if (skill == battle::skill::taunt) m->tauntize();
}

void Step::remove_keyword(const battle::Monster_spritePtr& m, int skill) {
    if (!m) return;
    auto& own = m->default_skill;
    auto it = std::find(own.begin(), own.end(), skill);
    // A monster without the keyword leaves here, so its frame is not faded out for nothing.
    if (it == own.end()) return;
    own.erase(it);
    if (skill == battle::skill::taunt) m->untauntize();
}

bool Step::holds_own(const battle::Monster_spritePtr& m, int skill) {
    return m && std::find(m->default_skill.begin(), m->default_skill.end(), skill) != m->default_skill.end();
}

void Step::answer(int check_code, const SelectArray& places) const {
    if (!c_.result) return;
    c_.result->check = check_code;
    c_.result->select_array = places;
}

void Step::answer_class(Target target_class, std::optional<std::array<int, 2>> self) const {
    const auto found = Ability::check_target(true, target_class, self);
    if (found.count > 0)
        answer(check_code::targeted, found.select_array);
    else
        answer(check_code::unusable);
}

}  // namespace engine::catalogue
