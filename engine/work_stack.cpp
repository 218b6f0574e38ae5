/*
 * Keeps the battle's pending work on one shared stack of records and plays them one at a time.
 * next_play asks for the next record; drain loops while such requests come in, and next_play_now
 * pops the front record, has accept check it against the board and hands it to play. play makes
 * the record the current call in cur_ and runs it as an engine step or a catalogue ability. The
 * loop goes on only when something calls next_play again, so a step may also pause for a timer or
 * a choice.
 */
#include "engine/Ability.hpp"
#include "engine/catalogue/catalogue.hpp"

#include "app/S_d.hpp"
#include "kit/juggler.hpp"

#include <string>

namespace engine {

using battle::B_d;

// ---------------------------------------------------------------- table and record helpers

int ability_of_skill(int skill) {
    const auto& table = app::S_d::skill_data();
    if (skill < 0 || std::size_t(skill) >= table.size()) return 0;
    return table[std::size_t(skill)].i(1);
}

// An unknown skill gives -1 here, but 0 from ability_of_skill.
int timing_of_skill(int skill) {
    const auto& table = app::S_d::skill_data();
    if (skill < 0 || std::size_t(skill) >= table.size()) return -1;
    return table[std::size_t(skill)].i(2);
}

int arg(const ArgsPtr& args, std::size_t i, int fallback) {
    if (!args || i >= args->size() || !(*args)[i]) return fallback;
    return *(*args)[i];
}

void set_arg(const ArgsPtr& args, std::size_t i, battle::Arg value) {
    if (!args) return;
    // The gap is filled with empty values, for which arg returns its fallback: setting index 3 of
    // a one-value list leaves 1 and 2 empty.
    if (args->size() <= i) args->resize(i + 1);
    (*args)[i] = value;
}

WorkRecord record(int id, int seat, ArgsPtr args, int step) {
    WorkRecord r;
    r.ability = id;
    r.seat = seat;
    r.args = std::move(args);
    r.step = step;
    return r;
}

// Names the source and target by piece id, not by cell, since a piece may move or leave before the
// record is played; accept looks up the cells then.
WorkRecord trigger_record(int id, int seat, ArgsPtr args, int piece_id, int skill, std::optional<int> target_piece) {
    WorkRecord r = record(id, seat, std::move(args), 0);
    r.source_piece = piece_id;
    r.source_skill = skill;
    r.target_piece = target_piece;
    return r;
}

// Read in place: the rules ask for pieces many times a step, and a copy of the board's pointer only to cast
// it costs a pair of atomic counts each time.
battle::Monster_spritePtr monster_at(int seat, int cell) {
    // Only cells 0 to 2 are searched. An empty cell, or one holding another kind of piece, also
    // gives null through the cast.
    if (cell < 0 || cell > 2 || !battle::valid_seat(seat)) return nullptr;
    return std::dynamic_pointer_cast<battle::Monster_sprite>(B_d::field_A[std::size_t(seat)][std::size_t(cell)]);
}

battle::Player_spritePtr player_at(int seat) {
    if (!battle::valid_seat(seat)) return nullptr;
    return std::dynamic_pointer_cast<battle::Player_sprite>(
        B_d::field_A[std::size_t(seat)][std::size_t(battle::k_hero_place)]);
}

std::optional<std::array<int, 2>> cell_of(int piece_id) {
    for (int seat = 0; seat < 2; ++seat)
        for (int cell = 0; cell < 3; ++cell)
            if (auto m = monster_at(seat, cell); m && m->total_field_number == piece_id) return std::array{seat, cell};
    return std::nullopt;
}

void for_each_monster(const std::function<void(int, int, const battle::Monster_spritePtr&)>& visit) {
    for (int seat = 0; seat < 2; ++seat)
        for (int cell = 0; cell < 3; ++cell)
            if (auto m = monster_at(seat, cell)) visit(seat, cell, m);
}

// ---------------------------------------------------------------- the engine object

Ability::Ability(Scene& bat, EffectPtr effect)
    : bat_(bat), effect_(std::move(effect)), alive_(std::make_shared<int>(0)) {
    if (effect_) effect_->add_ability([this] { next_play(); }, [this] { return steps_; });
}

// Both callbacks given to the effect capture this, so they are withdrawn before the object goes.
Ability::~Ability() {
    if (effect_) effect_->add_ability(nullptr);
    kit::juggler().remove_delayed_calls_to(this);
}

int Ability::stocking(int i) {
    // Index 0 is the turn owner's seat and 1 the opponent's: with owner 1, they map to seats 1 and
    // 0.
    return B_d::turn_owner() == 0 ? i : 1 - i;
}

void Ability::for_each_monster_in_turn_order(
    const std::function<void(int, int, const battle::Monster_spritePtr&)>& visit) {
    for (int i = 0; i < 2; ++i) {
        const int seat = stocking(i);
        for (int cell = 0; cell < 3; ++cell)
            if (auto m = monster_at(seat, cell)) visit(seat, cell, m);
    }
}

// The last record pushed plays first, so a step that wants A before B must push B, then A.
void Ability::push(WorkRecord r) {
    B_d::mut_stock().push_front(std::move(r));
}

void Ability::push_call(int step) const {
    // The argument list is shared, not copied, so what this step writes into it is seen by the
    // later one.
    push(record(cur_.id, cur_.seat, cur_.args, step));
}

void Ability::merge_stock() {
    auto& stock = B_d::mut_stock();
    // The second list goes in first so that the first ends up ahead of it: [A, B] and [C] over a
    // stock of [X] give A, B, C, X.
    stock.insert(stock.begin(), stock_2nd.begin(), stock_2nd.end());
    stock.insert(stock.begin(), stock_1st.begin(), stock_1st.end());
    stock_1st.clear();
    stock_2nd.clear();
}

void Ability::after(double seconds, std::function<void()> f) {
    std::weak_ptr<int> alive = alive_;
    kit::juggler().delayed_call(
        seconds,
        [alive, f = std::move(f)] {
            if (!alive.expired()) f();
        },
        this);
}

void Ability::wait(double time, std::function<void()> func) {
    after(time, std::move(func));
}

// ---------------------------------------------------------------- the loop

void Ability::drain() {
    while (resume_) {
        // Cleared before the call, so that a request made during the step survives and runs the
        // loop again.
        resume_ = false;
        next_play_now();
    }
}

void Ability::next_play() {
    // A request from inside a running step is only noted, and the outer drain serves it. Steps
    // that finish at once therefore loop rather than nest ever deeper, and several requests in one
    // step count as one.
    if (depth_ > 0) {
        resume_ = true;
        return;
    }
    ++depth_;
    resume_ = true;
    drain();
    --depth_;
}

CheckResult Ability::play(int num, int P, bool check, ArgsPtr A, int effect_number) {
    CheckResult result;
    guarded([&] {
        B_d::set_same_time_effect(false);
        Call c{num, P, check, std::move(A), effect_number, &result};
        // A check can run in the middle of another step, whose call must be back in place
        // afterwards. Restoring also drops the pointer to the local result.
        const Call saved = cur_;
        cur_ = c;
        if (check) {
            if (!catalogue::check(*this, cur_)) result.check = check_code::unusable;
        } else {
            ++steps_;
            if (observer_) observer_(cur_);
            run_step(cur_);
        }
        cur_ = saved;
    });
    return result;
}

void Ability::run_step(Call& c) {
    if (step::is_engine_step(c.id)) {
        engine_step(c);
        return;
    }
    if (catalogue::run(*this, c)) return;
    // A table may name an ability that has no case: it does nothing, and the battle goes on.
    app::S_d::add_trace("Ability: no case for ability " + std::to_string(c.id) + " step " + std::to_string(c.step));
    // Without this request nothing would take the next record.
    next_play();
}

// Runs outside the stack: it adds nothing to steps_ and has no result to fill in.
void Ability::run_aura(int ability, int seat, int cell) {
    Call c{ability, seat, false, battle::make_args({seat, cell, 0, 0}), 0, nullptr};
    const Call saved = cur_;
    cur_ = c;
    B_d::set_same_time_effect(false);
    if (observer_) observer_(cur_);
    catalogue::aura(*this, cur_);
    cur_ = saved;
}

bool Ability::accept(WorkRecord& r) const {
    if (!r.args) r.args = std::make_shared<Args>();
    if (!r.has_source_piece()) {
        if (!r.hand_card) return true;
        if (!B_d::hand_card(*r.hand_card, r.seat)) return false;
        set_arg(r.args, 1, *r.hand_card);
        return true;
    }
    const auto source = cell_of(*r.source_piece);
    if (!source) return false;
    // cell_of has just found a monster in this cell, so the lookup is not null.
    if (r.source_skill && !monster_at((*source)[0], (*source)[1])->has_skill(*r.source_skill)) return false;
    if (r.target_piece) {
        // The target is looked up before any argument is written, so a refused record leaves the
        // shared list as it was.
        const auto target = cell_of(*r.target_piece);
        if (!target) return false;
        set_arg(r.args, 2, (*target)[0]);
        set_arg(r.args, 3, (*target)[1]);
    }
    set_arg(r.args, 0, (*source)[0]);
    set_arg(r.args, 1, (*source)[1]);
    r.seat = (*source)[0];
    return true;
}

void Ability::next_play_now() {
    // Whatever resumes the stack answers the choice that waited.
    waiting_.reset();
    if (B_d::end()) return;
    if (B_d::replay_end()) {
        bat_.game_end(1);
        return;
    }
    while (true) {
        auto& stock = B_d::mut_stock();
        if (stock.empty()) {
            // The engine goes idle: every number on the board is to be the rules' own. A change that
            // waits for the next recomputation (a buff given "at once") gets one now, so that the
            // number a player reads is the one an attack ordered next will use.
            if (settled_inputs_ && *settled_inputs_ != number_inputs()) {
                // The recomputation has to bring settled_inputs_ up to date, or the idle engine
                // would keep pushing it.
                push(record(battle::step::recompute, B_d::turn_owner(), battle::make_args({0, 1, 0, 0}), 0));
                continue;
            }
            bat_.after_use_ability();
            return;
        }
        WorkRecord r = stock.front();
        // Popped before it is played, because the step pushes its own records onto the front.
        stock.pop_front();
        settle_offer(r);
        // A refused record is dropped for good and the next one is tried at once.
        if (!accept(r)) continue;
        // Nothing on the stack is a usability question; a check flag there would stall the battle.
        play(r.ability, r.seat, false, r.args, r.step);
        return;
    }
}

}  // namespace engine
