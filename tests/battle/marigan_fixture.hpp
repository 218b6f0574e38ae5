#pragma once
// The mulligan driven by touches: a deck of many different cards (so that every exchange shows),
// touches sent to a card as the stage sends them, taps on the decide button that bubble from the
// button up through its layer as a finger's would, and the outcome two clients must agree on.
#include "flow_fixture.hpp"

#include "battle/board.hpp"
#include "platform/touch.hpp"

#include <algorithm>

namespace battle_test {

// The scripted engine, laying the hand out as the real one does: each card's listeners are
// stated anew (the zoom, and the drag once the mulligan is over), dropping any others.
struct LayoutEngine : ScriptEngine {
    using ScriptEngine::ScriptEngine;
    void make_hand(int seat) override {
        ScriptEngine::make_hand(seat);
        for (const auto& card : battle::B_d::hand_A[std::size_t(seat & 1)])
            if (card) scene.listen_card(card, true, battle::B_d::now_phase() != 0);
    }
};

struct MariganOutcome {
    std::map<int, int> ids;  // instance id to card number, both hands
    battle::IntList deck0, deck1;
    bool operator==(const MariganOutcome&) const = default;
};

class MariganFlowTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        std::vector<int> all;
        for (int n = 1; all.size() < 25; ++n)
            if (kit::card_row_values(n).type == "monster" || kit::card_row_values(n).type == "spell") all.push_back(n);
        battle::B_d::set_moto_deck({counts_of(all), counts_of(all)});
    }

    void again() {
        TearDown();
        SetUp();
    }

    // A touch that begins and ends at one point on the decide button, handed to the button and
    // then to each parent in turn, as the stage does.
    static void tap_button(double x, double y) {
        auto button = battle::board::mesh("turn_end");
        ASSERT_TRUE(button);
        for (auto phase : {platform::TouchPhase::began, platform::TouchPhase::ended}) {
            platform::TouchEvent e;
            e.phase = phase;
            e.global = e.previous_global = {x, y};
            e.target = button.get();
            for (platform::DisplayObject* o = button.get(); o && !e.stopped; o = o->parent()) o->dispatch_touch(e);
        }
    }

    battle::Battle& make_laid_out() {
        battle_ = std::make_shared<battle::Battle>(shell_, [this](battle::Battle& scene) {
            auto e = std::make_unique<LayoutEngine>(scene);
            engine_ = e.get();
            return e;
        });
        return *battle_;
    }

    // A live battle opened for exchanges (1.5 s after the deal).
    battle::Battle& open_live(bool online, int local = 0) {
        app::S_d::set_ai(!online);
        if (online) app::S_d::set_connect_type("free");
        battle::B_d::set_player(local);
        auto& b = make_laid_out();
        if (!online) b.cpu_request = [](bool) {};
        b.marigan_draw_card();
        EXPECT_TRUE(run_until([] { return B_d_open(); }));
        return b;
    }

    static const battle::CardPtr& local_card(std::size_t index) {
        return battle::B_d::hand_A[std::size_t(battle::B_d::player())][index];
    }

    // Picks the card up at the bottom of the screen and lets it rise to the finger.
    void pick_up(const battle::CardPtr& card, double x = 240, double y = 700) {
        touch(*card, platform::TouchPhase::began, x, y, x, y);
        seconds(0.6);
    }

    // Moves the held card to the point 60 px above the finger at once (no pull left), then lifts
    // the finger there: the card's centre is at (x, y) when the release is judged.
    void release_at(const battle::CardPtr& card, double x, double y) {
        card->set_position(x, y);
        touch(*card, platform::TouchPhase::moved, x, y + 60, x, y + 60);
        touch(*card, platform::TouchPhase::ended, x, y + 60, x, y + 60);
    }

    // Waits until an exchange in flight has landed (or the mulligan has closed).
    bool landed() {
        return run_until([] { return !app::S_d::exe() || battle::B_d::now_phase() == 2; }, 200);
    }

    // Both hands' ids and both decks: what two clients must agree on.
    static MariganOutcome outcome() {
        MariganOutcome out;
        for (int s = 0; s < 2; ++s)
            for (const auto& c : battle::B_d::hand_A[std::size_t(s)]) out.ids[c->total_card_number] = c->card_number;
        out.deck0 = battle::B_d::deck(0);
        out.deck1 = battle::B_d::deck(1);
        return out;
    }

    static std::vector<int> numbers(int seat) {
        std::vector<int> out;
        for (const auto& c : battle::B_d::hand_A[std::size_t(seat)]) out.push_back(c->card_number);
        return out;
    }

    static bool traced(const std::string& part) {
        const auto& lines = app::S_d::for_trace();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
    }
};

}  // namespace battle_test
