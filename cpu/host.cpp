/*
 * Sorts each incoming message by its first number: a set-up replaces the stored tables, seat and
 * battle number, while a request is parsed, given to a fresh Opponent and turned into one Reply. A
 * request needs an accepted set-up before it; without one, or when parsing fails, the reply holds
 * the time limit's record and a note. Between messages the Host keeps the set-up, the battle
 * number and a count of actions in the current turn. worker_main runs one Host in a loop and turns
 * an exception during a request into the same kind of reply.
 */
#include "cpu/host.hpp"

#include "cpu/opponent.hpp"

namespace cpu {

namespace {

using nlohmann::json;

// Anything but two integers gives no tag. The request is still handled, but its reply then goes
// out untagged and the battle check in answer is skipped.
std::optional<Tag> read_tag(const json& v) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() || !v[1].is_number_integer()) return std::nullopt;
    return Tag{v[0].get<std::int64_t>(), v[1].get<std::int64_t>()};
}

// What the time limit would answer: the turn end, or "keep the engine's own target".
ReplyRecord time_up_record(int kind, int seat) {
    if (kind == 2) return {6, seat, 0, -1, 0};
    return {2, 0, 0, 0, 0};
}

}  // namespace

// The list has no fixed length: without a tag, the note sits directly after the five numbers.
json reply_to_json(const Reply& reply) {
    json out = json::array();
    for (int v : reply.record) out.push_back(v);
    if (reply.tag) out.push_back(json::array({reply.tag->battle, reply.tag->request}));
    if (!reply.note.empty()) out.push_back(reply.note);
    return out;
}

std::string Host::take_notes() {
    return std::exchange(notes_, {});
}

std::optional<Reply> Host::receive(const json& message) {
    if (!message.is_array() || message.empty() || !message[0].is_number_integer()) {
        notes_ += "CPU: a message that is not a request dropped\n";
        return std::nullopt;
    }
    // Compared at 64 bits and narrowed only once it is known to be 1 or 2, so a huge number cannot
    // wrap into a valid kind.
    const auto kind = message[0].get<std::int64_t>();
    if (kind == 0) {
        take_setup(message);
        return std::nullopt;
    }
    if (kind == 1 || kind == 2) return answer(message, int(kind));
    notes_ += "CPU: a message of kind " + std::to_string(kind) + " ignored\n";
    return std::nullopt;
}

void Host::refuse_setup(const std::string& why) {
    // A refused set-up leaves no battle: the previous battle's seat and tables must not serve the next.
    setup_.reset();
    setup_refusal_ = why;
    notes_ += "CPU: a set-up message refused (" + why + ")\n";
}

void Host::take_setup(const json& m) {
    std::string why;
    if (m.size() < 5 || !m[1].is_number_integer() || !m[2].is_number_integer())
        return refuse_setup("it is not [0, seat, jewel, skills, cards]");
    const auto seat = m[1].get<std::int64_t>(), gem = m[2].get<std::int64_t>();
    if ((seat != 0 && seat != 1) || gem < 0 || gem > 4)
        return refuse_setup("it names seat " + std::to_string(seat) + " and jewel " + std::to_string(gem));
    // Built in locals and moved into setup_ only when complete, so answer cannot see half a
    // set-up.
    auto tables = read_tables(m[3], m[4], &why);
    if (!tables) return refuse_setup(why);
    Setup s;
    s.player = int(seat);
    s.gem = int(gem);
    s.tables = std::move(*tables);
    setup_ = std::move(s);
    setup_refusal_.clear();
    battle_ = m.size() > 5 && m[5].is_number_integer() ? m[5].get<std::int64_t>() : 0;
    // read_request refuses negative turn counters, so -1 matches no request and the first one
    // starts a new count.
    counted_turn_ = -1;
    actions_in_turn_ = 0;
}

Reply Host::answer(const json& m, int kind) {
    Reply reply;
    stats_ = {};
    // The number of values before the tag. A target request ends in [ability, place], which has
    // the same shape as a tag, so only the length can tell the two apart.
    const std::size_t values = kind == 1 ? 8 : 9;
    if (m.size() > values) reply.tag = read_tag(m.back());
    const int seat = setup_ ? setup_->player : 0;
    // Filled in before the checks, so every early return below already carries a usable record.
    reply.record = time_up_record(kind, seat);
    auto refuse = [&](std::string why) {
        stats_.refused = true;
        reply.note = "CPU: request refused (" + why + "); answered as the time limit would";
        return reply;
    };
    if (!setup_)
        return refuse(setup_refusal_.empty() ? "no set-up message before it"
                                             : "its set-up was refused: " + setup_refusal_);
    if (reply.tag && reply.tag->battle != battle_)
        return refuse("of battle " + std::to_string(reply.tag->battle) + " after the set-up of battle " +
                      std::to_string(battle_));
    std::string why;
    auto request = read_request(m, &why);
    if (!request) return refuse(why);
    if (kind == 1) {
        if (request->now_turn != counted_turn_) {
            counted_turn_ = request->now_turn;
            actions_in_turn_ = 0;
        }
        // Counted before the comparison: actions 1 to 60 reach the Opponent, the 61st gets the
        // turn end.
        if (++actions_in_turn_ > k_actions_per_turn) {
            reply.note = "CPU: " + std::to_string(k_actions_per_turn) + " actions this turn; the turn ends";
            return reply;
        }
    }
    Opponent opponent(*setup_, *request);
    reply.record = kind == 1 ? opponent.execute() : opponent.effect_execute();
    stats_.evaluations = opponent.evaluations();
    return reply;
}

void worker_main(const std::function<std::optional<json>()>& receive, const std::function<void(json)>& send) {
    Host host;
    while (auto message = receive()) {
        // A request is answered whatever happens inside: a failure of the host itself becomes the
        // time limit's answer, so the battle is never left waiting.
        try {
            if (auto reply = host.receive(*message)) send(reply_to_json(*reply));
        } catch (const std::exception& e) {
            const int kind = message->is_array() && !message->empty() && (*message)[0].is_number_integer()
                                 ? (*message)[0].get<int>()
                                 : 0;
            // A failed set-up has nobody waiting for an answer, so the loop just goes on.
            if (kind != 1 && kind != 2) continue;
            Reply r;
            r.record = time_up_record(kind, host.setup() ? host.setup()->player : 0);
            if (message->size() > std::size_t(kind == 1 ? 8 : 9)) r.tag = read_tag(message->back());
            r.note = std::string("CPU: request failed (") + e.what() + "); answered as the time limit would";
            send(reply_to_json(r));
        }
    }
}

}  // namespace cpu
