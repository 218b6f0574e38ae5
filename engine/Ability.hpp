#pragma once
// The card-effect engine: every rule effect of a battle (abilities, keywords, triggers, combat,
// damage, deaths, card movement) as a chain of small steps over one work stack, `stock` of B_d.
// A step changes the battle state and usually starts an animation; the next step runs when that
// animation ends. `play` runs one step of one ability; `next_play` takes the front record, checks
// that what it names still exists, and runs it; an empty stack hands control back to the scene.
//
// Waiting is never polling: the clock (kit::juggler, the battle's one animation clock) resumes the
// stack from a tween, a delayed call or an effect's last frame, and a choice resumes it from the
// action record that answers it. Steps with nothing to show continue at once; those continuations
// run in a loop rather than by nesting calls, in the same order.
//
// Chance comes only from the shared generator `random` of S_d, one draw per decision.
#include "battle/B_d.hpp"
#include "battle/Engine.hpp"
#include "battle/Field_sprite.hpp"
#include "battle/Monster_sprite.hpp"
#include "battle/Player_sprite.hpp"
#include "battle/work_record.hpp"
#include "engine/Effect.hpp"
#include "engine/ability_ids.hpp"
#include "engine/scene.hpp"
#include "engine/target_classes.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The battle's named numbers, as the engine spells them.
namespace step = battle::step;
namespace skill = battle::skill;
namespace timing = battle::timing;
namespace check_code = battle::check_code;
namespace prompt = battle::prompt;
namespace banner = battle::banner;

using battle::Args;
using battle::ArgsPtr;
using battle::WorkRecord;

// One monster to place (summon_array).
struct SummonEntry {
    int card_number = 0;
    int seat = 0;
    int cell = 0;
    bool from_hand = false;
    std::vector<std::int32_t> extra_skills;
    std::optional<std::pair<int, int>> copy_source;  // [seat, place] of the monster to copy
};

// One monster to return to its controller's hand (bounce_array).
struct BounceEntry {
    int piece_id = 0;
    std::vector<std::int32_t> cost_skills;
};

// One damage or heal (damage_array): above 0 damage, below 0 a heal.
struct DamageEntry {
    int amount = 0;
    int seat = 0;
    int place = 0;
    int type = 0;
    std::optional<int> source_piece;  // combat only; -1 when a player strikes
    // A heal whose size may be 0: the sign of the amount alone cannot tell a heal of 0 from no damage.
    bool heal = false;
    bool is_heal() const { return heal || amount < 0; }
};

// The places an ability may act on: how many, which (seat 0's and seat 1's places 0-3), the first
// in scan order, and for the listing classes the list itself.
struct TargetResult {
    int count = 0;
    SelectArray select_array;
    std::optional<std::array<int, 2>> single_target;
    std::vector<std::array<int, 2>> effect_array;
};

using PlaceList = std::vector<std::array<int, 2>>;

class Ability {
public:
    Ability(Scene& bat, EffectPtr effect);
    ~Ability();
    Ability(const Ability&) = delete;
    Ability& operator=(const Ability&) = delete;

    // ---------------------------------------------------------------- stack (work_stack.cpp)
    CheckResult play(int num, int P, bool check = false, ArgsPtr A = nullptr, int effect_number = 0);
    void next_play();
    // Calls the function after that many seconds on the clock.
    void wait(double time, std::function<void()> func);
    // Calls the function after that many seconds on the clock, unless the engine is gone by then.
    void after(double seconds, std::function<void()> f);
    // The front-of-stack push and the merge of the trigger buffers.
    static void push(WorkRecord record);
    // Pushes [id, seat, false, args, step] of the running call at the front.
    void push_call(int step) const;
    void merge_stock();
    // The seat scanned in pass i: the turn owner first.
    static int stocking(int i);
    // Every monster on the board in that scan order: the turn owner's cells 0 to 2, then the other's.
    static void for_each_monster(
        const std::function<void(int seat, int cell, const battle::Monster_spritePtr& m)>& visit);

    // ---------------------------------------------------------------- recomputation (status_check.cpp)
    void status_check(bool end = false);
    void overlap_check(int seat, int cell);
    std::optional<std::array<int, 2>> detect_monster_position(int piece_id) const;
    bool detect_skill(int skill) const;
    std::vector<int> detect_skill_position(int skill) const;

    // ---------------------------------------------------------------- turn flow (triggers.cpp)
    void turn_start();
    void turn_end();
    void turn_end_2();
    void gem_use();
    // One record per skill entry of that timing, for every monster whose seat passes, in scan order.
    void collect_board(std::vector<WorkRecord>& into, int skill_timing, const std::function<bool(int seat)>& holder_ok);

    // ---------------------------------------------------------------- decks (card_flow_deck.cpp)
    void draw_card(int seat, int count = 1);
    void deck_p_break(int seat, int count);
    void deck_bounce(int seat, int cell, int deck_seat = -1);
    void deck_back(int card_number, int deck_seat, double x, double y);
    void cards_from_deck(int seat, int count, bool marigan = false);
    // Swaps every entry i, first to last, with entry nextInt(size) of the shared generator.
    void shuffle(int seat);

    // ---------------------------------------------------------------- hands (card_flow_hand.cpp)
    void add_card();
    int make_random(int seat);
    void discard(int seat, int card_id);
    void discard_2();
    void make_hand(int seat = 0);
    void bounce();

    // ---------------------------------------------------------------- board entry (summon_move.cpp)
    void summon_monster();
    void move(int seat, int from, int to);

    // ---------------------------------------------------------------- building blocks (building_blocks.cpp)
    void trigger_ability(double hue = 0);
    void selecting_ability(bool cip = false, std::optional<WorkRecord> follow_up = std::nullopt, int n = 1);
    void selecting_ability_2();
    void chara_move(double time, int kind, int seat, int cell, bool next = false);
    void delete_skill(int seat, int cell, int skill);
    bool check_skill(int seat, int cell, int skill) const;
    // Runs the function as step `step` of a call of that id, seat and arguments, the way a catalogue
    // entry runs its blocks: the blocks see that call (tests and benches drive single blocks so).
    void run_as_step(int id, int seat, ArgsPtr args, int step, const std::function<void()>& block);

    // ---------------------------------------------------------------- targeting blocks (target_blocks.cpp)
    void death_ability();
    // Shows the ability of the hand card args[1] of seat args[0], then goes on with step 1.
    void hand_ability();
    // Candidates of the class: none ends the ability, one goes on with step 2, several with step 1.
    void target_ability(bool from_player, Target target_class, std::optional<std::array<int, 2>> self, double hue = 0);
    // The choice among several candidates, then step 2.
    void target_ability_2(bool from_player, Target target_class, std::optional<std::array<int, 2>> self);
    // Search and (when needed) choice in one block, going on with the given step.
    void target_ability_ex(bool from_player, Target target_class, std::optional<std::array<int, 2>> self, int next);
    // The choice of a lane (named by seat 0's cell), whose answer writes seat 0 and that cell into
    // args 2-3; the default is lane 0. Whoever may not act in a CPU battle takes the default at once,
    // logged as the answer's record so that a replay reads it alike. The caller queues the next step.
    void lane_ability();

    // ---------------------------------------------------------------- targeting and pools (targeting.cpp)
    // The candidates of a target class, after Camo and Mark; spell does not change the answer.
    static TargetResult check_target(bool spell = true, Target target_class = Target::any_place,
                                     std::optional<std::array<int, 2>> self = std::nullopt);
    // The occupied neighbours of a cell (a king's move on the two rows of three).
    static PlaceList around_effect(int seat, int cell, bool living_only = false);
    // The occupied neighbours; filter 0 leaves out dolls.
    static PlaceList limit_around_effect(int seat, int cell, int filter);
    // Living monsters not yet marked dead, seat 0 first (then each seat's player when asked), for
    // abilities that pick at random.
    static PlaceList random_effect(bool with_players = false, int seat = -1);
    // One card number from a pool, drawn with one draw of the shared generator (0 for an empty pool).
    static int choose_random(Pool kind, int card_number = -1, int mana = 0);

    // ---------------------------------------------------------------- card play (card_play.cpp), combat (combat.cpp)
    void play_card_from_hand(int seat, const ArgsPtr& args);
    void attack_1(int seat, int attacker, int target);
    void attack_2(int seat, int attacker, int target);

    // ---------------------------------------------------------------- damage (damage.cpp), death, end (resolution.cpp)
    void damage();
    void death();
    void finish(int type);
    // The surrender of the seat whose flag is set, half a second after the input stops.
    void surrender();
    void surrender_2();

    // ---------------------------------------------------------------- changing pieces (transform.cpp,
    // change_control.cpp) Turn the piece on the cell into another card, or into a copy of the piece at (from seat, from
    // cell): the data changes halfway through a pulse, the stack resumes when it ends.
    void change_monster(int seat, int cell, int card_number);
    void copy_monster(int seat, int cell, int from_seat, int from_cell);
    // Moves the piece to the mirrored cell of the other side, swapping with a piece already there.
    void change_control(int from_seat, int from_cell, int to_seat, int to_cell);

    // ---------------------------------------------------------------- queues and buffers
    std::vector<SummonEntry> summon_array;
    std::vector<BounceEntry> bounce_array;
    std::vector<DamageEntry> damage_array;
    std::vector<int> death_array;
    std::vector<int> vanish_array;
    std::vector<std::vector<int>> effect_array;
    std::vector<WorkRecord> stock_1st;
    std::vector<WorkRecord> stock_2nd;

    Scene& bat() const { return bat_; }
    const EffectPtr& effect() const { return effect_; }
    // Steps started since the engine was made (play calls that ran a step), for tests and benches.
    std::uint64_t steps_run() const { return steps_; }

    // The call whose step is running: the building blocks push records of its id, seat and arguments.
    struct Call {
        int id = 0;
        int seat = 0;
        bool check = false;
        ArgsPtr args;
        int step = 0;
        CheckResult* result = nullptr;
    };
    const Call& current() const { return cur_; }

    // Sees every step as it starts, and every static aura the recomputation runs (tests, traces);
    // the check form is not reported.
    void set_step_observer(std::function<void(const Call&)> observer) { observer_ = std::move(observer); }

    // The choice asked for and not yet answered: the next resumption of the stack is its answer.
    const std::optional<battle::OpenChoice>& open_choice() const { return waiting_; }

private:
    // Runs the function with the stack's continuations looping at the outermost call.
    template <class F>
    void guarded(F&& f);
    void drain();
    void next_play_now();
    bool accept(WorkRecord& record) const;
    void run_step(Call& c);
    void engine_step(Call& c);
    void run_aura(int ability, int seat, int cell);

    // status_check's tail: defeat, deaths, continuation.
    void settle(bool changed);
    // What the board's numbers are rebuilt from (printed values, enchantments, own skills of every
    // piece), folded into one number.
    static std::uint64_t number_inputs();
    // number_inputs as the last recomputation left them; none before the battle's first.
    std::optional<std::uint64_t> settled_inputs_;
    // Turn draw and countdown, the two engine steps with steps of their own.
    void countdown(Call& c);
    // Draw from an empty deck with an empty hand: the drawing seat loses (or the replay decides).
    void deck_out_loss(int seat);
    // The replay's stored ending, when the log holds one two places past the cursor.
    bool replay_ending();
    // Asks whoever answers the call's target choice; the offer is kept to check the answer against.
    void ask_target(const TargetResult& found, const ArgsPtr& args);
    // Who answers a choice of the running call's seat: the replay's log, the local player when the
    // seat may act, the CPU battle's own answer, else the peer (with the waiting prompt shown). The
    // answer is a record of answer_kind (an effect target, or a hand card).
    void ask(const std::function<void()>& local, const std::function<void()>& cpu, int waiting_prompt,
             int answer_kind = battle::RecordKind::effect_target);
    // An answer to the offered choice that was not offered falls back to the first candidate.
    void settle_offer(WorkRecord& r);
    // The explosions and the smoke over a defeated player.
    void defeat_blast(int seat);
    void transform(int seat, int cell, std::function<void(battle::Monster_sprite&)> change);

    Scene& bat_;
    EffectPtr effect_;
    Call cur_;
    int depth_ = 0;
    bool resume_ = false;
    std::uint64_t steps_ = 0;
    std::shared_ptr<int> alive_;
    std::function<void(const Call&)> observer_;
    battle::CardPtr discarding_;
    struct Offer {
        ArgsPtr args;  // the argument list the answer writes into
        SelectArray places;
        int seat = -1, place = -1;  // the default: the first candidate
    };
    std::optional<Offer> offer_;
    std::optional<battle::OpenChoice> waiting_;
};

// Steps that have nothing to show continue at once. Rather than nesting play in next_play in play
// as deep as such a run goes, the outermost call drains the continuations one after another; a
// request made while a step runs is taken when that step returns, in the same order as nesting.
template <class F>
inline void Ability::guarded(F&& f) {
    if (depth_ > 0) {
        f();
        return;
    }
    ++depth_;
    f();
    drain();
    --depth_;
}

// Small readers of the tables, shared by the engine's files.
int ability_of_skill(int skill);
int timing_of_skill(int skill);  // -1 for a skill without a row
// An integer argument, or the fallback for a missing or null one.
int arg(const ArgsPtr& args, std::size_t i, int fallback = 0);
void set_arg(const ArgsPtr& args, std::size_t i, battle::Arg value);
// A record [id, seat, false, args, step] without ids (never dropped).
WorkRecord record(int id, int seat, ArgsPtr args, int step = 0);
// A triggered record with the holder's piece and skill (and the target piece where one is named).
WorkRecord trigger_record(int id, int seat, ArgsPtr args, int piece_id, int skill,
                          std::optional<int> target_piece = std::nullopt);

// The monster on a cell (null for an empty cell or a place that is not a cell).
battle::Monster_spritePtr monster_at(int seat, int cell);
battle::Player_spritePtr player_at(int seat);

}  // namespace engine
