#pragma once
// The families that move cards: draws, a discard, and cards put into a hand. Each is told once beside
// its parameter struct; a row names it with what it differs in.
#include "engine/catalogue/families/common.hpp"

#include <cstdint>

namespace engine::catalogue {

// Draw (member 28): step 0 the opening; step 1 queues the draw record for its seat and goes on.
// direct: step 1 runs draw_card itself, which resumes the stack.
struct Draw {
    int cards = 1;
    Opening opening = Opening::light;
    bool direct = false;
};
Run draw(Draw p);

// Hand discard (member 35): step 0 only: with a card in its seat's hand, the engine's discard
// record of a random card and "cip" on itself; with none, the end.
Run hand_discard();

// Add card (member 61): with choose_player, the target choice of a player and at step 2 the card
// into the chosen seat's hand; else the opening and at step 1 the card into the hand of the seat
// `to` names. card 0 takes the card number from args 3 (member 138). add_card resumes.
struct AddCard {
    int card = 0;
    bool choose_player = false;
    SeatOf to;
    Opening opening = Opening::light;
};
Run add_card(AddCard p);

// Add cards (member 183): step 0 the opening; step 1 the add-card entries (read then: a pool is
// drawn there), add_card.
struct AddCards {
    std::function<void(const Step& s)> entries;
    Opening opening = Opening::death_light;
};
Run add_cards(AddCards p);
// One add-card entry for a seat's hand, with the cost skills the card takes there.
void give_card(int seat, int card_number, std::vector<std::int32_t> cost_skills = {});

}  // namespace engine::catalogue
