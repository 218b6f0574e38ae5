#pragma once
// The engine's reach into the board's display: the named layers of the battle's root, places on
// screen, the local seat and the modes that show hidden cards. Without a board (a rules-only run)
// the layers are null and the engine only changes the state.
#include "battle/B_d.hpp"
#include "platform/display_object.hpp"

#include <memory>
#include <string_view>

namespace kit {
class Card;
}

namespace engine {

// "hand", "now_using", "deck" or "field" of B_d::total_sprite, or null.
std::shared_ptr<platform::Container> board_layer(std::string_view name);
// Adds on top of the layer (re-adds when already there); nothing without the layer.
void put_on(std::string_view layer, const std::shared_ptr<platform::DisplayObject>& object);

battle::Place place_of(int seat, int place);
// The deck picture of a seat: x, y.
double deck_x(int seat);
double deck_y(int seat);

bool is_local(int seat);
// Debug or replay: both hands are shown face up and take the zoom.
bool shows_all();

// A battle card of the card table, with the next card instance id.
std::shared_ptr<kit::Card> new_battle_card(int card_number, int seat, bool face_down);

// Queues a sound effect by name (the menu hub plays it) or plays one at once.
void queue_sound(std::string_view name);
void play_sound(std::string_view name, double volume = 1);

}  // namespace engine
