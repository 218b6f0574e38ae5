/*
 * Makes the player's save and stands in for the menu hub during an online match. Battle calls are
 * passed on to the attached Title_online, while pop-up and screen reports become lines on standard
 * output. A battle is made hidden, put on the stage by the swap's callback, and dropped before the
 * next is made. The flags error, just_shown and losing are left for the main loop to read.
 */
#include "tools/online_peer/peer_hub.hpp"

#include <iostream>

#include "app/S_d.hpp"
#include "app/save_store.hpp"
#include "engine/battle_engine.hpp"
#include "tools/drivers/decks.hpp"

namespace online_peer {

using app::S_d;
using battle::B_d;

void make_save(const std::string& id, const std::string& name, int rate, std::uint64_t deck_seed) {
    using nlohmann::json;
    // The card table must be loaded by now: its size sets the length of the starter and deck
    // lists.
    const std::size_t cards = S_d::card_data().size();
    app::Registration r;
    r.id = id;
    r.player_name = name;
    r.starter.assign(cards, 2);
    r.english = true;
    // The first save has to exist before the values below are saved over it.
    app::save_store::write_first_save(app::first_save_values(r));
    drivers::Chooser chooser(deck_seed);
    const drivers::SeatDeck deck = drivers::random_deck(chooser);
    std::vector<int> counts(cards, 0);
    // Back from one entry per copy to copies per number: cards {3, 3, 7} give counts[3] = 2 and
    // counts[7] = 1.
    for (int card : deck.cards) ++counts[std::size_t(card)];
    json decks = json::array();
    decks.push_back(json::array({deck.gem, counts, "Peer"}));
    // Eight deck slots in all; deck_number 0 picks the one filled above, and the others hold gem
    // -1 and no cards.
    for (int i = 1; i < 8; ++i) decks.push_back(json::array({-1, json::array(), ""}));
    json match = json::array();
    for (int h = 0; h < 24; ++h) match.push_back(5);
    S_d::save_data({{"deck", decks},
                    {"deck_number", 0},
                    {"rate", rate},
                    {"battle_match", match},
                    {"battle_wall", 200},
                    {"league", json::array()}});
}

void PeerBattle::game_end(int losing_seat) {
    // The first seat named stays if the finish is called again; the base class still gets every
    // call.
    if (!losing) losing = losing_seat;
    Battle::game_end(losing_seat);
}

void PeerPopup::cancel_ok() {
    std::cout << "POPUP cancel_ok" << std::endl;
}
void PeerPopup::network_error() {
    error = true;
    std::cout << "POPUP network_error" << std::endl;
}
void PeerPopup::waiting_for_opponent() {
    std::cout << "POPUP waiting_for_opponent" << std::endl;
}
void PeerPopup::found_opponent() {
    ++found;
    std::cout << "POPUP found_opponent" << std::endl;
}
void PeerPopup::searching_again() {
    std::cout << "POPUP searching_again" << std::endl;
}

PeerHub::PeerHub(platform::Application& app)
    : app_(app), cover_(platform::Quad::make(480, 800, 0x000000)), swap_(app.clock()) {
    cover_->set_name("black_screen");
}

PeerHub::~PeerHub() {
    drop_online_battle();
}

void PeerHub::execution(bool start, const std::optional<battle::IntList>& marigan, bool surrender) {
    // Null until attach is called, and then the call does nothing.
    if (online_) online_->execution(start, marigan, surrender);
}

void PeerHub::send_emotion(int num) {
    if (online_) online_->send_emotion(num);
}

void PeerHub::close_connection() {
    if (online_) online_->close_connection();
}

void PeerHub::online_battle_reset() {
    B_d::reset();
    B_d::set_marigan_rest(0);
    S_d::set_exe(false);
}

void PeerHub::make_online_battle() {
    drop_online_battle();
    battle_ = std::make_shared<PeerBattle>(*this, engine::make_engine);
}

void PeerHub::show_online_battle() {
    swap_.start(std::static_pointer_cast<platform::Container>(app_.stage_ptr()), cover_, [this] {
        // The battle may be gone when the swap gets here; false tells it that nothing was shown.
        if (!battle_) return false;
        // Index 0 puts the scene beneath whatever is on the stage, the cover included.
        app_.stage().add_child_at(battle_, 0);
        // Set before game_start, so from here online_popup gives no pop-up and online_battle_shown
        // is true.
        shown_ = true;
        just_shown = true;
        battle_->game_start();
        return true;
    });
}

void PeerHub::drop_online_battle() {
    // Cancelled before the check for a battle, because the swap's callback uses this hub and the
    // destructor relies on this call too. Without a battle the shared state in B_d is left alone,
    // so a second call is harmless.
    swap_.cancel();
    if (!battle_) return;
    battle_->dispose();
    battle_->remove_from_parent();
    battle_.reset();
    shown_ = false;
    B_d::dispose_board();
    B_d::mut_stock().clear();
    B_d::set_next_function(nullptr);
}

void PeerHub::report_screen(const std::string& name) {
    std::cout << "SCREEN " << name << std::endl;
}

}  // namespace online_peer
