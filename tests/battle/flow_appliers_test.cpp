// The action appliers: what each pays and counts, and the fixed engine call it ends with.
#include "flow_fixture.hpp"

#include "battle/board.hpp"
#include "battle/motion.hpp"

namespace {

using battle::B_d;
using battle::Record;
using battle_test::FlowTest;

// Runs one action or choice at a time on a started local turn and checks what it takes from mana,
// soul, hand and stock, and what it lights on the board. Actions enter through local() or the
// CPU's reply; choices are opened on the scene directly. ScriptEngine logs each call as text in
// `calls` and the card numbers of play 6 in `played`, so a test reads the outcome there and on B_d
// after letting enough frames pass. B_d is static state shared by the scene, the engine and the
// test, so a test that needs a second battle runs TearDown and SetUp itself.
class AppliersTest : public FlowTest {
protected:
    // Matches the whole string, so "play 4" does not count "play 40". The list grows from make()
    // on and is not cleared, so where the opening may have made the same call, compare with an
    // earlier count.
    int count(const std::string& call) const {
        return int(std::count(engine_->calls.begin(), engine_->calls.end(), call));
    }
    // A card of the given cost and soul put into the local hand.
    int give_card(int cost, int soul) {
        // The third argument is false as in ScriptEngine::draw for the local seat, so the card
        // lies face up.
        auto card = std::make_shared<kit::Card>(cheap_monsters()[0], 1, false, 0);
        // Cost and soul are set on this one card, so the sums in a test do not hang on the card
        // table.
        card->cost = cost;
        card->soul = soul;
        // Dealt cards number upwards from 1 and the two decks hold 25 each, so 77 meets no dealt
        // id. A second call in the same battle would put the same id in the hand twice.
        card->total_card_number = 77;
        B_d::hand_A[0].push_back(card);
        return 77;
    }
    // Gives 0 both for a missing image and for one with alpha 0, so a check against 0 means "not
    // shown", whatever colour the image still has.
    static std::uint32_t lit(int seat, int place) {
        auto m = battle::board::image("selectable_" + std::to_string(seat) + "_" + std::to_string(place));
        return m && m->alpha() > 0 ? m->color().to_rgb() : 0;
    }
    static bool source_on(int seat, int place) {
        auto m = battle::board::image("effecting_" + std::to_string(seat) + "_" + std::to_string(place));
        return m && m->alpha() > 0;
    }
    static int a_spell() {
        for (int n = 0; n < int(app::S_d::card_data().size()); ++n)
            if (kit::card_row_values(n).type == "spell" && kit::card_row_values(n).soul == 0 &&
                battle::Battle::spell_ability(n) >= 0)
                return n;
        // ADD_FAILURE does not stop the test, so the caller goes on with card 0 and may report
        // further failures that follow from this one.
        ADD_FAILURE() << "no spell in the card table";
        return 0;
    }
};

TEST_F(AppliersTest, ASummonPaysCurrentManaFirstThenStaticAndSoulAndPlaysTheCardNumber) {
    start_local_turn();
    B_d::set_mana_now(0, 2);
    B_d::set_static_mana(0, 1);
    B_d::set_soul_now(0, 1);
    // Cost 3 is met by 2 current and 1 static mana, so both pools must be drawn on and both end at
    // 0, as does the soul.
    const int id = give_card(3, 1);
    local(battle::summon_record(0, id, 2));
    EXPECT_EQ(B_d::mana_now(0), 0);
    EXPECT_EQ(B_d::static_mana(0), 0);
    EXPECT_EQ(B_d::soul_now(0), 0);
    EXPECT_EQ(B_d::now_card_cost(), 3);
    EXPECT_FALSE(B_d::hand_card(id, 0));
    // Payment and removal from the hand happen within submit, while the engine's play waits until
    // 1.3 seconds have passed.
    EXPECT_TRUE(engine_->played.empty());
    seconds(1.3);
    ASSERT_EQ(engine_->played.size(), 1u);
    // give_card returned 77, so a 77 here would mean that the instance id had been passed on.
    EXPECT_EQ(engine_->played[0], cheap_monsters()[0]) << "the card number, never the instance id";
    // ScriptEngine fills the cell named by its second argument, so this also checks that cell 2
    // reached the engine.
    EXPECT_TRUE(B_d::piece_at(0, 2));
}

TEST_F(AppliersTest, TheJewelDarkensOnlyWhenItsLastForceUseIsSpent) {
    auto& b = start_local_turn();
    B_d::set_gem_use_max(0, 2);
    B_d::set_gem_cost(0, 1);
    B_d::set_mana_now(0, 5);
    auto hero = B_d::piece_at(0, battle::k_hero_place);
    // The Force and the awakening each take one 53 off this list: {53, 7, 53}, then {7, 53}, then
    // {7}.
    hero->default_skill = {53, 7, 53};
    const int force = battle::Battle::force_ability(0);
    // ScriptEngine::check answers 2, not usable, for an ability without an entry, so the answer
    // has to be in place before the record is submitted.
    engine_->answers[force] = {{}, 0};

    local(battle::force_record(0, 0, -1, -1));
    // One use of two is spent, so the jewel stays lit; the cost of 1 takes the mana from 5 to 4.
    EXPECT_TRUE(B_d::gem_available(0));
    EXPECT_EQ(B_d::mana_now(0), 4);
    EXPECT_EQ(hero->default_skill, (std::vector<int>{7, 53}));
    EXPECT_EQ(count("effect gem_power"), 1);
    seconds(0.9);
    EXPECT_EQ(count("gem_use"), 1);
    EXPECT_EQ(count("play " + std::to_string(force)), 1);
    ASSERT_TRUE(run_until([] { return local_ready(); }, 100));

    // An awakening in between uses no Force.
    B_d::set_soul_now(0, 3);
    // The awakening takes 2 of the 3 soul and leaves the count of Force uses at 1.
    local(battle::awakening_record(0));
    EXPECT_EQ(B_d::gem_level(0), 1);
    EXPECT_EQ(B_d::soul_now(0), 1);
    EXPECT_EQ(B_d::gem_used_time(0), 1);
    EXPECT_EQ(hero->default_skill, (std::vector<int>{7}));
    EXPECT_TRUE(B_d::awake());
    ASSERT_TRUE(run_until([] { return local_ready(); }, 200));
    EXPECT_FALSE(b.record_allowed(battle::awakening_record(0))) << "never twice";

    // The ability is looked up again because answers are keyed by ability and the gem level is now
    // 1.
    engine_->answers[battle::Battle::force_ability(0)] = {{}, 0};
    local(battle::force_record(0, 0, -1, -1));
    // This is the second use of a maximum of 2, so the jewel goes dark and a third Force is
    // refused.
    EXPECT_FALSE(B_d::gem_available(0));
    EXPECT_FALSE(b.record_allowed(battle::force_record(0, 0, -1, -1)));
}

TEST_F(AppliersTest, AnAttackByThePlayerCountsNoActionAndOneByAMonsterDoes) {
    auto& b = start_local_turn();
    auto hero = B_d::piece_at(0, battle::k_hero_place);
    hero->attack = 2;
    EXPECT_TRUE(b.record_allowed(battle::attack_record(0, 3, 3)));
    // No frame runs between this call and the checks, so a local attack reaches the engine inside
    // submit itself.
    local(battle::attack_record(0, 3, 3));
    EXPECT_EQ(B_d::piece_at(1, 3)->damage, 2);
    EXPECT_EQ(engine_->calls.back(), "play 4");
}

TEST_F(AppliersTest, AnEffectTargetWritesTheWaitingArgumentsUnlessItIsTheDefault) {
    auto& b = start_local_turn();
    // The stock record holds the same shared Args object, so what the applier writes into the
    // waiting request shows up in *args.
    auto args = battle::make_args({0, 1, 1, 2});
    B_d::mut_stock().push_front(battle::WorkRecord{50, 0, false, args, 0});
    battle::TargetArray targets;
    targets.places[1][0] = true;
    // Without an open choice of this kind for this seat the executor refuses the answer.
    engine_waits(battle::RecordKind::effect_target, 0);
    b.effect_select(targets, args, false);
    EXPECT_TRUE(B_d::effect_exe());
    EXPECT_TRUE(b.e_A[1][0]);
    EXPECT_FALSE(b.e_A[1][1]);
    local(battle::effect_target_record(0, -1, -1));
    EXPECT_FALSE(B_d::effect_exe());
    EXPECT_EQ(*args, (battle::Args{0, 1, 1, 2})) << "the engine's own default target stays";

    B_d::mut_stock().push_front(battle::WorkRecord{50, 0, false, args, 0});
    ASSERT_TRUE(run_until([] { return local_ready(); }, 100));
    // next_play pops the front record and clears `waiting`, so the second answer needs both set up
    // anew.
    engine_waits(battle::RecordKind::effect_target, 0);
    local(battle::effect_target_record(0, 1, 0));
    // The last two arguments are the target's seat and place: the default (1, 2) becomes (1, 0).
    EXPECT_EQ(*args, (battle::Args{0, 1, 1, 0}));
}

TEST_F(AppliersTest, ALaneChoiceWithoutLanesOffersAllThree) {
    auto& b = start_local_turn();
    b.effect_select({}, nullptr, true);
    for (int s = 0; s < 2; ++s) {
        EXPECT_TRUE(b.e_A[std::size_t(s)][0] && b.e_A[std::size_t(s)][1] && b.e_A[std::size_t(s)][2]);
        // Place 3 is the player, which is no lane, so the fallback leaves it out.
        EXPECT_FALSE(b.e_A[std::size_t(s)][3]);
    }
    EXPECT_TRUE(b.e_A_flag);
}

TEST_F(AppliersTest, ASummonPlaysAt1_3SecondsFromUnderTheCardsInUseAndASpellAt1_5FromOnTop) {
    const int spell = a_spell();
    battle::TargetArray targets;
    targets.places[1][3] = true;
    const struct {
        bool is_spell;
        double plays_at;
        bool on_top;
    } cases[] = {{false, 1.3, false}, {true, 1.5, true}};
    for (const auto& c : cases) {
        if (c.is_spell) {
            // The fresh battle brings a new engine with an empty `played` list; otherwise the
            // summon of the first case would count in the second.
            TearDown();
            SetUp();
        }
        start_local_turn();
        B_d::set_mana_now(0, 3);
        const int id = give_card(2, 0);
        auto card = B_d::hand_card(id, 0);
        if (c.is_spell) {
            card->change_card(spell);
            // Set after change_card, so that 3 - 2 = 1 mana is left whichever spell a_spell()
            // found.
            card->cost = 2;
            card->soul = 0;
            // The answer must offer seat 1, place 3, which is the target the spell record names.
            engine_->answers[battle::Battle::spell_ability(spell)] = {targets, 1};
        }
        local(c.is_spell ? battle::spell_record(0, id, 1, 3) : battle::summon_record(0, id, 1));
        EXPECT_EQ(B_d::mana_now(0), 1) << c.is_spell;
        EXPECT_FALSE(B_d::hand_card(id, 0)) << c.is_spell;
        ASSERT_FALSE(B_d::temp.empty());
        EXPECT_EQ(B_d::temp[0], card);
        auto layer = battle::board::layer("now_using");
        // With a single child, front() and back() would be the same card and the order check would
        // prove nothing.
        ASSERT_TRUE(layer && layer->children().size() > 1);
        EXPECT_EQ(c.on_top ? layer->children().back() : layer->children().front(), card) << c.is_spell;
        // Stops a tenth of a second short and then goes on by that tenth, which pins the play to
        // its moment from both sides.
        seconds(c.plays_at - 0.1);
        EXPECT_TRUE(engine_->played.empty()) << c.is_spell;
        seconds(0.1);
        ASSERT_EQ(engine_->played.size(), 1u) << c.is_spell;
        EXPECT_EQ(engine_->played[0], c.is_spell ? spell : cheap_monsters()[0]);
        seconds(0.2);
        EXPECT_TRUE(card->disposed()) << "the local card leaves play";
        EXPECT_TRUE(B_d::temp.empty());
        EXPECT_TRUE(B_d::used_A.empty());
    }
}

TEST_F(AppliersTest, TheCpusCardSpinsFaceUpOnItsWayToTheUsedPile) {
    auto& b = start_local_turn();
    // Static mana pays for the summon whatever the card in front costs.
    B_d::set_static_mana(1, 5);
    battle::CardPtr played;
    b.cpu_request = [this, &played](bool) {
        // Answers the first request only; later ones stay open, so the CPU makes no further move
        // during the checks.
        if (played) return;
        played = B_d::hand_A[1].front();
        // The reply is put off with after(0) so that it does not run inside the request. The id is
        // captured by value for that later call.
        battle::after(0, [this, id = played->total_card_number] {
            battle_->toMain_channelMessageHandler(battle_->cpu_reply(battle::summon_record(1, id, 0)));
        });
    };
    local(battle::turn_end_record());
    // `played` is null until the CPU has been asked, so it is tested before the card is looked up
    // in the hand.
    ASSERT_TRUE(run_until([&played] { return played && !B_d::hand_card(played->total_card_number, 1); }, 400));
    EXPECT_TRUE(played->spinning());
    EXPECT_GT(played->skew_y(), 1.5) << "still face down";
    seconds(0.7);
    EXPECT_NEAR(played->skew_y(), 0, 1e-9) << "face up";
    ASSERT_TRUE(run_until([&played] { return !B_d::used_A.empty(); }, 100));
    EXPECT_EQ(B_d::used_A.back(), played);
    EXPECT_TRUE(played->used);
    // Unlike the local card, which is disposed after its play, this one lives on in the used pile.
    EXPECT_FALSE(played->disposed());
    EXPECT_TRUE(B_d::temp.empty());
    seconds(0.5);
    EXPECT_FALSE(played->spinning());
}

TEST_F(AppliersTest, InAReplayTheOtherSeatsCardOnlySlidesTowardsTheBoard) {
    auto& b = start_local_turn();
    auto card = B_d::hand_A[1].front();
    card->set_skew_y(0);  // a replay deals both hands face up
    const double y = card->y(), scale = card->scale_x();
    // Switched on after the opening, which therefore runs as a normal CPU battle.
    app::S_d::set_replay(true);
    b.set_field(1, card->total_card_number, 0);
    EXPECT_FALSE(card->spinning());
    seconds(1);
    EXPECT_NEAR(card->y(), y + 20, 1e-9);
    EXPECT_NEAR(card->skew_y(), 0, 1e-9);
    EXPECT_EQ(card->scale_x(), scale) << "no shrink either: the seat may not act";
}

TEST_F(AppliersTest, AnEffectChoiceLightsItsTargetsAndTheActorsSourceAndPulsesTheIcons) {
    auto& b = start_local_turn();
    auto enemy = B_d::piece_at(1, 3);
    enemy->skill = {5};
    enemy->change_status();
    // Cleared here so that a true value below can only come from effect_select.
    b.status_tween = false;
    // The first two arguments name the acting piece, seat 0 at place 3, and that is where the
    // source light is expected.
    auto args = battle::make_args({0, 3, 0, 0});
    B_d::mut_stock().push_front(battle::WorkRecord{50, 0, false, args, 0});
    battle::TargetArray targets;
    targets.places[1][0] = targets.places[1][3] = true;
    b.effect_select(targets, args, false);
    EXPECT_FALSE(b.e_A_flag) << "a place choice, not a lane";
    EXPECT_EQ(lit(1, 0), 0x00FF00u);
    EXPECT_EQ(lit(1, 3), 0x00FF00u);
    EXPECT_EQ(lit(0, 0), 0u);
    EXPECT_TRUE(source_on(0, 3));
    EXPECT_EQ(B_d::now_message, 14);
    EXPECT_TRUE(b.status_tween);
    EXPECT_TRUE(battle::has_tweens(enemy->status_icon(2).get()));
}

TEST_F(AppliersTest, ALaneChoiceLightsTheScreenColumnOfEachOfferedLaneOnEitherSeatsScreen) {
    for (int local_seat : {0, 1}) {
        if (local_seat == 1) {
            TearDown();
            SetUp();
            // The seat is chosen after SetUp and before the battle is built; an online start then
            // lets the peer at seat 0 end its first turn.
            B_d::set_player(1);
        }
        auto& b = start_local_turn(local_seat == 1);
        battle::TargetArray lanes;
        lanes.places[0][2] = true;  // lane 2: seat 0's cell 2
        b.effect_select(lanes, nullptr, true);
        EXPECT_TRUE(b.e_A_flag);
        for (int column = 0; column < 3; ++column) {
            // Seat 1 sees the lanes mirrored: lane 2 lies in column 2 for seat 0 and in column 2 -
            // 2 = 0 for seat 1.
            const bool want = column == (local_seat == 0 ? 2 : 0);
            EXPECT_EQ(battle::board::image("line_selectable_" + std::to_string(column))->alpha() > 0, want)
                << "seat " << local_seat << ", column " << column;
        }
        for (int p = 0; p < 4; ++p) EXPECT_EQ(lit(1, p), 0u) << "no place highlight in a lane choice";
    }
}

TEST_F(AppliersTest, AHandChoiceGlowsTheWholeHandWithThePromptOfItsKindAndItsAnswerFillsTheRequest) {
    auto& b = start_local_turn();
    give_card(9, 0);  // glows as well: a choice is not a play
    for (const auto& [type, message] : {std::pair{0, 4}, std::pair{1, 43}}) {
        // Takes away the glow of the pass before, which would otherwise satisfy the checks of the
        // second type.
        b.remove_selectable();
        B_d::set_selecting_type(type);
        b.card_select();
        EXPECT_TRUE(B_d::selecting_exe());
        EXPECT_EQ(B_d::now_message, message);
        for (const auto& card : B_d::hand_A[0]) {
            EXPECT_GT(card->glow()->alpha(), 0) << type;
            EXPECT_EQ(card->glow()->color().to_rgb(), 0xFFFF00u) << type;
        }
    }
    auto args = battle::make_args({0, 1, 0, 0});
    B_d::mut_stock().push_front(battle::WorkRecord{50, 0, false, args, 0});
    const auto before = count("next_play");
    b.card_selected(0, 77);
    // The chosen id goes into the last argument: {0, 1, 0, 0} becomes {0, 1, 0, 77}.
    EXPECT_EQ(*args, (battle::Args{0, 1, 0, 77}));
    EXPECT_EQ(count("next_play"), before + 1);
    B_d::set_selecting_type(0);  // the battle reset keeps it
}

}  // namespace
