#pragma once
// What the monster ability tables share beyond the catalogue fixture: the record's args, the extra
// bodies of the later ranges and their boards, the routines that queue keyed abilities, the static
// aura rows, the fixture of the abilities that take more than one record, and the check that every
// id of a range has a row of its table or is absent.
#include "catalogue_fixture.hpp"

#include "engine/board_access.hpp"

#include <set>

namespace engine_test {

using battle::k_hero_place;
namespace skill = battle::skill;
using T = CatalogueTest;
using Args = std::vector<battle::Arg>;

// ---------------------------------------------------------------- args and reads

// Seat 0's args of a monster ability: [0, its cell, second seat, second place, skill 0].
inline Args own(int cell = 1, battle::Arg a = std::nullopt, battle::Arg b = std::nullopt) {
    return {0, cell, a, b, 0};
}

// A Farewell's args: its cell (now empty) and its card number.
inline Args farewell(int cell = 2) {
    return {0, cell, std::nullopt, k_body};
}

inline bool holds(const std::vector<std::int32_t>& list, int skill) {
    return std::find(list.begin(), list.end(), skill) != list.end();
}

// The card number of a seat's hand card i, -1 when there is none.
inline int hand_card(int seat, std::size_t i) {
    const auto& hand = B_d::hand_A[std::size_t(seat)];
    return i < hand.size() ? hand[i]->card_number : -1;
}

inline std::vector<int> cost_skills(int seat, std::size_t i) {
    const auto& hand = B_d::hand_A[std::size_t(seat)];
    return i < hand.size() ? hand[i]->cost_change_default : std::vector<int>{};
}

inline Case self_status(int id, int attack, int health) {
    return {id, "light then the status at once", standard_board, own(), std::nullopt, 0, [=](T& t) {
                EXPECT_TRUE(status_is(t.monster(0, 1), attack, health, 100));
            }};
}

// ---------------------------------------------------------------- the bodies and boards of 144 to 313

inline constexpr int k_five_seven = 10;  // 5/7, cost 3
inline constexpr int k_five_cost = 11;   // 3/3, cost 5
inline constexpr int k_six_six = 12;     // 6/6, cost 4
inline constexpr int k_twin = 13;        // printed as the Mirror Twin (168)
inline constexpr int k_tough_doll = 14;  // 3/5 doll, never drawn from a pool

inline void set_card(int n, app::Row row) {
    auto table = app::S_d::card_data();
    table[std::size_t(n)] = std::move(row);
    app::S_d::set_card_data(table);
}

inline void more_cards() {
    set_card(k_five_seven, card_row("monster", 3, 0, {}, 5, 7));
    set_card(k_five_cost, card_row("monster", 5, 0, {}, 3, 3));
    set_card(k_six_six, card_row("monster", 4, 0, {}, 6, 6));
    set_card(k_twin, card_row("monster", 3, 0, {}, 2, 3, false, 0, 168));
    set_card(k_tough_doll, card_row("monster", 2, 0, {}, 3, 5, true, -1));  // in no pool
}

// Seat 0: a 2/5 wall in cell 0 and the acting 2/2 in cell 1. Seat 1: a 2/5 wall in cell 0 and a 3/3
// brute in cell 1, facing the actor. Cells 2 are empty.
inline void standard(T& t) {
    more_cards();
    standard_board(t);
}

// The standard board with the actor gone (a death record's board).
inline void actor_dead(T& t) {
    standard(t);
    B_d::field_A[0][1] = nullptr;
}

// The actor alone in cell 1 of seat 0.
inline void alone(T& t) {
    more_cards();
    t.put(k_body, 0, 1);
}

// A 2/5 wall faces the actor instead of the brute.
inline void wall_in_front(T& t) {
    alone(t);
    t.put(k_wall, 1, 1);
}

// A death record: [seat, cell, -, the dead card].
inline Args dead(int card = k_body, int cell = 1) {
    return {0, cell, std::nullopt, card};
}

inline Case at_once(int id, int attack, int health, int turns) {
    return {id, "the status at once", standard, own(), std::nullopt, 0, [=](T& t) {
                EXPECT_TRUE(status_is(t.monster(0, 1), attack, health, turns));
            }};
}

inline void hand_of(int seat, std::initializer_list<int> cards, T& t) {
    for (int c : cards) t.add_to_hand(c, seat);
}

// ---------------------------------------------------------------- the routines that queue keyed abilities

// An attack record of the engine: [seat, attacker, other seat, target].
inline std::function<void(T&)> attack(int cell, int target) {
    return [=](T&) {
        engine::Ability::push(engine::record(battle::step::attack, 0, battle::make_args({0, cell, 1, target})));
    };
}

// A summon record over one entry.
inline std::function<void(T&)> summon(int card, int seat, int cell, bool from_hand) {
    return [=](T& t) {
        t.ability().summon_array.push_back({card, seat, cell, from_hand, {}, std::nullopt});
        engine::Ability::push(engine::record(battle::step::summon, seat, battle::make_args({seat, cell, 0, 0})));
    };
}

// ---------------------------------------------------------------- the static auras of 60 to 143 as table rows

// Its holder carries skill 340 with the aura's ability; the record itself does nothing, the
// recomputation after it applies the aura.
inline constexpr int k_aura_skill = 340;

inline std::function<void(T&)> aura_board(int ability, std::function<void(T&)> board, int seat = 0, int cell = 1,
                                          int card = k_body) {
    return [=](T& t) {
        t.give_skill_row(k_aura_skill, ability, battle::timing::aura);
        board(t);
        t.put(card, seat, cell, {k_aura_skill});
    };
}

inline void standard_without_actor(T& t) {
    t.put(k_wall, 0, 0);
    t.put(k_wall, 1, 0);
    t.put(k_brute, 1, 1);
}

inline std::function<void(T&)> after_recompute(std::function<void(T&)> expect) {
    return [expect](T& t) {
        ASSERT_TRUE(t.recompute());
        expect(t);
    };
}

inline Case aura(int id, const char* what, std::function<void(T&)> board, std::function<void(T&)> expect,
                 int cell = 1) {
    return {id, what, aura_board(id, board, 0, cell), own(cell), std::nullopt, 0, after_recompute(expect)};
}

inline constexpr int k_shout_skill = 341;
inline constexpr int k_shouter = 9;  // a 1/1 whose Shout draws a card

// ---------------------------------------------------------------- the static auras of 144 to 313

struct Aura {
    int ability;
    int timing;
    const char* what;
    std::function<battle::Monster_spritePtr(T&)> board;  // returns the holder (without the skill)
    std::function<void(T&, const battle::Monster_spritePtr&)> expect;
};

inline std::ostream& operator<<(std::ostream& o, const Aura& a) {
    return o << a.ability << " " << a.what;
}

class AuraTest : public CatalogueTest, public ::testing::WithParamInterface<Aura> {
protected:
    // The aura changes only the recomputation's numbers: a second recomputation rebuilds them.
    void run_aura() {
        constexpr int holder_skill = 349;  // a row of the small skill table
        const Aura& a = GetParam();
        give_skill_row(holder_skill, a.ability, a.timing);
        more_cards();
        auto holder = a.board(*this);
        holder->default_skill.push_back(holder_skill);
        ASSERT_TRUE(recompute());
        a.expect(*this, holder);
        ASSERT_TRUE(recompute());
        a.expect(*this, holder);  // rebuilt, not stacked
    }
};

inline std::string aura_name(const ::testing::TestParamInfo<Aura>& info) {
    std::string name = std::to_string(info.param.ability) + "_";
    for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

// ---------------------------------------------------------------- abilities that take more records

class MoreRecordsTest : public CatalogueTest {
public:
    // Runs the call and the clock until the stack hands control back.
    bool run_call(const std::function<void()>& call) { return run(call, int(k_bound_seconds * 50)); }

protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        if (HasFatalFailure()) return;
        more_cards();
    }
    // The arguments of the first step 0 of that ability, null ones as -99.
    std::vector<int> first_args(int id) const {
        for (const auto& r : ran_)
            if (r.id == id && r.step == 0) return r.args;
        return {};
    }
    int asked(const std::string& call) const { return int(std::count(scene_.calls.begin(), scene_.calls.end(), call)); }

    // A keyed skill fires through the engine routine that recognises its number, not through a timing.
    struct KeyedRow {
        const char* what;
        int skill;
        int ability;
        std::function<void(MoreRecordsTest&)> board;
        std::function<bool(MoreRecordsTest&)> start;
        std::function<void(MoreRecordsTest&)> expect;
    };
    static std::function<bool(MoreRecordsTest&)> attacks(int attacker, int target) {
        return [=](MoreRecordsTest& t) {
            return t.run_record(battle::step::attack, 0, battle::make_args({0, attacker, 1, target}));
        };
    }
    void run_keyed(const std::vector<KeyedRow>& rows) {
        for (const auto& r : rows) {
            SCOPED_TRACE(r.what);
            clear_cells();
            B_d::hand_A[0].clear();
            ran_.clear();
            give_skill_row(r.skill, r.ability, battle::timing::keyword);
            r.board(*this);
            ASSERT_TRUE(r.start(*this));
            EXPECT_FALSE(first_args(r.ability).empty()) << r.ability << " ran";
            r.expect(*this);
        }
    }
};

// ---------------------------------------------------------------- every id of a range

// Every id of first to last has a row in the catalogue and in one of the range's tables (the ids
// in rows), or is absent from both.
inline void expect_rows_or_absent(int first, int last, const std::set<int>& absent, const std::set<int>& rows) {
    for (int id = first; id <= last; ++id) {
        if (absent.count(id)) {
            EXPECT_FALSE(engine::catalogue::find(id)) << id << " is absent";
            EXPECT_FALSE(rows.count(id)) << id;
        } else {
            EXPECT_TRUE(engine::catalogue::find(id)) << id << " has no row in the catalogue";
            EXPECT_TRUE(rows.count(id)) << id << " has no row in the tables";
        }
    }
}

inline std::set<int> ids_of(const std::vector<Case>& cases) {
    std::set<int> ids;
    for (const auto& c : cases) ids.insert(c.id);
    return ids;
}

}  // namespace engine_test
