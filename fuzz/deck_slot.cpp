// The saved decks and owned counts as the editor and the battle set-up read them: any JSON, as a
// damaged or hand-edited save may hold it. Input: a JSON value; a list's first two members are also
// tried as [slot, owned cards].
#include "app/S_d.hpp"
#include "app/embedded_files.hpp"
#include "app/tables.hpp"
#include "collection/deck_rules.hpp"
#include "fuzz/support/check.hpp"

#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

void check_slot(const collection::DeckSlot& slot, std::size_t cards) {
    FUZZ_CHECK(slot.jewel >= collection::no_gem && slot.jewel < collection::gem_count);
    FUZZ_CHECK(slot.counts.size() == cards);
    for (int c : slot.counts) FUZZ_CHECK(c >= 0);
    // A mended slot is saved as it was read, and reads back the same, undamaged.
    bool damaged = false;
    FUZZ_CHECK(collection::read_deck_slot(collection::to_json(slot), cards, &damaged) == slot && !damaged);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    app::S_d::set_tables(app::parse_all_tables([](std::string_view n) { return std::string(app::embedded_file(n)); }));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const json value = json::parse(data, data + size, nullptr, false);
    if (value.is_discarded()) return 0;
    const app::Table& card_data = app::S_d::card_data();
    const std::size_t cards = card_data.size();

    check_slot(collection::read_deck_slot(value, cards), cards);
    const std::vector<collection::DeckSlot> decks = collection::read_decks(value, cards);
    FUZZ_CHECK(decks.size() == std::size_t(collection::deck_slot_count));
    for (const auto& slot : decks) check_slot(slot, cards);
    const std::vector<int> owned = collection::read_counts(value, cards);
    FUZZ_CHECK(owned.size() == cards);

    if (!value.is_array() || value.size() < 2) return 0;
    const json& slot_json = value[0];
    const json& owned_json = value[1];
    if (!collection::deck_usable(slot_json, owned_json)) return 0;
    // A deck the battle fields keeps every rule.
    const collection::DeckSlot slot = collection::read_deck_slot(slot_json, cards);
    const std::vector<int> have = collection::read_counts(owned_json, cards);
    FUZZ_CHECK(collection::is_complete(slot));
    FUZZ_CHECK(collection::deck_fault(slot, have, card_data, app::S_d::gem_data()) == collection::DeckFault::none);
    FUZZ_CHECK(collection::color_count(slot.counts, card_data).size() <= 2);
    for (std::size_t k = 0; k < cards; ++k) FUZZ_CHECK(slot.counts[k] <= collection::same_card_limit);
    return 0;
}
