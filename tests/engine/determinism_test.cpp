// The same records from the same seed reach the same board at every step: a scripted battle with
// the shipped tables, run twice, compared by the rule digest after each engine step.
#include "engine/digest.hpp"
#include "engine/headless_battle.hpp"
#include "tests/support/headless_world.hpp"

#include "app/G_d.hpp"
#include "app/S_d.hpp"
#include "app/embedded_files.hpp"
#include "app/save_store.hpp"
#include "app/tables.hpp"
#include "kit/juggler.hpp"
#include "platform/application.hpp"
#include "platform/asset_manager.hpp"
#include "platform/random_source.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace engine_test {
namespace {

using battle::B_d;

// Plays whole battles without a window and records the rule state after each ability step, so that
// two runs from one setup can be compared step by step and not just by their result. The setup
// functions pick seed, decks and gems, run() plays the turns and fills a Run, and the tests
// compare two of them. Further checks on the ability numbers make sure that a run really reached
// the rules it is meant to cover.
class DeterminismTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test_support::load_shipped_tables(); }

    void SetUp() override {
        test_support::open_headless(app_, managers_);
        // A fatal assertion inside a helper leaves just that helper, so without this check the
        // set-up would go on with an application that failed to open.
        if (HasFatalFailure()) return;
        auto pixel =
            platform::Texture::from_source(platform::TextureSource::solid(4, 4, platform::Color::rgb(0xffffff)));
        // Registers animation frames under names such as attack_00 to attack_15, with a leading
        // zero below 10. One small white picture serves for all of them, as the digest comparison
        // does not look at pixels.
        for (auto [name, count] : {std::pair{"attack", 16},
                                   {"wlight", 20},
                                   {"bakuha", 20},
                                   {"cip", 25},
                                   {"summon", 22},
                                   {"buff", 20},
                                   {"debuff", 20},
                                   {"explosion", 20},
                                   {"deathrattle", 30}})
            for (int i = 0; i < count; ++i)
                managers_["asset_manager"]->add_texture(
                    std::string(name) + "_" + (i < 10 ? "0" : "") + std::to_string(i), pixel);
        save_dir_ = test_support::own_save_dir("engine_determinism");
        B_d::set_general_random(std::make_shared<platform::SeededRandomSource>(3));
    }

    // The random sources are static and would outlive the test, so both are dropped before the
    // application is closed.
    void TearDown() override {
        app::S_d::set_random(nullptr);
        B_d::set_general_random(nullptr);
        test_support::close_headless(app_, save_dir_);
    }

    // Two 25-card decks of the shipped cards: the ruby starter's and a green and grey mix.
    static engine::HeadlessBattle::Setup setup(int seed) {
        engine::HeadlessBattle::Setup s;
        s.seed = seed;
        const std::vector<int> ruby{5, 7, 9, 29, 59, 73, 100, 123, 195, 226, 249, 250, 340};
        // The 13 numbers wrap around: 25 cards are two copies of the first twelve and one of the
        // last.
        for (int i = 0; i < 25; ++i) s.decks[0].push_back(ruby[std::size_t(i) % ruby.size()]);
        // Walks up the card table from 349 until the deck is full. The deck size alone ends the
        // loop, so the table has to hold 25 matching cards from there on.
        for (int n = 349; s.decks[1].size() < 25; ++n)
            if (kit_monster(n)) s.decks[1].push_back(n);
        s.gems = {2, 3};
        return s;
    }

    static bool kit_monster(int n) {
        const auto& cards = app::S_d::card_data();
        // The range is tested first because the caller counts upwards without knowing where the
        // table ends.
        return std::size_t(n) < cards.size() && cards[std::size_t(n)].s(2) == "monster" &&
               cards[std::size_t(n)].i(5) == 0;
    }

    // One digest and one dump are stored per step plus a last pair for the final state, so both
    // lists are one longer than ids.
    struct Run {
        std::vector<std::uint64_t> digests;
        std::vector<std::string> dumps;
        std::vector<int> ids;  // the ability of every step, in order
        std::size_t destroyed = 0;
        int turns = 0;
        std::uint64_t frames = 0;
    };

    // Decks of the monsters whose Shouts, auras and triggers are abilities 20 to 59, and of spells.
    static engine::HeadlessBattle::Setup spell_setup(int seed) {
        engine::HeadlessBattle::Setup s;
        s.seed = seed;
        const std::vector<int> first{9,   368, 132, 140, 25,  142, 45,  84,  170, 2,   300, 301, 302,
                                     303, 304, 305, 306, 307, 310, 311, 312, 313, 314, 315, 316};
        const std::vector<int> second{357, 112, 246, 34,  10,  83,  12,  197, 7,   317, 320, 321, 322,
                                      323, 324, 325, 327, 330, 331, 332, 333, 334, 335, 336, 337};
        s.decks[0] = first;
        s.decks[1] = second;
        // The second deck grows to 34 cards, 25 from the list and these nine, while the first
        // stays at 25.
        s.decks[1].insert(s.decks[1].end(), {340, 341, 342, 343, 344, 345, 346, 347, 348});
        s.gems = {2, 4};
        s.first_hand = 5;
        return s;
    }

    // Decks of the monsters whose auras, keyed skills and Farewells are abilities 60 to 143.
    static engine::HeadlessBattle::Setup keyed_setup(int seed) {
        engine::HeadlessBattle::Setup s;
        s.seed = seed;
        const std::vector<int> first{58, 130, 97, 172, 50, 83, 180, 384, 182, 181, 233, 272, 144, 43, 278, 279};
        const std::vector<int> second{204, 210, 245, 218, 173, 169, 123, 361, 60, 174, 18, 17, 48, 387, 108, 339};
        // Each list has 16 numbers, so a deck of 25 holds the first nine twice and the rest once.
        for (int i = 0; i < 25; ++i) {
            s.decks[0].push_back(first[std::size_t(i) % first.size()]);
            s.decks[1].push_back(second[std::size_t(i) % second.size()]);
        }
        s.gems = {3, 4};
        s.first_hand = 5;
        return s;
    }

    Run run(int seed, int turns, bool spells = false) { return run(spells ? spell_setup(seed) : setup(seed), turns); }

    Run run(const engine::HeadlessBattle::Setup& setup, int turns) {
        // Drops what an earlier run left on the shared clock, which would otherwise tick on during
        // this battle and could shift its steps.
        app_->clock().purge();
        Run out;
        {
            // The inner block ends the battle before the result is returned, and so before a
            // second run starts. The observer writes into out by reference, which works because
            // out is declared outside and outlives the battle.
            engine::HeadlessBattle battle(setup);
            auto& ability = battle.ability();
            ability.set_step_observer([&](const engine::Ability::Call& c) {
                out.ids.push_back(c.id);
                out.digests.push_back(engine::rule_digest(&ability));
                out.dumps.push_back(engine::rule_dump(&ability));
            });
            // The loop has no body. It stops at the turn limit or as soon as play_turn() reports
            // false, so out.turns can be lower than the limit.
            for (int t = 0; t < turns && battle.play_turn(); ++t) {
            }
            out.turns = battle.turns_played();
            out.destroyed = B_d::destroyed_monster().size();
            out.frames = battle.frames_run();
            out.digests.push_back(engine::rule_digest(&ability));
            out.dumps.push_back(engine::rule_dump(&ability));
        }
        return out;
    }

    std::unique_ptr<platform::Application> app_;
    test_support::Managers managers_;
    std::filesystem::path save_dir_;
};

TEST_F(DeterminismTest, TheSameSeedGivesTheSameDigestAtEveryStep) {
    const Run a = run(77, 14);
    const Run b = run(77, 14);
    // Two empty or very short runs would also be equal, so a minimum length is required before the
    // comparison counts for anything.
    ASSERT_GT(a.digests.size(), 100u);
    ASSERT_GE(a.turns, 6);
    ASSERT_EQ(a.digests.size(), b.digests.size());
    // Stops at the first step that differs, since later ones would differ as a consequence, and
    // prints both dumps of that step.
    for (std::size_t i = 0; i < a.digests.size(); ++i)
        ASSERT_EQ(a.digests[i], b.digests[i]) << "step " << i << "\n" << a.dumps[i] << "\n---\n" << b.dumps[i];
    EXPECT_EQ(a.frames, b.frames);
    // The digest tells apart exactly the states the readable dump tells apart, so a dump shows where two runs
    // whose digests differ part.
    std::map<std::string, std::uint64_t> digest_of_dump;
    std::map<std::uint64_t, std::string> dump_of_digest;
    for (std::size_t i = 0; i < a.digests.size(); ++i) {
        // emplace keeps an existing entry and returns it, so a dump seen before is compared with
        // the digest stored the first time. The next line does the same the other way round, and
        // together they show a one-to-one match.
        ASSERT_EQ(digest_of_dump.emplace(a.dumps[i], a.digests[i]).first->second, a.digests[i]) << "step " << i;
        ASSERT_EQ(dump_of_digest.emplace(a.digests[i], a.dumps[i]).first->second, a.dumps[i]) << "step " << i;
    }
    EXPECT_GT(digest_of_dump.size(), a.digests.size() / 2) << "the steps are mostly different states";
    // The run covers combat, deaths and Forces, not only summons and turns.
    auto ran = [&a](auto pred) { return std::any_of(a.ids.begin(), a.ids.end(), pred); };
    EXPECT_TRUE(ran([](int id) { return id == 4; })) << "an attack";
    EXPECT_GT(a.destroyed, 0u) << "a death";
    EXPECT_TRUE(ran([](int id) { return id >= 500 && id <= 541; })) << "a Force";
}

TEST_F(DeterminismTest, SpellsAndShoutsGiveTheSameDigestAtEveryStep) {
    const Run a = run(31, 16, true);
    const Run b = run(31, 16, true);
    ASSERT_EQ(a.digests.size(), b.digests.size());
    for (std::size_t i = 0; i < a.digests.size(); ++i)
        ASSERT_EQ(a.digests[i], b.digests[i]) << "step " << i << "\n" << a.dumps[i] << "\n---\n" << b.dumps[i];
    // Sets count different abilities, so casting one spell five times does not meet the limit of
    // five. The limits depend on the seed, the decks and the number of turns chosen above.
    std::set<int> spells, monsters;
    for (int id : a.ids) {
        if (id >= 400 && id <= 448) spells.insert(id);
        if (id >= 20 && id <= 59) monsters.insert(id);
    }
    EXPECT_GE(spells.size(), 5u) << "spells cast";
    EXPECT_GE(monsters.size(), 5u) << "abilities 20 to 59 run";
}

TEST_F(DeterminismTest, AurasKeyedSkillsAndFarewellsGiveTheSameDigestAtEveryStep) {
    const Run a = run(keyed_setup(56), 18);
    const Run b = run(keyed_setup(56), 18);
    ASSERT_EQ(a.digests.size(), b.digests.size());
    for (std::size_t i = 0; i < a.digests.size(); ++i)
        ASSERT_EQ(a.digests[i], b.digests[i]) << "step " << i << "\n" << a.dumps[i] << "\n---\n" << b.dumps[i];
    const std::set<int> ran(a.ids.begin(), a.ids.end());
    // Returns those of the listed abilities that ran at least once. The limits below ask for a few
    // of each group and not all, because the draw decides which cards come into play.
    auto reached = [&ran](std::initializer_list<int> ids) {
        std::set<int> out;
        for (int id : ids)
            if (ran.count(id)) out.insert(id);
        return out;
    };
    EXPECT_GE(a.turns, 12);
    EXPECT_GE(reached({67, 75, 87, 100, 117, 118, 121, 122, 128}).size(), 3u) << "auras";
    EXPECT_GE(reached({60, 86, 92, 94, 102, 105, 109}).size(), 3u) << "keyed skills";
    EXPECT_GE(reached({65, 80, 119, 127}).size(), 2u) << "Farewells";
}

// Guards against a digest or battle that ignores the seed: with 77 and 78 the states already
// differ after the first recorded step.
TEST_F(DeterminismTest, AnotherSeedPartsSoon) {
    const Run a = run(77, 3);
    const Run b = run(78, 3);
    ASSERT_FALSE(a.digests.empty());
    ASSERT_FALSE(b.digests.empty());
    EXPECT_NE(a.digests.front(), b.digests.front());
}

}  // namespace
}  // namespace engine_test
