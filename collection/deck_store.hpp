#pragma once
// What the deck editor reads from and writes to the save: the collection `card`, the eight slots `deck`,
// the slot for battle `deck_number`, the switch `show_all` and the editor's first-visit flag (entry 4 of
// `archive`). Every write keeps the other slots of `deck` exactly as saved, rule-breaking ones included.
#include "collection/deck_model.hpp"

#include <string>
#include <vector>

namespace collection {

std::vector<int> saved_card();
std::vector<DeckSlot> saved_decks();
int saved_deck_number();  // 0-7
bool saved_show_all();
void save_show_all(bool on);
bool deck_tutorial_seen();
void mark_deck_tutorial_seen();

// A model of the save's collection and decks on the catalogue of S_d, editing slot `deck_number`.
DeckModel load_deck_model();

// Writes the working copy into slot now_deck (its saved name stays), and deck_number = now_deck when the
// deck is complete: in the same write when `one_write` (the automatic save at the 25th card), else just
// after it. The model's slot list follows.
void save_working_copy(DeckModel& model, bool one_write);
// Makes slot `to` a copy of slot `from` (jewel, cards, name), in the save and in the model. When `to` is
// the slot being edited, the working copy is loaded again from it, so that a later save cannot write the
// old cards over the copy. False, and nothing changes, for a copy onto its own source.
bool copy_deck(DeckModel& model, int from, int to);
// Names a slot (cut to 10 characters); an empty name keeps the old one (false). Renaming the slot being
// edited loads its working copy again from the save.
bool rename_deck(DeckModel& model, int slot, const std::string& name);
// What the rename window offers for an unnamed slot: "Deck No" and the slot's number 1-8 (English),
// "デッキ　ナンバー" and the number (Japanese).
std::string default_deck_name(int slot, bool english);

}  // namespace collection
