/*
 * Plays a battle between two agents through the real scene and returns the digests taken before
 * its records, plus the upload fields if it ended. duel_for builds a setup from a seed and two
 * decks; play_duel writes it to the static S_d and B_d state and starts the scene. Each pass of
 * its loop steps the application once and asks at most one agent for a record. Seat 0 is the local
 * player and goes through the scene's submit, while seat 1 acts as the remote peer, whose records
 * are put into the log directly.
 */
#include "tools/battle_tools/scripted_duel.hpp"

#include "app/S_d.hpp"
#include "battle/Battle.hpp"
#include "battle/Field_sprite.hpp"
#include "battle/Monster_sprite.hpp"
#include "battle/battle_upload.hpp"
#include "battle/start.hpp"
#include "engine/battle_engine.hpp"
#include "kit/Card.hpp"
#include "tools/battle_tools/cpu_battle.hpp"
#include "tools/battle_tools/world.hpp"
#include "tools/drivers/decks.hpp"

#include <algorithm>
#include <memory>
#include <optional>

namespace battle_tools {

using app::S_d;
using battle::B_d;
using battle::Record;

namespace {

// Repeated cards add up, and numbers outside the card table are dropped.
battle::IntList counts_of(const std::vector<int>& cards) {
    battle::IntList counts(S_d::card_data().size(), 0);
    for (int c : cards)
        if (c >= 0 && std::size_t(c) < counts.size()) ++counts[std::size_t(c)];
    return counts;
}

}  // namespace

DuelSetup duel_for(int seed, const std::array<drivers::SeatDeck, 2>& decks, std::array<int, 2> exchanges) {
    DuelSetup d;
    // The second modulo brings negative seeds into 0 to 9999, the range the record reader accepts:
    // -1 becomes 9999.
    d.seed = ((seed % 10000) + 10000) % 10000;
    for (std::size_t s = 0; s < 2; ++s) {
        d.counts[s] = counts_of(decks[s].cards);
        d.gems[s] = decks[s].gem;
    }
    d.exchanges = exchanges;
    return d;
}

DuelSetup duel_for_seed(int seed) {
    // Expects a seed of zero or more, since % keeps the sign. Seed 13 gives a = 1 and b = 3, with
    // exchanges 1 and 0. Seeds 0 to 131 pair two different deck numbers; at 132 both are 0.
    const int a = seed % 12, b = (seed / 12 + a + 1) % 12;
    return duel_for(seed, {drivers::cpu_deck(a, 5), drivers::cpu_deck(b, 5)}, {seed % 3, (seed / 2) % 3});
}

DuelOutcome play_duel(platform::Application& app, const DuelSetup& setup, drivers::Agent& seat0, drivers::Agent& seat1,
                      std::uint64_t max_frames) {
    DuelOutcome out;
    S_d::set_ai(false);
    S_d::set_replay(false);
    S_d::set_tutorial(false);
    S_d::set_tumemasu(false);
    S_d::set_debug(false);
    S_d::set_exe(false);
    S_d::set_option_exe(false);
    S_d::set_connect_type("free");
    S_d::set_battle_mode(20);
    battle::reset_state();
    B_d::set_player(0);
    B_d::set_seed(setup.seed);
    B_d::set_name({"Seat0", "Seat1"});
    B_d::set_player_id({"Qa3kT9", "m2Pd7b"});
    B_d::set_character({0, 1});
    B_d::set_gem({setup.gems[0], setup.gems[1]});
    B_d::set_moto_gem({setup.gems[0], setup.gems[1]});
    B_d::set_moto_deck({setup.counts[0], setup.counts[1]});

    ToolShell shell(app);
    auto scene = std::make_shared<battle::Battle>(shell, engine::make_engine);
    app.stage().add_child(scene);
    if (shell.is_ready) scene->game_start();
    // The hook holds a raw pointer because a shared one, stored inside the scene, would keep the
    // scene alive through itself.
    scene->before_record = [&out, s = scene.get()](int index) { out.digests.push_back(record_digest(*s, index)); };
    std::array<drivers::Agent*, 2> agents{&seat0, &seat1};
    for (int s = 0; s < 2; ++s) agents[std::size_t(s)]->begin(*scene, s);
    const int local = 0, peer = 1;

    auto local_record = [&](Record r) { scene->submit(std::move(r)); };
    // As the realtime listener hands the peer's records over.
    auto peer_record = [&](Record r) {
        // If B_d::taiki is off, the record only waits in the log and the scene is not called.
        B_d::mut_phase().push_back(std::move(r));
        if (B_d::taiki()) scene->execute_message();
    };
    bool peer_list_sent = false;
    // Where the peer's last answer to a choice lies in the log, and when the scene took it.
    int peer_answer_at = -1;
    double peer_answer_taken = 0;
    for (; out.frames < max_frames && !B_d::end(); ++out.frames) {
        app.step();
        if (B_d::end()) break;
        if (B_d::now_phase() < 2) {
            // The mulligan, once open: the local exchanges one by one, the peer's list, then the decision.
            if (B_d::marigan_rest() <= 0 || S_d::exe()) continue;
            // Waits until the opening hand is complete before a card is taken from its front.
            if (B_d::hand_A[local].size() < std::size_t(B_d::first_hand(local))) continue;
            const int done = int(B_d::marigan_cards().size());
            // One card per pass, with done counted afresh each time. When the wanted number is
            // reached or the hand is empty, control falls through to the peer's list and the
            // decision.
            if (done < setup.exchanges[local] && !B_d::hand_A[local].empty()) {
                scene->marigan_change(B_d::hand_A[local].front()->total_card_number);
                continue;
            }
            // The list is sent once, though marigan_decide may be called again on later passes
            // while now_phase is still below 2.
            if (!peer_list_sent) {
                battle::IntList list;
                for (int i = 0; i < setup.exchanges[peer] && std::size_t(i) < B_d::hand_A[peer].size(); ++i)
                    list.push_back(B_d::hand_A[peer][std::size_t(i)]->card_number);
                // The peer's list carries card_number, while the local exchange above names its
                // card by total_card_number.
                scene->marigan_peer_list(list);
                peer_list_sent = true;
            }
            scene->marigan_decide();
            continue;
        }
        // The answer to an open choice, from the seat that chooses.
        auto answer = [&](int seat, int kind) {
            auto& agent = *agents[std::size_t(seat)];
            return kind == battle::RecordKind::hand_choice ? agent.hand_card(*scene, seat) : agent.target(*scene, seat);
        };
        const auto choice = scene->ability->open_choice();
        if (choice && (B_d::effect_exe() || B_d::selecting_exe())) {
            local_record(answer(local, choice->kind));
            continue;
        }
        // The peer's answer runs 0.3 s after it was taken, and the choice stays open until then: a
        // choice still open a second after the answer was taken is a new one.
        if (peer_answer_at >= 0 && B_d::now_phase() > peer_answer_at && peer_answer_taken > 1e17)
            peer_answer_taken = app.clock().elapsed_seconds();
        // For an answer laid at record 7, this holds while now_phase is 8 and less than a second
        // has passed since the answer was taken. At 9 another record has run, so an open choice
        // counts as new. Before the first answer the sum is 0, which now_phase has already passed
        // here.
        const bool answer_pending =
            B_d::now_phase() == peer_answer_at + 1 && app.clock().elapsed_seconds() < peer_answer_taken + 1.0;
        // The log must be used up as well, or a second answer could be appended while the first
        // still waits there.
        if (choice && !B_d::available(choice->seat) && !answer_pending &&
            B_d::phase().size() == std::size_t(B_d::now_phase())) {
            // The log size equals now_phase here, so this is the index the answer will get. It is
            // read before peer_record, which may let the scene run the record at once.
            peer_answer_at = B_d::now_phase();
            // Stands for "not taken yet"; the check against 1e17 above replaces it with the clock
            // time once now_phase has moved past the answer.
            peer_answer_taken = 1e18;
            peer_record(answer(peer, choice->kind));
            continue;
        }
        // No turn action is asked for while a choice is open or a next function is set.
        if (choice || B_d::next_function()) continue;
        const int owner = B_d::turn_owner();
        // The local seat waits for S_d::exe to clear. The peer needs B_d::taiki and a used-up log,
        // so its records go in one at a time.
        if (owner == local && !S_d::exe()) {
            local_record(agents[local]->act(*scene, local));
        } else if (owner == peer && B_d::taiki() && B_d::phase().size() == std::size_t(B_d::now_phase())) {
            peer_record(agents[peer]->act(*scene, peer));
        }
    }
    out.turns = B_d::now_turn();
    out.ended = B_d::end();
    if (out.ended) {
        for (int i = 0; i < 10; ++i) app.step();
        // The record as the winner uploads it, whichever seat that is.
        out.losing_seat = scene->losing_seat();
        // A losing seat of 1 gives winner 0, and -1 gives 2, the value a stored record uses for a
        // draw.
        const int winner = out.losing_seat < 0 ? 2 : 1 - out.losing_seat;
        out.record = fields_json(battle::upload::battle_fields(scene->settlement(), battle::upload::ran_log(), winner));
    } else {
        out.why = "no end after " + std::to_string(out.frames) + " frames, turn " + std::to_string(out.turns) +
                  ", record " + std::to_string(B_d::now_phase());
    }
    // Taken before end_scene, because the digest reads the engine the scene holds.
    out.final_digest = scene_digest(*scene);
    std::shared_ptr<battle::Battle> ended = std::move(scene);
    end_scene(ended);
    S_d::set_battle_mode(-1);
    return out;
}

}  // namespace battle_tools
