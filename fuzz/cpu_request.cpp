// The CPU opponent's host as the worker runs it: messages from the battle (set-ups and requests with
// their snapshots), any JSON. Input: one message, or a list of messages. The host starts each input
// from the set-up of the shipped tables. Every request gets exactly one reply that the battle can take:
// a record of the right kind for the request's seat, carrying the request's tag back.
#include "app/S_d.hpp"
#include "app/embedded_files.hpp"
#include "app/tables.hpp"
#include "battle/action_record.hpp"
#include "cpu/host.hpp"
#include "fuzz/support/check.hpp"

#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

const cpu::Host* g_ready = nullptr;

json rows(const app::Table& table) {
    json out = json::array();
    for (const auto& row : table) out.push_back(row.to_json());
    return out;
}

std::optional<cpu::Tag> tag_of(const json& m, std::size_t values) {
    if (m.size() <= values) return std::nullopt;
    const json& t = m.back();
    if (!t.is_array() || t.size() != 2 || !t[0].is_number_integer() || !t[1].is_number_integer()) return std::nullopt;
    return cpu::Tag{t[0].get<std::int64_t>(), t[1].get<std::int64_t>()};
}

void check_reply(cpu::Host& host, const json& message) {
    const bool request = message.is_array() && !message.empty() && message[0].is_number_integer() &&
                         (message[0] == 1 || message[0] == 2);
    std::optional<cpu::Reply> reply;
    try {
        reply = host.receive(message);
    } catch (const std::exception& e) {
        // The worker turns a failure of the host into the time limit's answer; a fault all the same.
        FUZZ_CHECK(false, "the host threw: %s", e.what());
    }
    FUZZ_CHECK(reply.has_value() == request, "%s", message.dump().substr(0, 200).c_str());
    (void)host.take_notes();
    if (!reply) return;
    const bool target = message[0] == 2;
    const auto& r = reply->record;
    const battle::Record record(r.begin(), r.end());
    std::string why;
    FUZZ_CHECK(battle::record_shape_ok(record, &why), "reply %s: %s", cpu::reply_to_json(*reply).dump().c_str(),
               why.c_str());
    if (target)
        FUZZ_CHECK(r[0] == battle::effect_target);
    else
        FUZZ_CHECK(r[0] != battle::effect_target && r[0] != battle::hand_choice);
    if (host.setup() && r[0] != battle::turn_end && r[0] != battle::effect_target)
        FUZZ_CHECK(r[1] == host.setup()->player);
    FUZZ_CHECK(reply->tag == tag_of(message, target ? 9 : 8));
    // The reply as the worker sends it reads back as the same record.
    const json sent = cpu::reply_to_json(*reply);
    FUZZ_CHECK(battle::entry_from_json(json(sent.begin(), sent.begin() + 5)) == battle::LogEntry(record));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    app::S_d::set_tables(app::parse_all_tables([](std::string_view n) { return std::string(app::embedded_file(n)); }));
    static cpu::Host host;
    host.receive(json::array({0, 1, 2, rows(app::S_d::skill_data()), rows(app::S_d::card_data()), 9}));
    FUZZ_CHECK(host.has_setup(), "%s", host.take_notes().c_str());
    g_ready = &host;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const json value = json::parse(data, data + size, nullptr, false);
    if (value.is_discarded()) return 0;
    cpu::Host host = *g_ready;
    if (value.is_array() && !value.empty() && value[0].is_array()) {
        for (std::size_t i = 0; i < value.size() && i < 16; ++i) check_reply(host, value[i]);
    } else {
        check_reply(host, value);
    }
    return 0;
}
