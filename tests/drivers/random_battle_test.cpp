// The whole catalogue under random play: fifty seeded battles between random decks of the shipped
// cards, both seats choosing uniformly among what the battle's own legal-move code allows, through the
// real scene and engine. Every battle ends within the caps, no record is refused, the engine's
// invariants hold whenever a seat is asked, every battle runs catalogue abilities and meets none that
// its built range lacks, and replaying the log gives the live digest at every record.
#include "tools/drivers/battle_driver.hpp"
#include "world_suite.hpp"

#include "app/S_d.hpp"
#include "battle/B_d.hpp"
#include "battle/step_ids.hpp"
#include "engine/Ability.hpp"
#include "engine/battle_engine.hpp"
#include "engine/catalogue/catalogue.hpp"
#include "engine/catalogue/ranges.hpp"

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <set>
#include <string>

namespace {

using battle::B_d;

constexpr int k_battles = 50;

// What must hold whenever a seat is asked to act. The caller says whether the engine is idle (an
// action) or inside an ability (a target or a hand card).
std::string broken_invariant(bool idle) {
    for (int s = 0; s < 2; ++s) {
        const std::string seat = "seat " + std::to_string(s) + ": ";
        if (B_d::soul_now(s) < 0 || B_d::soul_now(s) > B_d::k_soul_marks)
            return seat + "soul " + std::to_string(B_d::soul_now(s));
        if (B_d::mana_max(s) < 0 || B_d::mana_max(s) > B_d::k_mana_slots)
            return seat + "mana maximum " + std::to_string(B_d::mana_max(s));
        if (B_d::mana_now(s) < 0 || B_d::mana_now(s) > B_d::k_mana_slots)
            return seat + "mana " + std::to_string(B_d::mana_now(s));
        if (B_d::static_mana(s) < 0) return seat + "one-off mana " + std::to_string(B_d::static_mana(s));
        if (!idle) continue;
        for (int cell = 0; cell < 3; ++cell)
            if (auto m = engine::monster_at(s, cell); m && (m->dead || m->remaining() <= 0))
                return seat + "a dead piece stands in cell " + std::to_string(cell) + " (card " +
                       std::to_string(m->card_number) + ")";
    }
    if (idle && !B_d::stock().empty()) return "the stack holds " + std::to_string(B_d::stock().size()) + " records";
    if (idle && B_d::damage_time() != 0) return "damage_time " + std::to_string(B_d::damage_time());
    return {};
}

// A range file still without rows is being built: its ids are met without a case until it lands.
bool range_unbuilt(int id) {
    for (const auto& range : engine::catalogue::ranges())
        if (id >= range.first && id <= range.last) return range.rows().empty();
    return false;
}

// The abilities the battles started (step 0 of a catalogue id), and those met without a row.
struct Abilities {
    std::map<int, int> started;
    std::set<int> without_row;
    void watch(battle::Battle& scene) {
        auto* host = dynamic_cast<engine::EngineHost*>(scene.ability.get());
        ASSERT_NE(host, nullptr);
        host->ability().set_step_observer([this](const engine::Ability::Call& c) {
            if (c.step != 0 || battle::step::is_engine_step(c.id)) return;
            if (engine::catalogue::find(c.id))
                ++started[c.id];
            else
                without_row.insert(c.id);
        });
    }
};

// Random play that checks the invariants each time it is asked.
class CheckedRandom final : public drivers::Agent {
public:
    explicit CheckedRandom(std::uint64_t seed, Abilities* watch = nullptr) : random_(seed), watch_(watch) {}
    void begin(battle::Battle& scene, int seat) override {
        if (watch_) watch_->watch(scene);
    }
    battle::Record act(battle::Battle& scene, int seat) override {
        note(broken_invariant(true));
        return random_.act(scene, seat);
    }
    battle::Record target(battle::Battle& scene, int seat) override {
        note(broken_invariant(false));
        return random_.target(scene, seat);
    }
    battle::Record hand_card(battle::Battle& scene, int seat) override {
        note(broken_invariant(false));
        return random_.hand_card(scene, seat);
    }
    const std::vector<std::string>& broken() const { return broken_; }

private:
    void note(std::string what) {
        if (!what.empty() && broken_.size() < 5)
            broken_.push_back("turn " + std::to_string(B_d::now_turn()) + ": " + what);
    }
    drivers::RandomAgent random_;
    Abilities* watch_;
    std::vector<std::string> broken_;
};

class RandomBattleTest : public WorldSuite {
protected:
    static void TearDownTestSuite() {
        WorldSuite::TearDownTestSuite();
        std::cout << "[ catalogue ] " << seen_.size() << " abilities started in random play:";
        for (const auto& [id, times] : seen_) std::cout << ' ' << id << 'x' << times;
        std::cout << '\n';
        if (!unbuilt_.empty()) {
            std::cout << "[ catalogue ] met while their range is being built:";
            for (int id : unbuilt_) std::cout << ' ' << id;
            std::cout << '\n';
        }
        seen_.clear();
        unbuilt_.clear();
    }
    static std::map<int, int> seen_;
    static std::set<int> unbuilt_;
};

std::map<int, int> RandomBattleTest::seen_;
std::set<int> RandomBattleTest::unbuilt_;

drivers::BattleSetup random_setup(int n) {
    drivers::Chooser decks(std::uint64_t(n) * 104729 + 11);
    drivers::BattleSetup setup;
    setup.seed = 3000 + n;
    setup.decks = {drivers::random_deck(decks), drivers::random_deck(decks)};
    // The random agent picks effect targets only for the local seat: each seat is local in turn.
    setup.local = n % 2;
    return setup;
}

TEST_P(RandomBattleTest, PlaysToTheEndKeepsTheInvariantsAndReplaysRecordForRecord) {
    const int n = GetParam();
    const auto setup = random_setup(n);
    drivers::BattleDriver driver(*world_);
    Abilities abilities;
    CheckedRandom a(std::uint64_t(n) * 2 + 1, &abilities), b(std::uint64_t(n) * 2 + 2);
    const auto live = driver.run(setup, a, b);
    ASSERT_TRUE(live.ended) << live.stopped << " after " << live.turns << " turns";
    EXPECT_EQ(live.refused, 0);
    EXPECT_FALSE(live.unanswered);
    EXPECT_GE(live.losing_seat, -1);
    for (const auto* agent : {&a, &b})
        for (const auto& what : agent->broken()) ADD_FAILURE() << what;
    // Random decks of the shipped cards always carry abilities: a battle that starts none never
    // reached the catalogue.
    EXPECT_FALSE(abilities.started.empty());
    for (int id : abilities.without_row) {
        if (range_unbuilt(id))
            unbuilt_.insert(id);
        else
            ADD_FAILURE() << "a shipped card's ability " << id << " has no row in the catalogue";
    }
    for (const auto& [id, times] : abilities.started) seen_[id] += times;

    drivers::LogAgent replay0(live.log), replay1(live.log);
    const auto again = driver.run(setup, replay0, replay1);
    EXPECT_TRUE(again.ended);
    EXPECT_EQ(again.log, live.log);
    EXPECT_EQ(again.digests, live.digests);
    EXPECT_EQ(again.losing_seat, live.losing_seat);

    // The rules as fast as they go: the same agents meet the same boards and make the same records, on the
    // same frames of the clock, in a fraction of the clock's advances.
    auto fast = setup;
    fast.instant = true;
    drivers::RandomAgent fast0(std::uint64_t(n) * 2 + 1), fast1(std::uint64_t(n) * 2 + 2);
    const auto instant = driver.run(fast, fast0, fast1);
    EXPECT_EQ(instant.log, live.log);
    EXPECT_EQ(instant.digests, live.digests);
    EXPECT_EQ(instant.losing_seat, live.losing_seat);
    EXPECT_EQ(instant.frames, live.frames);
    EXPECT_LT(instant.steps, live.steps / 2);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomBattleTest, ::testing::Range(0, k_battles));

}  // namespace
