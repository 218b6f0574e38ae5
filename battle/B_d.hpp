#pragma once
// The state of the one battle that is running: seats, life, mana, soul, jewels, decks, hands and
// board, the battle log with its cursor, the engine's work stack and the scene's continuation,
// the turn counter and time limits, the local client's input and waiting flags, the online and
// replay flags, and the board's display objects and geometry. One holder of static fields for the
// run: reset() before every battle, then filled by the mode's set-up.
//
// Fields: a private `_name` behind `name()` and `set_name(v)` (APP_SHARED_FIELD), plus
// `mut_name()` for in-place edits of lists and records. Per-seat fields also take a seat:
// `name(seat)` and `set_name(seat, v)`, which refuse (and trace) a seat other than 0 or 1, so a
// stray seat from a record never indexes past the pair. Display objects and geometry are plain
// public statics.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/S_d.hpp"
#include "battle/action_record.hpp"
#include "battle/board_types.hpp"
#include "battle/prompt_ids.hpp"
#include "battle/work_record.hpp"

namespace platform {
class DisplayObject;
class RandomSource;
}  // namespace platform

namespace kit {
class Card;
class New_Sprite;
}  // namespace kit

namespace battle {

class Field_sprite;
class Gem_sprite;
class Emotion;
class Emotion_button;

using CardPtr = std::shared_ptr<kit::Card>;
using FieldPtr = std::shared_ptr<Field_sprite>;

// A card that an effect puts into a seat's hand, with the extra skills it brings, if any.
struct AddCardEntry {
    std::int32_t card_number = 0;
    std::optional<std::vector<std::int32_t>> skills;
};

// A card played in this battle; the age is 0 in the turn of the play and drops by 1 at each turn start.
struct PlayedCard {
    std::int32_t card_number = 0;
    std::int32_t age = 0;
    std::int32_t seat = 0;
};

// A monster destroyed in this battle; age as above.
struct DestroyedMonster {
    std::int32_t card_number = 0;
    std::int32_t age = 0;
    std::int32_t seat = 0;
    bool doll = false;
};

namespace detail {
void refuse_seat(std::string_view field, int seat);
}

// A field with in-place access besides the getter and setter.
#define BATTLE_FIELD(Type, name, ...)         \
    APP_SHARED_FIELD(Type, name, __VA_ARGS__) \
public:                                       \
    static Type& mut_##name() {               \
        ::app::S_d::assert_display_thread();  \
        return _##name;                       \
    }

// A per-seat field: the pair, and one seat's value by seat number.
#define BATTLE_SEAT_FIELD(T, name, ...)                         \
    BATTLE_FIELD(::battle::PerSeat<T>, name, __VA_ARGS__)       \
    static const T& name(int seat) {                            \
        if (!::battle::valid_seat(seat)) {                      \
            ::battle::detail::refuse_seat(#name, seat);         \
            static const T none{};                              \
            return none;                                        \
        }                                                       \
        return _##name[static_cast<std::size_t>(seat)];         \
    }                                                           \
    static void set_##name(int seat, T v) {                     \
        ::app::S_d::assert_display_thread();                    \
        if (!::battle::valid_seat(seat)) {                      \
            ::battle::detail::refuse_seat(#name, seat);         \
            return;                                             \
        }                                                       \
        _##name[static_cast<std::size_t>(seat)] = std::move(v); \
    }

class B_d {
public:
    B_d() = delete;

    // ---------------------------------------------------------------- identity of the battle
    BATTLE_FIELD(int, player, 0)  // the local seat
    BATTLE_FIELD(int, seed, 0)    // 0 to 9999
    BATTLE_SEAT_FIELD(std::string, name, {"", ""})
    BATTLE_SEAT_FIELD(int, character, {0, 0})
    BATTLE_SEAT_FIELD(int, gem, {0, 0})        // jewel kind: row of the jewel table
    BATTLE_SEAT_FIELD(IntList, moto_deck, {})  // card_counts per seat
    BATTLE_SEAT_FIELD(int, moto_gem, {0, 0})
    BATTLE_SEAT_FIELD(int, rate, {0, 0})
    BATTLE_SEAT_FIELD(std::string, player_id, {"", ""})
    BATTLE_SEAT_FIELD(std::string, device, {"none", "none"})
    // Online battles of this kind the seat had played before this one (from the handshake).
    BATTLE_SEAT_FIELD(int, battle_times, {0, 0})
    BATTLE_FIELD(int, now_cpu, 0)  // kept: chosen on the set-up screen (battle::choose_cpu)
    BATTLE_FIELD(int, now_lv, 1)   // kept
    BATTLE_FIELD(IntList, add_skill, {})
    BATTLE_FIELD(std::string, finish_type, "normal")
    BATTLE_FIELD(int, replay_win, 0)  // 2: a draw

    // ---------------------------------------------------------------- life, mana, soul, jewel
    APP_SHARED_CONSTANT(int, base_life, 30)
    BATTLE_SEAT_FIELD(int, player_life, {30, 30})
    BATTLE_SEAT_FIELD(int, mana_now, {0, 0})
    BATTLE_SEAT_FIELD(int, mana_max, {0, 0})
    BATTLE_SEAT_FIELD(int, static_mana, {0, 1})
    BATTLE_SEAT_FIELD(int, extra_mana, {0, 0})
    BATTLE_SEAT_FIELD(int, soul_now, {0, 0})
    BATTLE_SEAT_FIELD(int, gem_level, {0, 0})
    BATTLE_SEAT_FIELD(int, gem_cost, {0, 0})
    BATTLE_SEAT_FIELD(bool, gem_available, {true, true})
    BATTLE_SEAT_FIELD(int, gem_used_time, {0, 0})
    BATTLE_SEAT_FIELD(int, gem_use_max, {1, 1})
    BATTLE_SEAT_FIELD(int, hand_limit, {8, 8})
    BATTLE_FIELD(int, hand_limit_default, 8)  // kept
    BATTLE_SEAT_FIELD(int, add_turn, {0, 0})

    // The pips of a seat: 15 mana slots, 3 soul marks.
    static constexpr int k_mana_slots = 15;
    static constexpr int k_soul_marks = 3;

    // ---------------------------------------------------------------- cards and board
    BATTLE_SEAT_FIELD(IntList, deck, {})  // top card at index 0
    BATTLE_SEAT_FIELD(int, first_hand, {4, 4})
    APP_SHARED_CONSTANT(PerSeat<int>, marigan_enable, PerSeat<int>{3, 3})
    BATTLE_FIELD(int, marigan_rest, 0)
    BATTLE_FIELD(IntList, marigan_cards, {})
    BATTLE_FIELD(int, total_card_number, 1)
    BATTLE_FIELD(int, total_field_number, 1)
    BATTLE_SEAT_FIELD(std::deque<AddCardEntry>, add_card_A, {})  // kept
    BATTLE_FIELD(std::vector<PlayedCard>, play_card_num, {})
    BATTLE_FIELD(std::vector<DestroyedMonster>, destroyed_monster, {})
    // Hand cards on their way to the used pile by an engine discard.
    BATTLE_FIELD(IntList, discard_card, {})
    // The seat whose draw is under way, -1 for none.
    BATTLE_FIELD(int, draw_card, -1)

    // The hands, also through the accessor pair hand() / set_hand().
    inline static PerSeat<std::vector<CardPtr>> hand_A{};
    static const PerSeat<std::vector<CardPtr>>& hand() { return hand_A; }
    static void set_hand(PerSeat<std::vector<CardPtr>> v) { hand_A = std::move(v); }
    // field_A[s][0..2]: the monster in cell 0 to 2 of seat s or null; field_A[s][3]: the hero.
    inline static PerSeat<std::array<FieldPtr, 4>> field_A{};
    inline static PerSeat<std::shared_ptr<Gem_sprite>> gem_A{};
    // The card in flight (drawn, burnt, played or discarded) until it lands.
    inline static std::vector<CardPtr> temp{};
    // The used pile, oldest first (only the last two are visible).
    inline static std::vector<CardPtr> used_A{};

    // ---------------------------------------------------------------- log, engine, continuation
    BATTLE_FIELD(Log, phase, {})
    BATTLE_FIELD(int, now_phase, 0)                  // index of the next entry to run
    BATTLE_FIELD(std::deque<WorkRecord>, stock, {})  // the front is taken first
    // The continuation: what runs from after_use_ability once the engine's stack, just started (a
    // recomputation, a turn's steps), is empty again; the one who runs it clears it first.
    BATTLE_FIELD(std::function<void()>, next_function, nullptr)
    BATTLE_FIELD(int, damage_time, 0)
    BATTLE_FIELD(bool, same_time_effect, false)
    BATTLE_FIELD(int, now_targeting, -1)       // kept
    BATTLE_FIELD(IntList, now_destroying, {})  // kept
    BATTLE_FIELD(int, set_destroying, -1)
    BATTLE_FIELD(IntList, now_attack, {})     // [attacking seat, place, attacked seat, place] or []
    BATTLE_FIELD(bool, blocker_power, false)  // kept
    BATTLE_FIELD(int, now_card_cost, 0)       // kept
    BATTLE_FIELD(int, selecting_type, 0)      // kept: 0 discard, 1 choose
    BATTLE_FIELD(bool, selecting, false)
    BATTLE_FIELD(bool, turn_end_flag, false)
    // The engine has run a chain since the scene last looked (the scene's own bookkeeping).
    BATTLE_FIELD(bool, after_ability, false)

    // ---------------------------------------------------------------- turn and time limits
    BATTLE_FIELD(int, now_turn, 0)
    BATTLE_FIELD(bool, no_draw, true)
    BATTLE_FIELD(int, rest_time, 1000)  // frames
    APP_SHARED_CONSTANT(int, rest_time_default, 2500)
    BATTLE_FIELD(bool, rest_time_change, false)
    BATTLE_FIELD(bool, time_up, false)
    BATTLE_SEAT_FIELD(int, time_use, {0, 0})
    BATTLE_FIELD(bool, turn_end_discard_board, false)
    BATTLE_FIELD(bool, draw_wait, false)  // kept

    // ---------------------------------------------------------------- the local client's input
    BATTLE_FIELD(int, pick, 0)
    BATTLE_FIELD(int, pick_player, -1)
    BATTLE_FIELD(bool, action_flag, false)
    BATTLE_FIELD(bool, effect_exe, false)
    BATTLE_FIELD(bool, selecting_exe, false)
    BATTLE_FIELD(bool, taiki, false)
    BATTLE_FIELD(bool, end, false)
    BATTLE_FIELD(int, enemy_pick, -1)
    BATTLE_FIELD(int, enemy_pick_count, 0)
    BATTLE_FIELD(bool, enemy_pick_reset, false)  // kept
    // A touch is under way on the board (the scene's own bookkeeping).
    BATTLE_FIELD(bool, touching, false)
    inline static int now_message = 0;
    inline static int marigan_number = -1;

    // ---------------------------------------------------------------- online play
    BATTLE_FIELD(bool, net_disconnect, false)
    BATTLE_FIELD(bool, net_disconnect_enemy, false)
    BATTLE_FIELD(int, net_disconnect_count, 0)
    BATTLE_FIELD(bool, active, true)  // kept
    BATTLE_FIELD(bool, wait_reconnect, false)
    BATTLE_FIELD(bool, wait_marigan_ok, false)
    BATTLE_SEAT_FIELD(bool, surrender, {false, false})
    BATTLE_FIELD(bool, surrender_enable, false)
    BATTLE_FIELD(IntList, network_catch, {})

    // ---------------------------------------------------------------- stamps, replay, sound variants
    BATTLE_FIELD(bool, emotion, true)
    BATTLE_FIELD(int, emotion_time, 0)
    BATTLE_FIELD(int, emotion_count, 0)
    BATTLE_FIELD(bool, replay_auto, false)
    BATTLE_FIELD(int, replay_marigan, 0)
    BATTLE_FIELD(bool, replay_end, false)
    BATTLE_FIELD(bool, doll_bakuha, false)  // kept
    BATTLE_FIELD(bool, kyomei, false)       // kept
    BATTLE_FIELD(bool, awake, false)        // kept
    BATTLE_FIELD(bool, yakudo, false)       // kept

    // ---------------------------------------------------------------- display objects and geometry
    // The board's root, null between battles.
    inline static std::shared_ptr<kit::New_Sprite> total_sprite;
    inline static PerSeat<std::array<Place, 5>> field_card_place_A{};
    inline static PerSeat<std::array<double, 2>> hand_place_A{};  // fan centre y, base angle
    inline static PerSeat<std::array<double, 4>> deck_place_A{};  // x, y, scale x, scale y
    inline static PerSeat<std::array<int, 2>> gem_place_A{};
    inline static PerSeat<std::array<AreaRect, 5>> area_place_A{};
    inline static std::array<LineRect, 3> line_place_A{};
    inline static std::array<int, 2> turn_end_place_A{};
    // radian_A[s1][p1][s2][p2], places 0 to 3 of both seats.
    inline static std::array<std::array<std::array<std::array<Bearing, 4>, 2>, 4>, 2> radian_A{};
    inline static std::vector<std::shared_ptr<Emotion>> emotion_A{};
    inline static std::vector<std::shared_ptr<Emotion_button>> emotion_button_A{};
    inline static CardPtr card_ability_samune;
    inline static std::shared_ptr<platform::DisplayObject> for_tween;
    inline static PerSeat<int> mana_now_before{};
    inline static PerSeat<int> mana_max_before{};
    inline static PerSeat<int> mana_static_before_1{};
    inline static PerSeat<int> mana_static_before_2{};
    inline static PerSeat<int> soul_before{};

    // The fixed tables, local side first; init() turns them into the seat-indexed ones.
    static constexpr std::array<std::array<double, 2>, 2> hand_place_A_moto{{{1700, 0}, {-980, 3.141592653589793}}};
    static constexpr std::array<std::array<double, 4>, 2> deck_place_A_moto{
        {{467, 530, 0.5, 0.5}, {17, 190, -0.5, -0.5}}};
    static constexpr std::array<std::array<int, 2>, 2> gem_place_A_moto{{{70, 550}, {415, 170}}};
    static constexpr std::array<std::array<AreaRect, 5>, 2> area_place_A_moto{{
        {{{66, 360, 120, 128}, {185, 360, 110, 128}, {296, 360, 120, 128}, {180, 490, 120, 120}, {10, 490, 120, 120}}},
        {{{296, 231, 120, 128}, {185, 231, 110, 128}, {66, 231, 120, 128}, {180, 110, 120, 120}, {355, 110, 120, 120}}},
    }};

    // The platform's general random numbers: only for what stays on this client (the opponent's
    // hand order on screen, the scene's animation timings). Rules never draw from here.
    static platform::RandomSource& general_random();
    // Null goes back to a differently seeded source (tests seed their own).
    static void set_general_random(std::shared_ptr<platform::RandomSource> source);

    // ---------------------------------------------------------------- lifecycle
    // The start values that the shell's battle reset writes before every battle.
    static void reset();
    // Builds the board for the battle described by the fields (after the mode's set-up).
    static void init();
    // Takes the board down: the root layer with everything on it, and every list of pieces,
    // cards and stamps that pointed into it.
    static void dispose_board();
    // The battle's end: every piece, card and stamp of the board disposed, each once (dispose is
    // idempotent, and a card held twice in flight is taken once), then the board taken down.
    static void dispose_board_and_pieces();
    // A battle dropped before its end (or a headless one done): the board, the engine's waiting work
    // and the continuation go, so that the next battle starts from nothing.
    static void drop_battle();
    // The seat that owns the turn.
    static int turn_owner() { return _now_turn % 2; }
    // The piece at a place 0 to 3 of a seat, or null (also for a place or seat out of range).
    static FieldPtr piece_at(int seat, int place);

    // ---------------------------------------------------------------- mana, soul, jewel, deck
    static int check_mana(int seat);
    static void use_mana(int seat, int amount);
    static void turn_start_mana_change(int seat);
    static void change_mana();
    static void change_soul();
    static void change_gem_cost(int seat, int cost);
    static void gem_to_dark(int seat);
    static void gem_to_light(int seat);
    static void deck_rest_change(int seat = -1);
    static void deck_check(int seat);
    static void make_switch(bool marigan);
    static void turn_end_switch();
    // The turn-end button as a tap on it would be answered now: at full light when it ends the turn,
    // dimmed while a tap is refused (a record running, the opponent's turn), so that a refused tap is seen
    // as the button not being usable yet rather than as a tap lost.
    static void turn_end_usable(bool usable);
    static void card_use();
    static void card_used();
    static void samune_erace();
    // The jewel table's cost of a seat's Force at its level (column 4), 0 when the table lacks it.
    static int table_gem_cost(int seat);

    // ---------------------------------------------------------------- messages, banners, voices
    static void message_change(int n, bool tween = false, int seat = 0);
    static void marigan_message(int n);
    static void board_message(int n, int seat);
    static void using_voice(int seat, int n);
    static void disconnect(bool enemy);
    static void reconnect(bool enemy);

    // ---------------------------------------------------------------- highlights, arrow, stamps
    static void field_selectable_start(int seat, int place, std::uint32_t color = 0x00FF00, double speed = 0.5,
                                       int mode = 0);
    static void field_selectable_end();
    static void line_selectable_start(int col);
    static void line_selectable_end();
    static void hand_selectable_end();
    static void turn_selectable_start(bool replay = false);
    static void turn_selectable_end();
    static void add_arrow(int seat, int place);
    static void remove_arrow();
    static void set_emotion();
    static void erace_emotion(bool keep = false);
    static void emotion_start();
    static void use_emotion(int n, bool enemy = false);

    // ---------------------------------------------------------------- timer, availability, lookups
    static void time_on();
    static void time_off();
    static void time_change();
    static bool available(int seat);
    static double adjest_radian(double angle, const platform::DisplayObject& sprite);
    // The index in the seat's hand, or -1 (also for a seat out of range); never use -1 as an index.
    static int detect_hand_card(int id, int seat);
    static int detect_hand_card_from_card_number(int n, int seat);
    // The card itself, or null: for callers that want the card rather than its index.
    static CardPtr hand_card(int id, int seat);
    static void change_chara_depth();
    static void enemy_hand_shuffle();
    static void enemy_hand_change(int posi, int id);

    // ================================================================ engine fields
    // The card-effect engine appends its own fields below this line (small edits only).

    // ================================================================ end of engine fields
};

}  // namespace battle
