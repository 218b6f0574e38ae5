/*
 * Turns a seat's situation into one action record, by four ways of choosing. The CPU agent sends a
 * snapshot message to its own host and tallies cost and spell use; the random agent picks by index
 * from a list of legal records; the novice agent mixes the two; the log agent reads a stored log.
 * Hands and the log's length come from the static B_d, so an answer fits only the battle now
 * running.
 */
#include "tools/drivers/agents.hpp"

#include "app/S_d.hpp"
#include "battle/cpu_snapshot.hpp"
#include "battle/record_rules.hpp"
#include "kit/Card.hpp"

namespace drivers {

using battle::B_d;
using battle::Record;
using nlohmann::json;

namespace {

// The counter is shared by the whole process, so two CPU agents in one battle carry different
// numbers.
long long next_battle_number() {
    static long long n = 0;
    return ++n;
}

}  // namespace

void CpuAgent::begin(battle::Battle&, int seat) {
    battle_ = next_battle_number();
    request_ = 0;
    held_this_battle_.clear();
    host_.receive(battle::cpu_setup_message(seat, battle_));
}

// Requests are numbered from 1 within a battle, so the second request of battle 3 carries [3, 2].
// A refused or absent reply raises refused_, yet a record is still returned: the reply's own, or
// {2, 0, 0, 0, 0} when there is none.
Record CpuAgent::ask(battle::Battle& scene, int seat, bool target) {
    json message = battle::cpu_request_message(seat, scene.ability.get(), target);
    message.push_back(json::array({battle_, ++request_}));
    const auto start = std::chrono::steady_clock::now();
    auto reply = host_.receive(message);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    requests_.push_back({ms, host_.last_stats().evaluations, target});
    if (host_.last_stats().refused || !reply) {
        ++refused_;
        if (reply) app::S_d::add_trace(reply->note);
    }
    const auto& r = reply ? reply->record : cpu::ReplyRecord{2, 0, 0, 0, 0};
    if (!target) note_spells(seat, message, r);
    return Record(r.begin(), r.end());
}

void CpuAgent::note_spells(int seat, const json& request, const cpu::ReplyRecord& reply) {
    for (const auto& card : B_d::hand_A[std::size_t(seat & 1)]) {
        if (!card || card->type != "spell") continue;
        // insert reports true once per card number and battle, so two copies held through five
        // requests add 1 to battles_held.
        if (held_this_battle_.insert(card->card_number).second) ++spells_[card->card_number].battles_held;
        if (reply[0] == battle::spell && reply[2] == card->total_card_number) ++spells_[card->card_number].casts;
    }
    // The offer: [id, "spell", cost, card number, targets], targets null (none needed) or a list.
    for (const auto& e : request.at(5)) {
        if (e.size() < 5 || e[1] != "spell") continue;
        // A null JSON value also reports itself empty, so the null test is what lets spells
        // without targets count.
        if (e[4].is_null() || !e[4].empty()) ++spells_[e[3].get<int>()].offered;
    }
}

// With costs 3, 2, 2 and ids 5, 9, 7 the pick is id 7; a hand without a card gives -1.
Record CpuAgent::hand_card(battle::Battle&, int seat) {
    battle::CardPtr cheapest;
    for (const auto& card : B_d::hand_A[std::size_t(seat & 1)])
        if (card && (!cheapest || card->cost < cheapest->cost ||
                     (card->cost == cheapest->cost && card->total_card_number < cheapest->total_card_number)))
            cheapest = card;
    return battle::hand_choice_record(seat, cheapest ? cheapest->total_card_number : -1);
}

// Candidates are built broadly and record_allowed drops what the battle refuses. The choosers pick
// by index, so reordering these blocks changes the play a seed gives.
std::vector<Record> RandomAgent::legal_records(const battle::Battle& scene, int seat) {
    std::vector<Record> out;
    auto offer = [&](Record r) {
        if (scene.record_allowed(r)) out.push_back(std::move(r));
    };
    offer(battle::turn_end_record());
    for (const auto& card : B_d::hand_A[std::size_t(seat & 1)]) {
        if (!card) continue;
        const int id = card->total_card_number;
        if (card->type == "monster") {
            for (int c = 0; c < battle::k_cells; ++c) offer(battle::summon_record(seat, id, c));
            continue;
        }
        const auto answer = scene.ability->check(battle::Battle::spell_ability(card->card_number), seat);
        if (answer.check == battle::check_code::untargeted) offer(battle::spell_record(seat, id, 0, 0));
        if (answer.check == battle::check_code::targeted)
            for (int s = 0; s < 2; ++s)
                for (int p = 0; p <= battle::k_hero_place; ++p)
                    if (answer.select_array.places[std::size_t(s)][std::size_t(p)])
                        offer(battle::spell_record(seat, id, s, p));
    }
    // A move or an attack the rules allow needs its piece able to act and its target among the piece's: what
    // they refuse on those grounds is not offered to them one record at a time.
    for (int from = 0; from < battle::k_cells; ++from) {
        if (!battle::rules::action_enable(from).move) continue;
        for (int to = 0; to < battle::k_cells; ++to)
            if (from != to) offer(battle::move_record(seat, from, to));
    }
    for (int from = 0; from <= battle::k_hero_place; ++from) {
        // Places from k_cells up skip the action_enable test; attack_targets and record_allowed
        // decide for them.
        if (from < battle::k_cells && !battle::rules::action_enable(from).attack) continue;
        const auto targets = battle::rules::attack_targets(seat, from);
        for (int to = 0; to <= battle::k_hero_place; ++to)
            if (targets[std::size_t(to)]) offer(battle::attack_record(seat, from, to));
    }
    if (B_d::gem_available(seat)) {
        const auto answer = scene.ability->check(battle::Battle::force_ability(seat), seat);
        if (answer.check == battle::check_code::untargeted) offer(battle::force_record(seat, 0, -1, -1));
        if (answer.check == battle::check_code::targeted)
            for (int s = 0; s < 2; ++s)
                for (int p = 0; p <= battle::k_hero_place; ++p)
                    if (answer.select_array.places[std::size_t(s)][std::size_t(p)])
                        offer(battle::force_record(seat, 3, s, p));
    }
    offer(battle::awakening_record(seat));
    return out;
}

Record RandomAgent::act(battle::Battle& scene, int seat) {
    const auto records = legal_records(scene, seat);
    return records[std::size_t(chooser_.below(int(records.size())))];
}

Record RandomAgent::target(battle::Battle& scene, int seat) {
    // The other seat gets a fixed answer without a draw from the chooser, so its effects do not
    // shift later choices.
    if (seat != B_d::player()) return battle::effect_target_record(seat, -1, 0);
    std::vector<std::array<int, 2>> offered;
    // A lane choice offers the lanes in the first row (a lane is named by seat 0's cell in it).
    const int rows = scene.e_A_flag ? 1 : 2, places = scene.e_A_flag ? battle::k_cells : battle::k_hero_place + 1;
    for (int s = 0; s < rows; ++s)
        for (int p = 0; p < places; ++p)
            if (scene.e_A[std::size_t(s)][std::size_t(p)]) offered.push_back({s, p});
    if (offered.empty()) return battle::effect_target_record(0, -1, -1);
    const auto pick = offered[std::size_t(chooser_.below(int(offered.size())))];
    return battle::effect_target_record(0, pick[0], pick[1]);
}

Record RandomAgent::hand_card(battle::Battle&, int seat) {
    const auto& hand = B_d::hand_A[std::size_t(seat & 1)];
    if (hand.empty()) return battle::hand_choice_record(seat, -1);
    const auto& card = hand[std::size_t(chooser_.below(int(hand.size())))];
    return battle::hand_choice_record(seat, card ? card->total_card_number : -1);
}

// A slip percent of 15 makes draws 0 to 14 slip. If the turn end was the sole legal record, the
// list empties and the CPU is asked after all. A slipped action does not reach the CPU agent, so
// its requests and spell counts leave it out.
Record NoviceAgent::act(battle::Battle& scene, int seat) {
    if (chooser_.below(100) < slip_percent_) {
        auto records = RandomAgent::legal_records(scene, seat);
        std::erase(records, battle::turn_end_record());
        if (!records.empty()) return records[std::size_t(chooser_.below(int(records.size())))];
    }
    return cpu_.act(scene, seat);
}

// The position is the length of the battle's log, not a counter of its own: with 12 records
// appended, entry 12 comes next, and asking again before another is appended gives the same entry.
// Past the end, or at an empty entry, the answer is a turn end.
Record LogAgent::next() {
    const std::size_t at = B_d::phase().size();
    if (at < log_.size() && log_[at]) return *log_[at];
    return battle::turn_end_record();
}

}  // namespace drivers
