// A game-server reply's variables as the game decodes them (`network_data`), the server's dates and
// the peer's deck string: the first byte picks the decoder, the rest is the text.
#include "app/codecs.hpp"
#include "fuzz/support/check.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void rows(std::string_view text) {
    const app::ReplyTable table = app::network_data(text);
    FUZZ_CHECK(table.rows.is_array());
    if (!table.ok()) {
        // A refusal leaves nothing half-decoded for the caller.
        FUZZ_CHECK(table.rows.empty());
        return;
    }
    for (const auto& row : table.rows) {
        if (!row.is_structured()) continue;
        // Every member that reads as JSON, a number or a Boolean has been turned into it.
        for (const auto& member : row) {
            if (!member.is_string()) continue;
            const std::string& s = member.get_ref<const std::string&>();
            FUZZ_CHECK(s != "true" && s != "false");
            FUZZ_CHECK(s.empty() || s.front() != '[');
        }
    }
}

void dates(std::string_view text) {
    // A day number fits the server's dates: plus or minus 10^8 days.
    for (const auto day : {app::time_make(text), app::time_make_t(text)})
        if (day) FUZZ_CHECK(*day > -200'000'000 && *day < 200'000'000);
    if (const auto seconds = app::time_make_for_reward(text))
        FUZZ_CHECK(*seconds > -9'000'000'000'000 && *seconds < 9'000'000'000'000);
}

void deck(std::string_view text, std::size_t card_count) {
    const std::vector<int> counts = app::string_to_deck(text, card_count);
    FUZZ_CHECK(counts.size() <= card_count);
    for (int c : counts) FUZZ_CHECK(c >= 0 && c <= 9);
    // What the peer's string says is what this side would have sent for those counts.
    FUZZ_CHECK(app::string_to_deck(app::deck_to_string(counts), card_count) == counts);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
        case 0:
            rows(text);
            break;
        case 1:
            dates(text);
            break;
        default:
            deck(text, 1 + data[0] / 3 * 4);  // up to 341 cards, about the card table's size
            break;
    }
    return 0;
}
