#pragma once
// A small world for the ability catalogue's tables: a card table of plain bodies, seat 0 on turn and
// local, every choice answered at once (with the case's answer, or the engine's own first
// candidate), the shared generator's draws counted, and a bound on the simulated time a record may
// take to drain the stack. A table case is one Case row: the board, the record, the answer, the
// draws, and what the Part says the ability does.
#include "engine_fixture.hpp"

#include "battle/record_rules.hpp"
#include "engine/catalogue/catalogue.hpp"
#include "engine/digest.hpp"

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace engine_test {

// Bodies of the small card table.
inline constexpr int k_wall = 1;        // 2/5
inline constexpr int k_body = 2;        // 2/2
inline constexpr int k_brute = 3;       // 3/3
inline constexpr int k_doll = 4;        // 1/1 doll
inline constexpr int k_giant = 8;       // 8/8
inline constexpr int k_bannerman = 83;  // 2/4
inline constexpr int k_deck_card = 5;   // 1/1, what the decks hold
inline constexpr int k_spell_card = 300;
// A record must drain the stack within this much simulated time.
inline constexpr double k_bound_seconds = 30;

class CatalogueTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        if (HasFatalFailure()) return;
        std::map<int, app::Row> cards{
            {k_wall, card_row("monster", 2, 0, {}, 2, 5)},      {k_body, card_row("monster", 1, 0, {}, 2, 2)},
            {k_brute, card_row("monster", 2, 0, {}, 3, 3)},     {k_doll, card_row("monster", 1, 0, {}, 1, 1, true)},
            {k_deck_card, card_row("monster", 1, 0, {}, 1, 1)}, {k_giant, card_row("monster", 7, 0, {}, 8, 8)},
            {k_bannerman, card_row("monster", 3, 0, {}, 2, 4)}, {k_spell_card, card_row("spell", 1, 0, {0}, 0, 0)},
        };
        use_tables(cards, skills_);
        B_d::set_now_turn(0);
        B_d::mut_phase() = {battle::Record{}, battle::Record{}};
        for (int seat = 0; seat < 2; ++seat) B_d::mut_deck()[std::size_t(seat)] = std::vector<int>(10, k_deck_card);
        scene_.on_choice = [this] { answer_choice(); };
        scene_.on_execute = [this] { run_logged(); };
    }

    // ---------------------------------------------------------------- the board
    battle::Monster_spritePtr put(int card, int seat, int cell, std::vector<int> skills = {}) {
        return put_monster(card, seat, cell, std::move(skills));
    }
    battle::Monster_spritePtr monster(int seat, int cell) const { return engine::monster_at(seat, cell); }
    battle::Player_spritePtr player(int seat) { return hero(seat); }
    battle::CardPtr add_to_hand(int card, int seat) { return put_hand(card, seat); }
    static std::size_t hand_size(int seat) { return B_d::hand_A[std::size_t(seat)].size(); }
    engine::Ability& ability() { return *ability_; }
    TestScene& scene() { return scene_; }
    // Skill s runs ability a at timing t (an aura, or what a case's piece holds); before SetUp's tables.
    void give_skill_row(int s, int a, int t) {
        skills_[s] = {a, t};
        use_tables_again();
    }

    // ---------------------------------------------------------------- running
    // The answer the next choice gets: [seat, place] (a lane: [0, lane]); none leaves the engine's own
    // first candidate. A hand choice always takes the time limit's random card.
    std::optional<std::array<int, 2>> answer;
    int choices_asked = 0;

    // Runs [id, seat, false, args, 0] to an empty stack within the bound; true when it drained.
    bool run_record(int id, int seat, battle::ArgsPtr args) {
        B_d::mut_stock().clear();
        ability_->push(engine::record(id, seat, std::move(args)));
        return run_stack(int(k_bound_seconds * 50));
    }
    bool recompute() {
        return run([this] { ability_->status_check(); }, int(k_bound_seconds * 50));
    }

    // Draws from the shared generator since the last mark (fewer than 624 at a time).
    void mark_generator() { mark_ = app::S_d::random()->index() % app::Sfmt::k_words; }
    int draws() const { return (app::S_d::random()->index() - mark_ + app::Sfmt::k_words) % app::Sfmt::k_words; }

    // The check form leaves the rule state as it was.
    bool check_changes_nothing(int id, int seat, battle::CheckAnswer* answer_out = nullptr) {
        const auto before = engine::rule_dump(ability_.get());
        const auto answer_got = ability_->play(id, seat, true);
        if (answer_out) *answer_out = answer_got;
        const auto after = engine::rule_dump(ability_.get());
        EXPECT_EQ(before, after) << "the check form of " << id << " changed the board";
        return before == after;
    }

private:
    void use_tables_again() {
        app::Table s(450, skill_row(0, 0));
        for (const auto& [n, as] : skills_) s[std::size_t(n)] = skill_row(as.first, as.second);
        app::S_d::set_skill_data(s);
    }

    void answer_choice() {
        ++choices_asked;
        auto& stock = B_d::mut_stock();
        if (stock.empty()) return;
        auto& front = stock.front();
        if (!scene_.calls.empty() && scene_.calls.back() == "card_select") {
            engine::set_arg(front.args, 2, front.seat);
            engine::set_arg(front.args, 3, -1);
        } else if (answer) {
            engine::set_arg(front.args, 2, (*answer)[0]);
            engine::set_arg(front.args, 3, (*answer)[1]);
        }
        ability_->next_play();
    }

    // The records the engine logged itself (a lane's default): run as the executor runs them.
    void run_logged() {
        auto& log = B_d::mut_phase();
        while (B_d::now_phase() < int(log.size())) {
            const auto entry = log[std::size_t(B_d::now_phase())];
            B_d::set_now_phase(B_d::now_phase() + 1);
            if (entry && !entry->empty() && (*entry)[0] == battle::effect_target) {
                battle::rules::answer_choice((*entry)[3], (*entry)[4]);
                ability_->next_play();
            }
        }
    }

    std::map<int, std::pair<int, int>> skills_;
    int mark_ = 0;
};

// The board most rows use. Seat 0 (on turn): a 2/5 wall in cell 0 and a 2/2 body in cell 1, the
// actor of a monster ability. Seat 1: a 2/5 wall in cell 0 and a 3/3 brute in cell 1, facing the
// actor. Cells 2 are empty.
inline void standard_board(CatalogueTest& t) {
    t.put(k_wall, 0, 0);
    t.put(k_body, 0, 1);
    t.put(k_wall, 1, 0);
    t.put(k_brute, 1, 1);
}

// Seat 0's 2/2 body alone in the middle cell.
inline void alone_in_the_middle(CatalogueTest& t) {
    t.put(k_body, 0, 1);
}

// The piece's last status enchantment is [attack, health, turns].
inline bool status_is(const battle::FieldPtr& p, int attack, int health, int turns) {
    return p && !p->enchant_status.empty() && p->enchant_status.back().attack == attack &&
           p->enchant_status.back().health == health && p->enchant_status.back().turns == turns;
}

// The piece holds the skill enchantment [skill, turns].
inline bool granted(const battle::FieldPtr& p, int skill, int turns) {
    return p && std::any_of(p->enchant_skill.begin(), p->enchant_skill.end(), [&](const battle::SkillGrant& e) {
               return e.size() >= 2 && e[0] == skill && e[1] == turns;
           });
}

// One row of a catalogue table.
struct Case {
    int id;
    const char* what;
    std::function<void(CatalogueTest&)> board;
    // The record's args: for a monster ability [its seat, its cell, a, b, skill]; a spell's
    // [card, 0, target seat, target place]. Its seat is args 0 for a monster, the caster for a spell.
    std::vector<battle::Arg> args;
    std::optional<std::array<int, 2>> answer = std::nullopt;
    int draws = 0;
    std::function<void(CatalogueTest&)> expect;
    int seat = 0;
    // A keyed ability (one an engine routine queues for a skill number): starts that routine in
    // place of the ability's own record; the case then also asserts that the ability ran.
    std::function<void(CatalogueTest&)> via = nullptr;
};

inline std::ostream& operator<<(std::ostream& o, const Case& c) {
    return o << c.id << " " << c.what;
}

// The test name of a case: its id and what it shows.
inline std::string case_name(const ::testing::TestParamInfo<Case>& info) {
    std::string name = std::to_string(info.param.id) + "_";
    for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

// Runs one case: the board, the check form (which changes nothing), the record on the clock within
// the bound, the draws, and what it must have done.
class CatalogueCase : public CatalogueTest, public ::testing::WithParamInterface<Case> {
protected:
    void run_case() {
        const Case& c = GetParam();
        if (c.board) c.board(*this);
        answer = c.answer;
        check_changes_nothing(c.id, c.seat);
        mark_generator();
        if (c.via) {
            B_d::mut_stock().clear();
            c.via(*this);
            ASSERT_TRUE(run_stack(int(k_bound_seconds * 50)))
                << "the stack did not drain within " << k_bound_seconds << " s";
            const auto ids = ran_ids();
            EXPECT_NE(std::find(ids.begin(), ids.end(), c.id), ids.end()) << "the routine did not queue " << c.id;
        } else {
            ASSERT_TRUE(run_record(c.id, c.seat, std::make_shared<battle::Args>(c.args)))
                << "the stack did not drain within " << k_bound_seconds << " s";
        }
        EXPECT_EQ(draws(), c.draws) << "draws from the shared generator";
        if (c.expect) c.expect(*this);
    }
};

}  // namespace engine_test
