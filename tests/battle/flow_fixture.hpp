#pragma once
// A battle scene on the real board with a scripted engine: it draws, summons, moves, attacks and
// discards on B_d the plain way (no skills), and returns through after_use_ability as the real
// engine does, so the scene's turn machine, executor and appliers run for real.
#include "battle_fixture.hpp"

#include "battle/Monster_sprite.hpp"
#include "battle/Player_sprite.hpp"
#include "battle/board.hpp"
#include "battle/motion.hpp"
#include "kit/card_face.hpp"
#include "platform/touch.hpp"

#include <deque>
#include <numeric>
#include <sstream>

namespace battle_test {

struct ScriptEngine : battle::Engine {
    explicit ScriptEngine(battle::Battle& s) : scene(s) {}
    battle::Battle& scene;
    std::vector<std::string> calls;
    std::map<int, battle::CheckAnswer> answers;  // by ability; unknown: not usable
    std::vector<int> played;                     // card numbers of play 6
    int loser = -2;
    std::shared_ptr<platform::Container> layer = std::make_shared<platform::Container>();

    std::optional<battle::OpenChoice> waiting;

    void back() { scene.after_use_ability(); }
    std::optional<battle::OpenChoice> open_choice() const override { return waiting; }

    battle::CheckAnswer check(int ability, int) override {
        auto it = answers.find(ability);
        return it == answers.end() ? battle::CheckAnswer{{}, 2} : it->second;
    }
    void play(int ability, int seat, battle::ArgsPtr args, int) override {
        using battle::B_d;
        calls.push_back("play " + std::to_string(ability));
        auto a = [&](int i) {
            return args && args->size() > std::size_t(i) && (*args)[std::size_t(i)] ? *(*args)[std::size_t(i)] : -9;
        };
        if (ability == 6) {
            played.push_back(a(0));
            if (kit::card_row_values(a(0)).type == "monster") {
                auto m = std::make_shared<battle::Monster_sprite>(a(0), seat);
                m->total_field_number = B_d::total_field_number();
                B_d::set_total_field_number(B_d::total_field_number() + 1);
                B_d::field_A[std::size_t(seat)][std::size_t(a(1))] = m;
            }
        } else if (ability == 3) {
            auto& side = B_d::field_A[std::size_t(seat)];
            std::swap(side[std::size_t(a(1))], side[std::size_t(a(3))]);
        } else if (ability == 4) {
            auto attacker = B_d::piece_at(seat, a(1));
            auto target = B_d::piece_at(1 - seat, a(3));
            if (attacker && target) target->damage += attacker->attack;
            if (target && a(3) == battle::k_hero_place && target->remaining() <= 0) {
                finish(1 - seat);
                return;
            }
        }
        back();
    }
    void next_play() override {
        using battle::B_d;
        calls.push_back("next_play");
        waiting.reset();
        auto& stock = B_d::mut_stock();
        if (!stock.empty()) {
            auto record = stock.front();
            stock.pop_front();
            if (record.ability == 8) {
                // The choose-then-discard step: asks the local seat, else takes the first card.
                const int seat = record.seat;
                auto args = record.args;
                if ((*args)[1] == 1 && B_d::available(seat)) {
                    (*args)[1] = -2;  // asked: the answer comes by a record 9
                    stock.push_front(record);
                    waiting = battle::OpenChoice{battle::RecordKind::hand_choice, seat};
                    scene.card_select();
                    return;
                }
                auto& hand = B_d::hand_A[std::size_t(seat)];
                int id = (*args)[1] == -2 && (*args)[3] ? *(*args)[3] : -1;
                int index = id >= 0 ? B_d::detect_hand_card(id, seat) : -1;
                if (index < 0) index = 0;
                if (!hand.empty()) hand.erase(hand.begin() + index);
            }
        }
        back();
    }
    void status_check(bool) override {
        calls.push_back("status_check");
        back();
    }
    void turn_start() override {
        using battle::B_d;
        calls.push_back("turn_start");
        if (B_d::no_draw())
            B_d::set_no_draw(false);
        else
            draw(B_d::turn_owner(), 1);
        B_d::set_draw_wait(true);
        back();
    }
    void turn_end() override {
        calls.push_back("turn_end");
        back();
    }
    void turn_end_2() override {
        using battle::B_d;
        calls.push_back("turn_end_2");
        for (int s = 0; s < 2; ++s)
            for (int c = 0; c < 3; ++c)
                if (auto* m = dynamic_cast<battle::Monster_sprite*>(B_d::piece_at(s, c).get())) {
                    ++m->turn_count;
                    m->action_count = 0;
                }
        back();
    }
    void gem_use() override { calls.push_back("gem_use"); }
    void draw(int seat, int count) {
        using battle::B_d;
        auto& deck = B_d::mut_deck()[std::size_t(seat)];
        for (int i = 0; i < count && !deck.empty(); ++i) {
            auto card = std::make_shared<kit::Card>(deck.front(), 1, seat != B_d::player(), seat);
            deck.erase(deck.begin());
            card->total_card_number = B_d::total_card_number();
            B_d::set_total_card_number(B_d::total_card_number() + 1);
            B_d::hand_A[std::size_t(seat)].push_back(card);
        }
    }
    void cards_from_deck(int seat, int count, bool) override { draw(seat, count); }
    void make_hand(int) override { calls.push_back("make_hand"); }
    int make_random(int) override { return 0; }
    // As the engine does: the input stops at once, and half a second later the record goes in
    // and the battle ends.
    void surrender() override {
        using battle::B_d;
        calls.push_back("surrender");
        scene.game_end_remove();
        battle::after(
            0.5,
            [this] {
                const int local = B_d::player();
                const bool both = B_d::surrender(0) && B_d::surrender(1);
                const bool mine = B_d::surrender(local);
                B_d::mut_phase().push_back(battle::surrender_record(both ? -1 : local));
                finish(both ? 0 : mine ? local : 1 - local);
            },
            this);
    }
    void finish(int seat) override {
        calls.push_back("finish " + std::to_string(seat));
        loser = seat;
        battle::B_d::set_end(true);
        if (app::S_d::replay()) {
            battle::B_d::make_switch(false);
            app::S_d::set_exe(false);
            return;
        }
        scene.game_end_remove();
        scene.game_end(seat);
    }
    ~ScriptEngine() override { kit::juggler().remove_delayed_calls_to(this); }
    void queue_summon(int, int, int) override {}
    void make_effect(const std::string& name, double, double, double, bool, double) override {
        calls.push_back("effect " + name);
    }
    std::shared_ptr<platform::DisplayObject> effect_layer() override { return layer; }
};

class FlowTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        // Neither is part of the battle reset: an earlier test must not open this one's input.
        app::S_d::set_exe(false);
        battle::B_d::set_marigan_rest(0);
        B_d_deck(cheap_monsters());
    }
    void TearDown() override {
        if (battle_) battle_->dispose();
        battle_.reset();
        BoardTest::TearDown();
    }

    static void B_d_deck(const std::vector<int>& cards) {
        std::vector<int> deck;
        for (std::size_t i = 0; deck.size() < 25; ++i) deck.push_back(cards[i % cards.size()]);
        battle::B_d::set_moto_deck({counts_of(deck), counts_of(deck)});
    }

    // Monsters of cost 1 or 2, no soul, no skills, attack above 0: plain bodies for a scripted battle.
    static std::vector<int> cheap_monsters() {
        std::vector<int> out;
        const auto& cards = app::S_d::card_data();
        for (int n = 0; n < int(cards.size()) && out.size() < 9; ++n) {
            auto v = kit::card_row_values(n);
            if (v.type == "monster" && v.cost >= 1 && v.cost <= 2 && v.soul == 0 && v.attack > 0 &&
                std::all_of(v.skill.begin(), v.skill.end(), [](int k) { return k == 0; }))
                out.push_back(n);
        }
        return out;
    }

    battle::Battle& make() {
        battle_ = std::make_shared<battle::Battle>(shell_, [this](battle::Battle& scene) {
            auto e = std::make_unique<ScriptEngine>(scene);
            engine_ = e.get();
            return e;
        });
        return *battle_;
    }

    // Runs frames until the condition holds, at most n.
    template <class F>
    bool run_until(F done, int n = 2000) {
        for (int i = 0; i < n; ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }

    // A CPU battle (or, with online set, a battle with a peer whose list came first) opened
    // into the local seat's first turn.
    battle::Battle& start_local_turn(bool online = false) {
        app::S_d::set_ai(!online);
        if (online) app::S_d::set_connect_type("free");
        auto& b = make();
        if (!online) b.cpu_request = [](bool) {};
        b.marigan_draw_card();
        EXPECT_TRUE(run_until([] { return B_d_open(); }));
        if (online) b.marigan_peer_list({});
        b.marigan_decide();
        if (online && battle::B_d::player() == 1) {
            // Seat 0 opens: the peer ends its first turn.
            EXPECT_TRUE(run_until([] { return battle::B_d::taiki(); }));
            peer(battle::turn_end_record());
        }
        EXPECT_TRUE(run_until([] { return local_ready(); }));
        return b;
    }
    static bool B_d_open() { return battle::B_d::marigan_rest() > 0 && !app::S_d::exe(); }

    // A touch handed straight to the object, as the stage hands it to the object under the
    // finger; `previous` is where the finger was at the last event (the start, for a begin).
    static void touch(platform::DisplayObject& target, platform::TouchPhase phase, double x, double y, double px,
                      double py) {
        platform::TouchEvent e;
        e.phase = phase;
        e.global = {x, y};
        e.previous_global = {px, py};
        e.target = &target;
        e.current_target = &target;
        target.dispatch_touch(e);
    }
    static void touch(platform::DisplayObject& target, platform::TouchPhase phase, double x, double y) {
        touch(target, phase, x, y, x, y);
    }

    // The peer's record as the listener hands it over: appended, and run when the scene waits.
    void peer(battle::Record r) {
        battle::B_d::mut_phase().push_back(std::move(r));
        if (battle::B_d::taiki()) battle_->execute_message();
    }

    // The local seat makes a record as a touch would.
    void local(battle::Record r) { battle_->submit(std::move(r)); }

    // A first save, for what the battle's end writes (results, the replay list).
    static void first_save() {
        app::save_store::write_first_save(
            app::first_save_values({.id = "Qa3kT9", .player_name = "Alice", .starter = {1}, .english = true}));
    }

    // The engine waits for that choice, as it does once it has asked for it.
    void engine_waits(int kind, int seat) { engine_->waiting = battle::OpenChoice{kind, seat}; }

    // Ready for the local seat's next action.
    static bool local_ready() {
        using battle::B_d;
        return !app::S_d::exe() && !B_d::end() && B_d::turn_owner() == B_d::player() && !B_d::next_function();
    }

    static std::string digest() {
        using battle::B_d;
        std::ostringstream out;
        out << "t" << B_d::now_turn() << " p" << B_d::now_phase();
        for (int s = 0; s < 2; ++s) {
            out << " |" << s << " m" << B_d::mana_now(s) << "/" << B_d::mana_max(s) << "+" << B_d::static_mana(s)
                << " s" << B_d::soul_now(s) << " h";
            for (const auto& c : B_d::hand_A[std::size_t(s)])
                out << c->total_card_number << ":" << c->card_number << ",";
            out << " f";
            for (int p = 0; p < 4; ++p) {
                auto piece = B_d::piece_at(s, p);
                out << (piece ? std::to_string(piece->attack) + "/" + std::to_string(piece->remaining()) : "-") << ",";
            }
            out << " d";
            for (int c : B_d::deck(s)) out << c << ",";
        }
        return out.str();
    }

    TestShell shell_;
    ScriptEngine* engine_ = nullptr;
    std::shared_ptr<battle::Battle> battle_;
};

}  // namespace battle_test
