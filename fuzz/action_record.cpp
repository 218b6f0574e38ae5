// Action records and battle logs as they arrive from a peer, a stored replay or the CPU worker: JSON
// text read by the log's readers. What they accept must survive the trip back to JSON unchanged, and a
// refused log must say why.
#include "battle/action_record.hpp"
#include "fuzz/support/check.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

using nlohmann::json;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const json value = json::parse(data, data + size, nullptr, false);
    if (value.is_discarded()) return 0;

    std::string why;
    const auto entry = battle::entry_from_json(value, &why);
    if (entry) {
        const json again = battle::entry_to_json(*entry);
        FUZZ_CHECK(battle::entry_from_json(again) == entry, "entry %s", again.dump().c_str());
        if (*entry) {
            std::string shape;
            // A record the shape check passes is one of the known forms.
            if (battle::record_shape_ok(**entry, &shape))
                FUZZ_CHECK((*entry)->size() == 5 || (*entry)->size() == 2);
            else
                FUZZ_CHECK(!shape.empty());
        }
    } else {
        FUZZ_CHECK(!why.empty());
    }

    why.clear();
    const auto log = battle::log_from_json(value, &why);
    if (!log) {
        FUZZ_CHECK(!why.empty());
        return 0;
    }
    // All or nothing: every entry was read, each as the entry reader reads it alone.
    FUZZ_CHECK(value.is_array() && log->size() == value.size());
    for (std::size_t i = 0; i < log->size(); ++i)
        FUZZ_CHECK(battle::entry_from_json(value[i]) == std::optional<battle::LogEntry>((*log)[i]));
    // The text that travels to the peer and the server reads back as the same log.
    const std::string text = battle::log_to_json(*log).dump();
    const auto back = battle::log_from_json(json::parse(text));
    FUZZ_CHECK(back && *back == *log, "log %s", text.c_str());
    return 0;
}
