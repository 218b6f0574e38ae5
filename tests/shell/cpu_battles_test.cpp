// Every CPU opponent at level 5, started from the set-up screen's own taps (its CPU tile, the level
// panel, OK) through the hub's set-up, with the CPU seat answered by the real worker thread and the
// player's seat by a second CPU host, headless: each battle runs to its end and pays what its result
// gives, and the result panel's OK takes the hub back to the set-up screen on the CPU tab.
#include "shell_world.hpp"

#include "app/cpu_worker.hpp"
#include "battle/B_d.hpp"
#include "battle/Battle.hpp"
#include "battle/Field_sprite.hpp"
#include "platform/worker.hpp"
#include "shell/Battling.hpp"
#include "tools/drivers/agents.hpp"

namespace {

using app::S_d;
using battle::B_d;
using nlohmann::json;

class CpuBattles : public shell_test::ShellWorld {
protected:
    void SetUp() override {
        open(true);
        to_child_ = std::make_shared<platform::Channel>();
        to_main_ = std::make_shared<platform::Channel>();
        worker_ = std::make_unique<platform::Worker>(to_child_, to_main_, app::cpu_worker_body());
        std::string error;
        ASSERT_TRUE(worker_->start(&error)) << error;
        hub_ = reach_hub([] {
            // Every opponent open and beaten up to level 4: level 5 is the highest open one.
            S_d::save_data({{"win_cpu", json(std::vector<int>(12, 4))}});
        });
        ASSERT_TRUE(hub_);
        S_d::set_toChild(to_child_);
        S_d::set_toMain(to_main_);
    }
    void TearDown() override {
        hub_.reset();
        ShellWorld::TearDown();
        to_child_->close();
        worker_.reset();
    }

    std::shared_ptr<shell::Battling> setup_screen() {
        return std::dynamic_pointer_cast<shell::Battling>(hub_->mode_A[0]);
    }

    // Plays the battle shown by the hub until it is decided: the mulligan closes without exchanges and
    // the player's seat is answered by the agent whenever the battle waits for it.
    bool play_to_the_end(battle::Battle& scene, drivers::Agent& agent, long long frame_cap = 3000000) {
        const int local = B_d::player();
        agent.begin(scene, local);
        const auto record = [&](battle::Record r) { scene.submit(std::move(r)); };
        for (long long frame = 0; frame < frame_cap; ++frame) {
            app_->step();
            if (B_d::end()) return true;
            if (B_d::now_phase() < 2) {
                if (B_d::marigan_rest() > 0 && !S_d::exe()) scene.marigan_decide();
                continue;
            }
            if (B_d::phase().size() != std::size_t(B_d::now_phase())) continue;
            if (B_d::effect_exe() && B_d::turn_owner() == local)
                record(agent.target(scene, local));
            else if (B_d::selecting_exe() && B_d::turn_owner() == local)
                record(agent.hand_card(scene, local));
            else if (!S_d::exe() && B_d::turn_owner() == local && !B_d::next_function())
                record(agent.act(scene, local));
        }
        return false;
    }

    std::shared_ptr<platform::Channel> to_child_, to_main_;
    std::unique_ptr<platform::Worker> worker_;
    std::shared_ptr<shell::Title> hub_;
};

TEST_F(CpuBattles, EveryOpponentAtLevelFiveRunsToItsEndAndTheHubReturns) {
    S_d::set_battling_battle_mode("cpu");
    // The battle tab's screen, built on the CPU tab.
    hub_->destroy_before();
    auto built = hub_->make_scene("battle");
    hub_->sprite_A.find<platform::Container>("back")->add_child_at(built, 0);
    hub_->mode_A[0] = built;
    for (int n = 0; n < 12; ++n) {
        SCOPED_TRACE("CPU " + std::to_string(n));
        auto screen = setup_screen();
        ASSERT_TRUE(screen);
        ASSERT_TRUE(run_until([&] { return !S_d::exe(); }, 200));
        tap_object(*screen->find("cpu_button_" + std::to_string(n)));
        ASSERT_TRUE(run_until([&] { return !S_d::exe(); }, 60));
        EXPECT_EQ(B_d::now_lv(), 5);
        tap_object(*screen->find("cpu_kettei"));
        ASSERT_TRUE(
            run_until([&] { return std::dynamic_pointer_cast<battle::Battle>(hub_->mode_A[0]) != nullptr; }, 60));
        auto scene = std::dynamic_pointer_cast<battle::Battle>(hub_->mode_A[0]);
        EXPECT_EQ(S_d::cpu_string(), "cpu_" + std::to_string(n) + "_5");
        EXPECT_EQ(B_d::name(1 - B_d::player()), S_d::cpu_data()[std::size_t(n)].s(2));

        const int money = S_d::load_data("money").value_or(json(0)).get<int>();
        const auto daily = S_d::load_data("first_win");
        const bool first_win = daily && daily->is_boolean() && daily->get<bool>();
        drivers::CpuAgent player;
        ASSERT_TRUE(play_to_the_end(*scene, player)) << "the battle was not decided";
        // Decided on the board: a player is down to no life, after turns of both seats.
        const auto life = [](int seat) {
            auto hero = B_d::piece_at(seat, 3);
            return hero ? hero->remaining() : 0;
        };
        EXPECT_TRUE(life(0) <= 0 || life(1) <= 0) << life(0) << " / " << life(1);
        EXPECT_GT(B_d::now_turn(), 3);
        EXPECT_EQ(scene->refused_records(), 0);
        EXPECT_EQ(player.refused(), 0);

        // The result panel opens; its OK leaves.
        ASSERT_TRUE(run_until(
            [&] {
                auto panel = scene->result_panel();
                return panel && panel->parent() && panel->scale_y() >= 1;
            },
            2000));
        // The rewards the result gives: a win beats the opponent at level 5 for the first time and pays
        // that level's first-win gold, with the daily bonus while it stands; a loss or a draw pays nothing
        // (the starter deck against a level-5 opponent mostly loses).
        const bool won = scene->losing_seat() == 1 - B_d::player();
        const int gold = won ? S_d::cpu_data()[std::size_t(n)].i(18) + (first_win ? 30 : 0) : 0;
        EXPECT_EQ(S_d::load_data("money"), money + gold) << (won ? "won" : "not won");
        EXPECT_EQ(S_d::load_data("win_cpu")->at(std::size_t(n)), won ? 5 : 4);
        if (won) {
            EXPECT_EQ(S_d::load_data("first_win"), false);
        }

        auto ok = scene->s_button<platform::DisplayObject>("close_game");
        ASSERT_TRUE(ok && ok->stage());
        tap_object(*ok);
        ASSERT_TRUE(run_until([&] { return setup_screen() != nullptr && !S_d::exe(); }, 400));
        EXPECT_TRUE(scene->disposed());
        EXPECT_EQ(setup_screen()->mode(), "cpu");
        EXPECT_FALSE(B_d::total_sprite);
    }
}

}  // namespace
