/*
 * Plays one battle from set-up to teardown, stepping the application frame by frame and feeding
 * the agents' records into the scene between frames. set_up_state writes the static state and
 * starts the battle before the scene is made. The loop in run then closes the mulligan, answers
 * the CPU seat through the scene's channel handler and the local seat through submit. Battles
 * share the statics in S_d and B_d, so two runs must not overlap, and run resets the channels,
 * clock and random sources before it returns.
 */
#include "tools/drivers/battle_driver.hpp"

#include "app/S_d.hpp"
#include "app/cpu_worker.hpp"
#include "battle/B_d.hpp"
#include "battle/start.hpp"
#include "engine/battle_engine.hpp"
#include "engine/digest.hpp"
#include "platform/random_source.hpp"
#include "platform/worker.hpp"

#include <chrono>

namespace drivers {

using app::S_d;
using battle::B_d;

namespace {

// The scene with the engine's finish noted: the losing seat it names.
class DrivenBattle final : public battle::Battle {
public:
    using Battle::Battle;
    void game_end(int losing_seat) override {
        losing = losing_seat;
        Battle::game_end(losing_seat);
    }
    // Stays -2 until the engine calls game_end.
    int losing = -2;
};

// The battle's state as the hub leaves it for a CPU battle; the levels of seats that play an opponent.
std::array<std::optional<battle::CpuLevel>, 2> set_up_state(const BattleSetup& setup) {
    S_d::set_replay(false);
    S_d::set_tutorial(false);
    S_d::set_tumemasu(false);
    B_d::set_general_random(std::make_shared<platform::SeededRandomSource>(std::uint64_t(setup.seed)));
    S_d::set_exe(false);
    battle::Start start;
    start.local_seat = setup.local;
    start.seed = setup.seed;
    std::array<std::optional<battle::CpuLevel>, 2> levels;
    for (int s = 0; s < 2; ++s) {
        const auto seat = std::size_t(s);
        auto& to = start.seats[seat];
        to.name = "Seat " + std::to_string(s);
        to.character = s;
        if (const auto& o = setup.opponents[seat]) {
            levels[seat] = battle::read_cpu_level(o->opponent, o->level);
            to.cpu = levels[seat];
            continue;
        }
        to.deck.assign(S_d::card_data().size(), 0);
        // The list becomes counts by card number: cards 3, 3, 7 give deck[3] = 2 and deck[7] = 1.
        // Numbers outside the card table are dropped, so the table must be loaded first.
        for (int card : setup.decks[seat].cards)
            if (card >= 0 && std::size_t(card) < to.deck.size()) ++to.deck[std::size_t(card)];
        to.gem = setup.decks[seat].gem;
    }
    battle::start(start);
    return levels;
}

std::uint64_t digest_of(battle::Battle& scene) {
    // The cast gives null when ability is not an EngineHost, and the digest is then taken with a
    // null ability.
    auto* host = dynamic_cast<engine::EngineHost*>(scene.ability.get());
    return engine::rule_digest(host ? &host->ability() : nullptr);
}

void record(battle::Battle& scene, battle::Record r) {
    scene.submit(std::move(r));
}

}  // namespace

BattleResult BattleDriver::run(const BattleSetup& setup, Agent& seat0, Agent& seat1) {
    auto& app = world_.app();
    std::array<Agent*, 2> agents{&seat0, &seat1};
    const int local = setup.local, cpu = 1 - setup.local;
    BattleResult result;
    const auto levels = set_up_state(setup);

    std::shared_ptr<platform::Channel> to_child, to_main;
    std::unique_ptr<platform::Worker> worker;
    // With a worker, cpu_request stays unset below, so the CPU seat's agent gets its begin call
    // but is not asked for records.
    if (setup.cpu_seat_on_worker) {
        to_child = std::make_shared<platform::Channel>();
        to_main = std::make_shared<platform::Channel>();
        worker = std::make_unique<platform::Worker>(to_child, to_main, app::cpu_worker_body());
        worker->start();
    }
    S_d::set_toChild(to_child);
    S_d::set_toMain(to_main);

    app.clock().set_instant(setup.instant);
    const auto first_frame = app.clock().frame_count();
    auto scene = std::make_shared<DrivenBattle>(world_.shell(), engine::make_engine);
    app.stage().add_child(scene);
    if (levels[std::size_t(local)]) battle::give_perk_skills(*levels[std::size_t(local)], local);
    // The CPU seat's requests wait for the next gap between frames, as a worker's answer does.
    std::optional<bool> cpu_asked;
    if (!setup.cpu_seat_on_worker) scene->cpu_request = [&cpu_asked](bool target) { cpu_asked = target; };
    for (int s = 0; s < 2; ++s) agents[std::size_t(s)]->begin(*scene, s);
    scene->load_ready_2();

    int seen_phase = B_d::now_phase();
    // Compares positions, so if one step runs two records, a single digest is taken after both.
    const auto note_record = [&] {
        if (B_d::now_phase() == seen_phase) return;
        seen_phase = B_d::now_phase();
        result.digests.push_back(digest_of(*scene));
    };
    for (long long frame = 0; frame < setup.frame_cap; ++frame) {
        // A record an agent's answer began between frames is noted before the clock moves on: an instant
        // clock's next advance may pass many frames at once.
        note_record();
        // Only the CPU seat's frames are timed (the clock read is a good share of a frame's cost).
        const bool cpu_turn = B_d::turn_owner() == cpu && !B_d::end();
        const auto start = cpu_turn ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
        app.step();
        // A draw_every of 3 draws frames 0, 3, 6 and so on; 0 draws none.
        if (setup.draw_every > 0 && frame % setup.draw_every == 0) app.render_now();
        if (cpu_turn) {
            const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start);
            result.longest_cpu_turn_frame_ms = std::max(result.longest_cpu_turn_frame_ms, ms.count());
        }
        ++result.steps;
        note_record();
        // The observer is asked before the end is tested, so a result can be both stopped and
        // ended.
        if (setup.after_frame && setup.after_frame(*scene)) {
            result.stopped = "stopped by its observer";
            break;
        }
        if (B_d::end()) break;
        // The battle stops as soon as this turn number is reached, before an agent is asked to act
        // in it.
        if (B_d::now_turn() >= setup.turn_cap) {
            result.stopped = "turn cap " + std::to_string(setup.turn_cap);
            break;
        }
        // The mulligan closes without exchanges.
        if (B_d::now_phase() < 2) {
            if (B_d::marigan_rest() > 0 && !S_d::exe()) scene->marigan_decide();
            continue;
        }
        if (cpu_asked && scene->cpu_waiting()) {
            const bool target = *cpu_asked;
            // Cleared before the agent answers, so a request raised while the reply is being
            // handled is kept for a later frame.
            cpu_asked.reset();
            Agent& a = *agents[std::size_t(cpu)];
            const battle::Record r = target ? a.target(*scene, cpu) : a.act(*scene, cpu);
            scene->toMain_channelMessageHandler(scene->cpu_reply(r));
            continue;
        }
        // A record appended but not yet run leaves the log longer than now_phase. Asking an agent
        // then would get an answer to a state that is about to change.
        const bool nothing_waits = B_d::phase().size() == std::size_t(B_d::now_phase());
        if (!nothing_waits) continue;
        Agent& mine = *agents[std::size_t(local)];
        // Effect targets and hand choices are tested first, so an action is asked for only when
        // neither is pending.
        if (B_d::effect_exe()) {
            record(*scene, mine.target(*scene, local));
        } else if (B_d::selecting_exe()) {
            record(*scene, mine.hand_card(*scene, local));
        } else if (!S_d::exe() && B_d::turn_owner() == local && !B_d::next_function()) {
            record(*scene, mine.act(*scene, local));
        }
    }
    if (!B_d::end() && result.stopped.empty()) result.stopped = "frame cap";
    result.frames = (long long)(app.clock().frame_count() - first_frame);
    result.ended = B_d::end();
    result.losing_seat = result.ended ? scene->losing : -2;
    result.turns = B_d::now_turn();
    result.log = B_d::phase();
    result.refused = scene->refused_records();
    result.unanswered = scene->cpu_waiting() && !result.ended;
    // Added even if no record has run since the last digest, so the list is one longer than the
    // changes noted.
    result.digests.push_back(digest_of(*scene));

    // The results are read before this teardown because they come from the scene and B_d. The
    // stage holds a reference too, so the scene is removed from it before the reset; it must not
    // outlive run, as its cpu_request callback refers to the local cpu_asked.
    scene->dispose();
    scene->remove_from_parent();
    scene.reset();
    B_d::drop_battle();
    worker.reset();
    S_d::set_toChild(nullptr);
    S_d::set_toMain(nullptr);
    app.clock().purge();
    app.clock().set_instant(false);
    B_d::set_general_random(nullptr);
    S_d::set_random(nullptr);
    return result;
}

}  // namespace drivers
