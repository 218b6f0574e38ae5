/*
 * Builds the abilities that draw, discard or hand out cards, each as a callable driven by the step
 * counter: an early step opens or asks, a later one queues the cards. Cards bound for a hand go
 * into the shared per-seat list behind mut_add_card_A, and the engine's add_card has to run
 * afterwards to work through it.
 */
#include "engine/catalogue/families/cards.hpp"

#include "app/S_d.hpp"

namespace engine::catalogue {

using battle::B_d;

Run draw(Draw p) {
    return [p](const Step& s) {
        if (s.step() == 0) return s.open(p.opening);
        if (p.direct) return s.engine().draw_card(s.seat(), p.cards);
        s.queue_draw(s.seat(), p.cards);
        s.end();
    };
}

Run hand_discard() {
    return [](const Step& s) {
        if (!battle::valid_seat(s.seat()) || B_d::hand_A[std::size_t(s.seat())].empty()) return s.end();
        Step::queue(record(step::discard, s.seat(), battle::make_args({s.own_seat(), s.own_cell(), 0, -1})));
        s.show("cip", s.own_seat(), s.own_cell());
    };
}

Run add_card(AddCard p) {
    return [p](const Step& s) {
        int seat = -1;
        if (p.choose_player) {
            if (s.step() < 2) return s.choose(Target::player);
            seat = s.second_seat();
        } else {
            if (s.step() == 0) return s.open(p.opening);
            seat = p.to ? p.to(s) : s.seat();
        }
        // Card 0 means that no card is fixed, so the number comes from args 3; a missing argument
        // gives -1, which the range check below turns into a plain end.
        const int card = p.card != 0 ? p.card : s.arg(3, -1);
        if (!battle::valid_seat(seat) || card < 0 || std::size_t(card) >= app::S_d::card_data().size()) return s.end();
        B_d::mut_add_card_A()[std::size_t(seat)].push_back({card, std::nullopt});
        s.engine().add_card();
    };
}

Run add_cards(AddCards p) {
    return [p](const Step& s) {
        if (s.step() == 0) return s.open(p.opening);
        p.entries(s);
        s.engine().add_card();
    };
}

void give_card(int seat, int card_number, std::vector<std::int32_t> cost_skills) {
    if (!battle::valid_seat(seat)) return;
    battle::AddCardEntry entry{card_number, std::nullopt};
    // With no cost skills the field stays nullopt, so the entry is the same as one that add_card
    // pushes.
    if (!cost_skills.empty()) entry.skills = std::move(cost_skills);
    B_d::mut_add_card_A()[std::size_t(seat)].push_back(std::move(entry));
}

}  // namespace engine::catalogue
