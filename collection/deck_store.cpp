/*
 * Moves the deck editor's state between the save and the DeckModel. Each change to a slot loads
 * the whole saved deck list as raw JSON, replaces or edits one entry, writes the list back and
 * then brings the model into line. Working on the raw list keeps the other entries as they were,
 * even those the readers would mend. Settings of the wrong kind fall back to a default on reading.
 */
#include "collection/deck_store.hpp"

#include "app/S_d.hpp"
#include "platform/utf8.hpp"

#include <algorithm>

namespace collection {

using nlohmann::json;

namespace {

std::size_t card_rows() {
    return app::S_d::card_data().size();
}

// The saved `deck` as a list of eight entries, mended only where it is no such list.
json saved_deck_json() {
    // A list of eight or more is returned untouched. A shorter one is padded with empty slots and
    // its own entries are put back raw: with three saved, 0-2 stay as they were and 3-7 are empty.
    json deck = app::S_d::load_data("deck").value_or(json());
    if (deck.is_array() && deck.size() >= std::size_t(deck_slot_count)) return deck;
    json mended = to_json(read_decks(deck, card_rows()));
    if (deck.is_array())
        for (std::size_t s = 0; s < deck.size(); ++s) mended[s] = deck[s];
    return mended;
}

std::string saved_name(const json& entry) {
    return entry.is_array() && entry.size() > 2 && entry[2].is_string() ? entry[2].get<std::string>() : "";
}

std::string cut_name(const std::string& name) {
    const auto chars = platform::decode_utf8(name);
    if (chars.size() <= std::size_t(name_length_limit)) return platform::sanitize_utf8(name);
    // The cut falls at the byte offset of the eleventh character, so a multi-byte character is not
    // split.
    return platform::sanitize_utf8(name.substr(0, chars[std::size_t(name_length_limit)].offset));
}

}  // namespace

std::vector<int> saved_card() {
    return read_counts(app::S_d::load_data("card").value_or(json()), card_rows());
}

std::vector<DeckSlot> saved_decks() {
    return read_decks(app::S_d::load_data("deck").value_or(json()), card_rows());
}

int saved_deck_number() {
    const json n = app::S_d::load_data("deck_number").value_or(json(0));
    return n.is_number_integer() ? std::clamp(n.get<int>(), 0, deck_slot_count - 1) : 0;
}

bool saved_show_all() {
    const json v = app::S_d::load_data("show_all").value_or(json(false));
    return v.is_boolean() && v.get<bool>();
}

void save_show_all(bool on) {
    app::S_d::save_data({{"show_all", on}});
}

bool deck_tutorial_seen() {
    const json a = app::S_d::load_data("archive").value_or(json());
    return a.is_array() && a.size() > 4 && a[4].is_number() && a[4].get<double>() != 0;
}

void mark_deck_tutorial_seen() {
    json a = app::S_d::load_data("archive").value_or(json::array());
    if (!a.is_array()) a = json::array();
    while (a.size() < 35) a.push_back(0);
    a[4] = 1;
    app::S_d::save_data({{"archive", a}});
}

DeckModel load_deck_model() {
    return DeckModel(app::S_d::card_data_sort(), app::S_d::card_data_number(), saved_card(), saved_decks(),
                     saved_deck_number(), app::S_d::gem_data());
}

void save_working_copy(DeckModel& model, bool one_write) {
    json deck = saved_deck_json();
    const std::size_t s = std::size_t(model.now_deck);
    DeckSlot slot = model.working_slot();
    // The name comes from the save, not from the working copy, so saving cards cannot undo a
    // rename.
    slot.name = saved_name(deck[s]);
    deck[s] = to_json(slot);
    model.stored(model.now_deck, slot);
    // An incomplete deck leaves deck_number alone, so the slot chosen for battle does not move to
    // it.
    if (!model.complete()) {
        app::S_d::save_data({{"deck", deck}});
    } else if (one_write) {
        app::S_d::save_data({{"deck_number", model.now_deck}, {"deck", deck}});
    } else {
        app::S_d::save_data({{"deck", deck}});
        app::S_d::save_data({{"deck_number", model.now_deck}});
    }
}

bool copy_deck(DeckModel& model, int from, int to) {
    if (from == to || from < 0 || to < 0 || from >= deck_slot_count || to >= deck_slot_count) return false;
    json deck = saved_deck_json();
    // The copy is written in mended form, while the source entry stays as saved.
    const DeckSlot source = read_deck_slot(deck[std::size_t(from)], card_rows());
    deck[std::size_t(to)] = to_json(source);
    app::S_d::save_data({{"deck", deck}});
    model.stored(to, source);
    if (to == model.now_deck) model.load(to);
    return true;
}

bool rename_deck(DeckModel& model, int slot, const std::string& name) {
    if (name.empty() || slot < 0 || slot >= deck_slot_count) return false;
    json deck = saved_deck_json();
    json& entry = deck[std::size_t(slot)];
    DeckSlot renamed = read_deck_slot(entry, card_rows());
    renamed.name = cut_name(name);
    // Assigning index 2 also works on an entry of just jewel and counts, as the JSON array grows
    // by one. An entry too short to hold both is replaced whole by its mended form.
    if (entry.is_array() && entry.size() >= 2)
        entry[2] = renamed.name;  // the rest of the entry stays as saved
    else
        entry = to_json(renamed);
    app::S_d::save_data({{"deck", deck}});
    model.stored(slot, renamed);
    if (slot == model.now_deck) model.load(slot);
    return true;
}

std::string default_deck_name(int slot, bool english) {
    // Slots count from 0, so slot 0 gives "Deck No1".
    return (english ? std::string("Deck No") : std::string("デッキ　ナンバー")) + std::to_string(slot + 1);
}

}  // namespace collection
