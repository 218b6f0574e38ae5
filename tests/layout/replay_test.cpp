// The layout of a replay in both languages, fetched from the options screen's replay window on the real
// hub and played by its own controls: the players' mulligan, who plays first, a turn, the automatic play,
// and the battle's end with its last message.
#include "layout_world.hpp"

#include "battle/B_d.hpp"
#include "battle/Battle.hpp"

namespace {

using app::S_d;
using battle::B_d;
using nlohmann::json;

class Replay : public layout_test::LayoutWorld {
protected:
    // A stored battle between the player (seat 0) and a rival of a long name, as the game server keeps it:
    // four turns, then the rival surrenders.
    static json stored_battle() {
        const std::string deck = "[2,2,2,2,2,2,2,2,2,2,2,2,1]";
        return json{{"name", "f2dEe"},
                    {"type", "free"},
                    {"phase", "[[],[],[2,0,0,0,0],[2,0,0,0,0],[2,0,0,0,0],[2,0,0,0,0],[14,1]]"},
                    {"win", "0"},
                    {"seed", "4821"},
                    {"finish_type", "normal"},
                    {"room", "none"},
                    {"p0_id", "AB12CD"},
                    {"p0_chara", "3"},
                    {"p0_deck", deck},
                    {"p0_jewel", "2"},
                    {"p0_name", "Moor"},
                    {"p0_rate", "1517"},
                    {"p1_id", "Qa3kT9"},
                    {"p1_chara", "0"},
                    {"p1_deck", deck},
                    {"p1_jewel", "4"},
                    {"p1_name", "MWMWMWM"},
                    {"p1_rate", "1683"},
                    {"p0_time", "30"},
                    {"p1_time", "20"},
                    {"p0_device", "desktop"},
                    {"p1_device", "desktop"},
                    {"network_catch", "[]"}};
    }
    std::shared_ptr<battle::Battle> scene() {
        return std::dynamic_pointer_cast<battle::Battle>(top_->hub()->mode_A[0]);
    }
    // The replay's "next": one more record.
    void next() {
        tap(435, 360);
        run_until([] { return !S_d::exe(); }, 600);
        frames(60);
    }
};

TEST_P(Replay, FromItsMulliganToItsEnd) {
    server_->answer("replay.php", [](const shell_test::Request&) {
        return platform::FormFields{{"replay", json::array({stored_battle()}).dump()}};
    });
    ASSERT_TRUE(reach_hub());
    to_tab("option");
    press("replay", 20);
    dynamic_cast<platform::TextInput&>(control("replay_id")).set_text("f2dEe");
    frames(2);
    tap_object(control("watch"));
    ASSERT_TRUE(run_until([&] { return scene() != nullptr; }, 600));
    ASSERT_TRUE(run_until([] { return B_d::now_message >= 100; }, 2000));
    frames(60);
    look("replay_mulligan");
    next();
    look("replay_first_player");
    next();
    look("replay_turn");
    press("replay_auto", 0, 1);
    frames(10);
    look("replay_auto_play");
    ASSERT_TRUE(run_until([&] { return B_d::end() || scene()->losing_seat() != -2; }, 6000));
    frames(120);
    look("replay_end");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, Replay, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "english" : "japanese"; });

}  // namespace
