/*
 * Sets the battle's state to its start values, takes its board down, holds this client's general
 * random source and looks up pieces by seat and place. reset() writes state fields but leaves the
 * display objects alone; those go through dispose_board(), which both larger teardowns call after
 * or before their own work. Since the state is static, whatever these functions do not touch
 * carries over into the next battle.
 */
#include "battle/B_d.hpp"

#include "battle/Emotion.hpp"
#include "battle/Field_sprite.hpp"
#include "battle/Gem_sprite.hpp"
#include "kit/Card.hpp"
#include "kit/New_Sprite.hpp"
#include "platform/random_source.hpp"

#include <set>
#include <string>

namespace battle {

namespace detail {

// Only writes the trace; the accessor that calls it then returns an empty value or leaves the pair
// unchanged. set_mana_now(2, 5) traces "B_d: seat 2 refused for mana_now".
void refuse_seat(std::string_view field, int seat) {
    app::S_d::add_trace("B_d: seat " + std::to_string(seat) + " refused for " + std::string(field));
}

}  // namespace detail

namespace {

std::shared_ptr<platform::RandomSource>& general_random_slot() {
    static std::shared_ptr<platform::RandomSource> source;
    return source;
}

}  // namespace

// The source is made on first use. The reference may dangle once set_general_random() swaps the
// source, so do not store it.
platform::RandomSource& B_d::general_random() {
    auto& slot = general_random_slot();
    if (!slot) slot = std::make_shared<platform::SystemRandomSource>();
    return *slot;
}

void B_d::set_general_random(std::shared_ptr<platform::RandomSource> source) {
    general_random_slot() = std::move(source);
}

void B_d::reset() {
    // The lines below write the private fields directly and so bypass the thread check in the
    // setters; this one check stands in for them.
    app::S_d::assert_display_thread();
    _player_life = {_base_life, _base_life};
    _mana_now = {0, 0};
    _mana_max = {0, 0};
    _soul_now = {0, 0};
    _rate = {0, 0};
    _gem_level = {0, 0};
    _gem_used_time = {0, 0};
    _add_turn = {0, 0};
    _extra_mana = {0, 0};
    _time_use = {0, 0};
    // Indexed by seat: turn 0 belongs to seat 0, and seat 1, which moves second, starts with 1.
    _static_mana = {0, 1};
    _gem_use_max = {1, 1};
    _first_hand = {4, 4};
    _hand_limit = {8, 8};
    _gem_available = {true, true};
    _surrender = {false, false};
    _device = {"none", "none"};
    _deck = {};

    _discard_card.clear();
    _stock.clear();
    _phase.clear();
    _add_skill.clear();
    _marigan_cards.clear();
    _destroyed_monster.clear();
    _play_card_num.clear();
    _now_attack.clear();
    _network_catch.clear();

    _pick = 0;
    _now_turn = 0;
    _now_phase = 0;
    _damage_time = 0;
    _emotion_time = 0;
    _emotion_count = 0;
    _net_disconnect_count = 0;
    _replay_marigan = 0;

    _total_card_number = 1;
    _total_field_number = 1;

    _pick_player = -1;
    _draw_card = -1;
    _set_destroying = -1;

    _rest_time = 1000;

    _effect_exe = false;
    _action_flag = false;
    _touching = false;
    _after_ability = false;
    _selecting_exe = false;
    _selecting = false;
    _rest_time_change = false;
    _time_up = false;
    _same_time_effect = false;
    _turn_end_discard_board = false;
    _taiki = false;
    _end = false;
    _net_disconnect = false;
    _net_disconnect_enemy = false;
    _wait_reconnect = false;
    _wait_marigan_ok = false;
    _surrender_enable = false;
    _replay_auto = false;
    _replay_end = false;
    _turn_end_flag = false;

    _emotion = true;
    _no_draw = true;
    _finish_type = "normal";
    // A continuation left from the last battle would otherwise run once the new battle's engine
    // stack empties.
    _next_function = nullptr;
}

// The root is null between battles, so a repeated call is harmless. Clearing the lists only gives
// up this class's shares; a piece held elsewhere lives on.
void B_d::dispose_board() {
    if (total_sprite) total_sprite->dispose();
    total_sprite = nullptr;
    field_A = {};
    hand_A = {};
    gem_A = {};
    temp.clear();
    used_A.clear();
    emotion_A.clear();
    emotion_button_A.clear();
}

void B_d::dispose_board_and_pieces() {
    std::set<platform::DisplayObject*> seen;
    const auto drop = [&](const std::shared_ptr<platform::DisplayObject>& o) {
        // insert() reports true only for an address not met before, so a card in both a hand and
        // temp is disposed once. The lists still own the objects here, so no address can be
        // reused; that is why dispose_board() comes last.
        if (o && seen.insert(o.get()).second) o->dispose();
    };
    for (auto& seat : field_A)
        for (auto& piece : seat) drop(piece);
    for (auto& hand : hand_A)
        for (auto& card : hand) drop(card);
    for (auto& card : temp) drop(card);
    for (auto& e : emotion_A) drop(e);
    for (auto& e : emotion_button_A) drop(e);
    dispose_board();
}

// Disposes the root but does not visit the pieces one by one, unlike dispose_board_and_pieces().
void B_d::drop_battle() {
    dispose_board();
    mut_stock().clear();
    set_next_function(nullptr);
}

FieldPtr B_d::piece_at(int seat, int place) {
    // Tested before indexing. An empty cell gives null as well, so callers cannot tell it from a
    // bad seat or place.
    if (!valid_seat(seat) || place < 0 || place > k_hero_place) return nullptr;
    return field_A[std::size_t(seat)][std::size_t(place)];
}

}  // namespace battle
