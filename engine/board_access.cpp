/*
 * Gives the engine's rules their access to the board's layers, positions, cards and sounds.
 * Lookups answer a missing board or an invalid seat with null, a default place or zero, so rule
 * code can run without a display. New cards take their instance ids from one counter shared
 * through B_d.
 */
#include "engine/board_access.hpp"

#include "app/S_d.hpp"
#include "app/SoundManagerS.hpp"
#include "kit/Card.hpp"
#include "kit/New_Sprite.hpp"

#include <string>

namespace engine {

using battle::B_d;

std::shared_ptr<platform::Container> board_layer(std::string_view name) {
    if (!B_d::total_sprite) return nullptr;
    return B_d::total_sprite->s_sprite<platform::Container>(name);
}

void put_on(std::string_view layer, const std::shared_ptr<platform::DisplayObject>& object) {
    if (!object) return;
    if (auto l = board_layer(layer)) l->add_child(object);
}

battle::Place place_of(int seat, int place) {
    if (!battle::valid_seat(seat) || place < 0 || place > 4) return {};
    return B_d::field_card_place_A[std::size_t(seat)][std::size_t(place)];
}

double deck_x(int seat) {
    return battle::valid_seat(seat) ? B_d::deck_place_A[std::size_t(seat)][0] : 0;
}
double deck_y(int seat) {
    return battle::valid_seat(seat) ? B_d::deck_place_A[std::size_t(seat)][1] : 0;
}

bool is_local(int seat) {
    return seat == B_d::player();
}

bool shows_all() {
    return app::S_d::debug() || app::S_d::replay();
}

// Each call uses up one id from the shared counter. Discards find cards by this id and make_random
// sorts by it, so the order in which cards are created matters to the rules.
std::shared_ptr<kit::Card> new_battle_card(int card_number, int seat, bool face_down) {
    auto card = std::make_shared<kit::Card>(card_number, 1, face_down, seat);
    card->player = seat;
    card->total_card_number = B_d::total_card_number();
    B_d::set_total_card_number(B_d::total_card_number() + 1);
    return card;
}

void queue_sound(std::string_view name) {
    app::S_d::set_sound_stock(std::string(name));
}

void play_sound(std::string_view name, double volume) {
    if (auto sm = app::S_d::sound_managers()) sm->try_play(std::string(name), volume);
}

}  // namespace engine
