#pragma once
// A headless application with the kit's clock bound to it, the game's real tables, the card and
// battle atlas filled with plain pictures of chosen sizes (each on its own pixels, so a drawn quad
// tells which picture it shows), a save store of its own, and B_d reset to a CPU battle's seats.
#include "battle/B_d.hpp"
#include "battle/Battle.hpp"
#include "battle/Engine.hpp"
#include "battle/Shell.hpp"

#include "app/G_d.hpp"
#include "app/S_d.hpp"
#include "app/embedded_files.hpp"
#include "app/save_store.hpp"
#include "app/tables.hpp"
#include "kit/Card.hpp"
#include "kit/New_Sprite.hpp"
#include "kit/juggler.hpp"
#include "platform/application.hpp"
#include "platform/asset_manager.hpp"
#include "platform/main_queue.hpp"
#include "platform/random_source.hpp"
#include "platform/render_support.hpp"
#include "tests/support/drawn_quads.hpp"
#include "tests/support/headless_world.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace battle_test {

using Drawn = test_support::Drawn;

// The hub of a test: counts what the scene asks of it.
struct TestShell : battle::Shell {
    int load_ready_calls = 0;
    int battle_end_calls = 0;
    std::vector<bool> executions;  // each call to the peer, true for the ready
    int surrenders_sent = 0;
    int close_connection_calls = 0;
    std::vector<int> emotions;
    platform::MainQueue queue;

    void load_ready() override { ++load_ready_calls; }
    // The newest record at each sending of records: what the peer was sent last.
    std::vector<battle::LogEntry> sent;
    void ready() override { executions.push_back(true); }
    void send_marigan(const battle::IntList&) override { executions.push_back(false); }
    void send_surrender() override {
        executions.push_back(false);
        ++surrenders_sent;
    }
    void send_records(const battle::Log& log, std::size_t end) override {
        executions.push_back(false);
        if (end > 0 && end <= log.size()) sent.push_back(log[end - 1]);
    }
    void battle_end() override { ++battle_end_calls; }
    void close_connection() override { ++close_connection_calls; }
    void send_emotion(int num) override { emotions.push_back(num); }
    platform::MainQueue& main_queue() override { return queue; }
};

// The least engine: an effect layer and a log of the calls it was asked.
struct TestEngine : battle::Engine {
    std::vector<std::string> calls;
    struct Summon {
        int card, seat, cell;
    };
    std::vector<Summon> summons;
    std::shared_ptr<platform::Container> layer = std::make_shared<platform::Container>();

    battle::CheckAnswer check(int, int) override { return {{}, 2}; }
    void play(int ability, int, battle::ArgsPtr, int) override { calls.push_back("play " + std::to_string(ability)); }
    void next_play() override { calls.push_back("next_play"); }
    void status_check(bool) override { calls.push_back("status_check"); }
    void turn_start() override { calls.push_back("turn_start"); }
    void turn_end() override { calls.push_back("turn_end"); }
    void turn_end_2() override { calls.push_back("turn_end_2"); }
    void gem_use() override { calls.push_back("gem_use"); }
    void cards_from_deck(int, int, bool) override { calls.push_back("cards_from_deck"); }
    void make_hand(int) override { calls.push_back("make_hand"); }
    int make_random(int) override { return 0; }
    void surrender() override { calls.push_back("surrender"); }
    void finish(int) override { calls.push_back("finish"); }
    void queue_summon(int card, int seat, int cell) override { summons.push_back({card, seat, cell}); }
    void make_effect(const std::string& name, double, double, double, bool, double) override {
        calls.push_back("effect " + name);
    }
    std::shared_ptr<platform::DisplayObject> effect_layer() override { return layer; }
};

class BoardTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test_support::load_shipped_tables(); }

    void SetUp() override {
        test_support::open_headless(app_, managers_);
        if (HasFatalFailure()) return;
        add_board_pictures();

        save_dir_ = test_support::own_save_dir("battle_test");

        using app::S_d;
        S_d::set_english(false);
        S_d::set_ai(true);
        S_d::set_replay(false);
        S_d::set_tutorial(false);
        S_d::set_tumemasu(false);
        S_d::set_marigan(true);
        S_d::set_debug(false);
        S_d::set_connect_type("cpu");
        S_d::set_toChild(nullptr);
        S_d::set_toMain(nullptr);
        battle::B_d::set_general_random(std::make_shared<platform::SeededRandomSource>(7));
        battle::B_d::reset();
        battle::B_d::set_player(0);
        battle::B_d::set_seed(0);
        battle::B_d::set_name({"Alice", "Bob"});
        battle::B_d::set_character({0, 1});
        battle::B_d::set_gem({0, 2});
        battle::B_d::set_gem_level({0, 0});
    }

    void TearDown() override {
        using battle::B_d;
        B_d::dispose_board();
        B_d::set_general_random(nullptr);
        app::S_d::set_random(nullptr);
        app::S_d::set_english(false);
        app::S_d::set_replay(false);
        app::S_d::set_tutorial(false);
        app::S_d::set_tumemasu(false);
        app::S_d::set_ai(true);
        test_support::close_headless(app_, save_dir_);
    }

    void add_picture(const std::string& key, int w, int h, const std::string& manager = "asset_manager_2") {
        auto source = platform::TextureSource::solid(w, h, platform::Color::rgb(0xffffff));
        keys_[source.get()] = key;
        managers_[manager]->add_texture(key, platform::Texture::from_source(source));
    }

    // The pictures whose sizes the board's layout measures.
    void add_board_pictures() {
        add_picture("white_rect", 100, 100);
        add_picture("gem_back_white", 100, 100);
        add_picture("gem_back", 100, 100);
        add_picture("turn_end_waku_2", 200, 120);
        add_picture("voice_ジ", 77, 77);
        for (const char* k : {"mana", "mana_1", "mana_case", "soul", "arrow", "card_back", "card_back_1", "card_back_2",
                              "card_back_3", "card_back_4", "message_32", "status_1", "status_2", "status_3",
                              "status_4", "status_5", "status_6", "emotion_hukidasi", "emotion_waku"})
            add_picture(k, 40, 40);
        for (int d = 0; d <= 9; ++d) add_picture("number_white_" + std::to_string(d), 34, 44);
        add_picture("number_white_plus", 30, 30);
        add_picture("number_white_minus", 26, 30);
        add_picture("heal", 80, 80);
        add_picture("damage", 80, 80);
    }

    // What the object draws, in its parent's space.
    std::vector<Drawn> drawn(platform::DisplayObject& object) { return test_support::drawn_quads(object, keys_); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) app_->clock().advance_frame();
    }
    void seconds(double s) { frames(int(s * 50 + 0.5)); }

    // A card_counts with one copy of each of the given card numbers.
    static battle::IntList counts_of(const std::vector<int>& cards) {
        battle::IntList counts(app::S_d::card_data().size(), 0);
        for (int c : cards) ++counts[std::size_t(c)];
        return counts;
    }

    std::unique_ptr<platform::Application> app_;
    std::map<std::string, std::shared_ptr<platform::AssetManager>> managers_;
    std::map<const platform::TextureSource*, std::string> keys_;
    std::filesystem::path save_dir_;
};

// The board of B_d built for the seats set up by BoardTest.
class BuiltBoardTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        battle::B_d::init();
    }
};

}  // namespace battle_test
