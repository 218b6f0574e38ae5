#pragma once
// A headless board for the engine: the kit's clock on a null-rendered application, the game's
// tables (tests may swap in small card and skill tables of their own), the board of B_d built by
// its own set-up, effect frames of the atlas's lengths, a seeded shared generator, and a scene that
// records what the engine asks of it.
#include "engine/Ability.hpp"
#include "engine/Effect.hpp"
#include "engine/scene.hpp"
#include "tests/support/headless_world.hpp"

#include "app/G_d.hpp"
#include "app/S_d.hpp"
#include "app/embedded_files.hpp"
#include "app/save_store.hpp"
#include "app/sfmt.hpp"
#include "app/tables.hpp"
#include "battle/B_d.hpp"
#include "battle/Monster_sprite.hpp"
#include "battle/Player_sprite.hpp"
#include "kit/Card.hpp"
#include "kit/juggler.hpp"
#include "platform/application.hpp"
#include "platform/asset_manager.hpp"
#include "platform/random_source.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine_test {

using battle::B_d;

// Records every call; the stack's end runs the hook when one is set.
struct TestScene : engine::Scene {
    int idle = 0;
    std::vector<std::string> calls;
    std::function<void()> on_idle;
    // Called after a choice was asked (effect_select, card_select, ai_select) and by execute_message.
    std::function<void()> on_choice;
    std::function<void()> on_execute;
    std::vector<int> game_ends;
    engine::SelectArray last_candidates;

    void after_use_ability() override {
        ++idle;
        if (on_idle) {
            auto hook = on_idle;
            hook();
        }
    }
    void effect_select(const engine::SelectArray& c, const battle::ArgsPtr&, bool lane) override {
        last_candidates = c;
        calls.push_back(lane ? "effect_select lane" : "effect_select");
        if (on_choice) on_choice();
    }
    void card_select() override {
        calls.push_back("card_select");
        if (on_choice) on_choice();
    }
    void ai_select() override {
        calls.push_back("ai_select");
        if (on_choice) on_choice();
    }
    void execute_message() override {
        calls.push_back("execute_message");
        if (on_execute) on_execute();
    }
    void next_replay() override { calls.push_back("next_replay"); }
    void game_end(int losing) override { game_ends.push_back(losing); }
    void game_end_remove() override { calls.push_back("game_end_remove"); }
    bool hand_touch_release() override { return false; }
    void use_card_2(bool) override {
        if (!B_d::temp.empty()) B_d::temp.erase(B_d::temp.begin());
    }
    void listen_piece(const std::shared_ptr<battle::Field_sprite>&, bool, bool) override {}
    void listen_card(const battle::CardPtr&, bool, bool) override {}
};

// Effect clip lengths in frames, as the effect atlas holds them.
inline const std::map<std::string, int>& effect_frames() {
    static const std::map<std::string, int> frames{
        {"attack", 16}, {"wlight", 20}, {"gem_power", 25}, {"bakuha", 20},    {"cip", 25},
        {"summon", 22}, {"buff", 20},   {"debuff", 20},    {"explosion", 20}, {"deathrattle", 30},
    };
    return frames;
}

// Card rows as the table parser gives them (columns after the id).
inline app::Row card_row(const std::string& type, int cost, int soul, std::vector<int> skills, int attack, int health,
                         bool doll = false, int rarity = 0, int catalogue = 0) {
    using app::Cell;
    return app::Row{{Cell{std::string("-")}, Cell{std::string("grey")}, Cell{type}, Cell{cost}, Cell{std::string("-")},
                     Cell{soul}, Cell{std::move(skills)}, Cell{attack}, Cell{health}, Cell{doll}, Cell{0}, Cell{0},
                     Cell{0}, Cell{std::vector<int>{}}, Cell{catalogue}, Cell{rarity}}};
}

inline app::Row skill_row(int ability, int timing) {
    using app::Cell;
    return app::Row{{Cell{std::string("-")}, Cell{ability}, Cell{timing}, Cell{0}, Cell{std::string("-")}}};
}

// One step the engine started: ability, seat, step and the arguments as they were then.
struct Ran {
    int id, seat, step;
    std::vector<int> args;  // null arguments read as -99
    bool operator==(const Ran&) const = default;
};

inline std::ostream& operator<<(std::ostream& o, const Ran& r) {
    o << "{" << r.id << " seat " << r.seat << " step " << r.step << " [";
    for (int a : r.args) o << a << ",";
    return o << "]}";
}

class EngineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test_support::load_shipped_tables(); }

    void SetUp() override {
        test_support::open_headless(app_, managers_);
        if (HasFatalFailure()) return;
        auto pixel = platform::TextureSource::solid(4, 4, platform::Color::rgb(0xffffff));
        for (const auto& [name, count] : effect_frames())
            for (int i = 0; i < count; ++i) {
                char index[16];
                std::snprintf(index, sizeof index, "%02d", i);
                managers_["asset_manager"]->add_texture(name + "_" + index, platform::Texture::from_source(pixel));
            }

        save_dir_ = test_support::own_save_dir("engine_test");

        saved_cards_ = app::S_d::card_data();
        saved_skills_ = app::S_d::skill_data();
        using app::S_d;
        S_d::set_ai(false);
        S_d::set_replay(false);
        S_d::set_tutorial(false);
        S_d::set_tumemasu(false);
        S_d::set_debug(false);
        S_d::set_marigan(false);
        S_d::set_sound_stock("");
        S_d::set_random(std::make_shared<app::Sfmt>(1234));
        B_d::set_general_random(std::make_shared<platform::SeededRandomSource>(7));
        B_d::reset();
        B_d::set_player(0);
        B_d::set_character({0, 1});
        B_d::set_gem({0, 2});
        B_d::set_now_phase(2);
        B_d::init();

        effect_ = std::make_shared<engine::Effect>();
        if (B_d::total_sprite) B_d::total_sprite->add_child(effect_);
        ability_ = std::make_unique<engine::Ability>(scene_, effect_);
        ability_->set_step_observer([this](const engine::Ability::Call& c) {
            Ran r{c.id, c.seat, c.step, {}};
            if (c.args)
                for (const auto& a : *c.args) r.args.push_back(a ? *a : -99);
            ran_.push_back(r);
        });
    }

    void TearDown() override {
        ability_.reset();
        effect_.reset();
        B_d::dispose_board();
        B_d::mut_stock().clear();
        B_d::set_general_random(nullptr);
        app::S_d::set_random(nullptr);
        app::S_d::set_card_data(saved_cards_);
        app::S_d::set_skill_data(saved_skills_);
        app::S_d::set_ai(true);
        app::S_d::set_replay(false);
        app::S_d::set_debug(false);
        test_support::close_headless(app_, save_dir_);
    }

    // A small world: card n's row and skill s's [ability, timing]. Unlisted skills are empty.
    void use_tables(const std::map<int, app::Row>& cards, const std::map<int, std::pair<int, int>>& skills) {
        app::Table c(400, card_row("monster", 1, 0, {}, 1, 1));
        for (const auto& [n, row] : cards) c[std::size_t(n)] = row;
        app::S_d::set_card_data(c);
        app::Table s(450, skill_row(0, 0));
        for (const auto& [n, as] : skills) s[std::size_t(n)] = skill_row(as.first, as.second);
        app::S_d::set_skill_data(s);
    }

    // A monster put straight on a cell with the next piece id (no summon, no triggers).
    battle::Monster_spritePtr put_monster(int card, int seat, int cell, std::vector<int> extra = {}) {
        auto m = std::make_shared<battle::Monster_sprite>(card, seat);
        m->default_skill.insert(m->default_skill.end(), extra.begin(), extra.end());
        m->skill = m->default_skill;
        m->position_number = cell;
        m->total_field_number = B_d::total_field_number();
        B_d::set_total_field_number(B_d::total_field_number() + 1);
        B_d::field_A[std::size_t(seat)][std::size_t(cell)] = m;
        return m;
    }

    battle::CardPtr put_hand(int card, int seat) {
        auto c = std::make_shared<kit::Card>(card, 1, false, seat);
        c->player = seat;
        c->total_card_number = B_d::total_card_number();
        B_d::set_total_card_number(B_d::total_card_number() + 1);
        B_d::hand_A[std::size_t(seat)].push_back(c);
        return c;
    }

    battle::Player_spritePtr hero(int seat) {
        return std::dynamic_pointer_cast<battle::Player_sprite>(B_d::field_A[std::size_t(seat)][3]);
    }

    // Both sides' cells emptied (and the players' skills taken off), for the next case of a table.
    void clear_cells(bool player_skills_too = false) {
        for (int seat = 0; seat < 2; ++seat) {
            for (int cell = 0; cell < 3; ++cell) B_d::field_A[std::size_t(seat)][std::size_t(cell)] = nullptr;
            if (player_skills_too) hero(seat)->skill.clear();
        }
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) app_->clock().advance_frame();
    }
    void seconds(double s) { frames(int(s * 50 + 0.5)); }

    // Runs the clock until the stack hands control back (true), or gives up after the frames.
    bool run_until_idle(int max_frames = 3000) {
        const int start = scene_.idle;
        for (int i = 0; i < max_frames && scene_.idle == start && !B_d::end(); ++i) app_->clock().advance_frame();
        return scene_.idle != start;
    }
    // Runs the call and then the clock until the stack hands control back (true).
    bool run(const std::function<void()>& start_call, int max_frames = 3000) {
        const int start = scene_.idle;
        start_call();
        for (int i = 0; i < max_frames && scene_.idle == start && !B_d::end(); ++i) app_->clock().advance_frame();
        return scene_.idle != start;
    }
    // Starts the stack from what the test pushed and runs it to the end.
    bool run_stack(int max_frames = 3000) {
        return run([this] { ability_->next_play(); }, max_frames);
    }

    std::vector<int> ran_ids() const {
        std::vector<int> ids;
        for (const auto& r : ran_) ids.push_back(r.id);
        return ids;
    }
    // The ids of the records now on the stack, front first.
    static std::vector<int> stock_ids() {
        std::vector<int> ids;
        for (const auto& r : B_d::stock()) ids.push_back(r.ability);
        return ids;
    }

    std::unique_ptr<platform::Application> app_;
    std::map<std::string, std::shared_ptr<platform::AssetManager>> managers_;
    std::filesystem::path save_dir_;
    app::Table saved_cards_, saved_skills_;
    TestScene scene_;
    engine::EffectPtr effect_;
    std::unique_ptr<engine::Ability> ability_;
    std::vector<Ran> ran_;
};

}  // namespace engine_test
