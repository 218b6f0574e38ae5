// The layout of a CPU battle on the real hub in both languages, with the CPU opponent on its worker thread
// and the player's seat played by touch: the mulligan and a card held in it, the opponent's turn, the own
// turn, a monster card held over the board and over a cell, a card's enlargement before and after the
// release, a spell aimed, a monster's action, an effect's target, the used pile, the option menu and its
// sound window, and the result panels of a loss, a win and a draw; then the puzzle.
#include "layout_world.hpp"

#include "app/cpu_worker.hpp"
#include "battle/B_d.hpp"
#include "battle/Battle.hpp"
#include "battle/Field_sprite.hpp"
#include "battle/Monster_sprite.hpp"
#include "kit/Card.hpp"
#include "platform/text_field.hpp"
#include "platform/worker.hpp"

#include <set>

namespace {

using app::S_d;
using battle::B_d;
using nlohmann::json;

class CpuBattle : public layout_test::LayoutWorld {
protected:
    void SetUp() override {
        LayoutWorld::SetUp();
        if (IsSkipped()) return;
        to_child_ = std::make_shared<platform::Channel>();
        to_main_ = std::make_shared<platform::Channel>();
        worker_ = std::make_unique<platform::Worker>(to_child_, to_main_, app::cpu_worker_body());
        std::string error;
        ASSERT_TRUE(worker_->start(&error)) << error;
    }
    void TearDown() override {
        LayoutWorld::TearDown();
        if (to_child_) to_child_->close();
        worker_.reset();
    }

    // Cheap red and grey cards, so that every turn has something to play: monsters of cost 1 (one with a
    // Shout that aims at a monster), three spells that aim, all owned twice.
    void battle_save() {
        std::vector<int> counts(S_d::card_data().size(), 0);
        for (int c : {5, 111, 112, 113, 290, 237, 287, 284, 7, 340, 311, 323}) counts[std::size_t(c)] = 2;
        counts[263] = 1;
        json deck = S_d::load_data("deck").value();
        deck[0] = json::array({0, counts, english() ? "Embers" : "残り火"});
        S_d::save_data({{"deck", deck},
                        {"deck_number", 0},
                        {"card", std::vector<int>(S_d::card_data().size(), 2)},
                        {"player_name", longest_name()},
                        {"tumemasu", json::parse("[[1],[-1,-1,-1,-1,-1,-1],5,3,0,2,[]]")}});
    }
    bool enter() {
        S_d::set_battling_battle_mode("cpu");
        if (!reach_hub([&] { battle_save(); })) return false;
        S_d::set_toChild(to_child_);
        S_d::set_toMain(to_main_);
        return true;
    }
    std::shared_ptr<battle::Battle> scene() {
        return std::dynamic_pointer_cast<battle::Battle>(top_->hub()->mode_A[0]);
    }
    // From the set-up screen's CPU tab into CPU 0's battle.
    bool start_cpu_battle() {
        run_until([] { return !S_d::exe(); }, 400);
        press("cpu_button_0");
        tap_object(control("cpu_kettei"));
        return run_until([&] { return scene() != nullptr; }, 200);
    }
    bool local_idle() {
        return B_d::now_phase() >= 2 && B_d::turn_owner() == B_d::player() && !S_d::exe() && !B_d::end() &&
               std::size_t(B_d::now_phase()) == B_d::phase().size() && !B_d::effect_exe() && !B_d::selecting_exe();
    }
    const std::vector<std::shared_ptr<kit::Card>>& own_hand() { return B_d::hand_A[std::size_t(B_d::player())]; }
    std::shared_ptr<kit::Card> playable(bool monster) {
        // The archer first once another monster stands on the board: its Shout then asks for a target.
        bool others = false;
        for (int seat = 0; seat < 2; ++seat)
            for (int cell = 0; cell < 3; ++cell) others = others || B_d::piece_at(seat, cell) != nullptr;
        std::shared_ptr<kit::Card> found;
        for (const auto& c : own_hand()) {
            if ((c->type == "monster") != monster || c->cost > B_d::check_mana(B_d::player())) continue;
            if (monster && others && c->card_number == 113) return c;
            if (!found) found = c;
        }
        return found;
    }
    int free_cell() {
        for (int cell = 0; cell < 3; ++cell)
            if (!B_d::piece_at(B_d::player(), cell)) return cell;
        return -1;
    }
    // A held card moved along the points, frame by frame, still held at the end.
    void carry(platform::Point from, platform::Point to, int steps = 12) {
        app_->pointer_down(from.x, from.y);
        frames(2);
        for (int i = 1; i <= steps; ++i) {
            app_->pointer_move(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
            frames(1);
        }
        frames(20);
    }
    void release(platform::Point at) {
        app_->pointer_up(at.x, at.y);
        frames(2);
    }
    platform::Point cell_point(int seat, int cell) {
        const auto& p = B_d::field_card_place_A[std::size_t(seat)][std::size_t(cell)];
        return {double(p.x), double(p.y)};
    }
    void end_turn() {
        tap(435, 360);
        frames(5);
    }
    // What the result panel's text field shows.
    static std::string panel_text(const platform::DisplayObject& o) {
        if (auto t = dynamic_cast<const platform::TextField*>(&o)) return t->text();
        if (auto c = dynamic_cast<const platform::Container*>(&o))
            for (const auto& child : c->children())
                if (auto text = panel_text(*child); !text.empty()) return text;
        return {};
    }
    // A button of the battle's bar, menu or result panel (the menu layer and the option window share its names).
    void menu(const std::string& name) {
        auto b = scene()->s_button<platform::DisplayObject>(name);
        ASSERT_TRUE(b) << name;
        tap_object(*b);
        frames(25);
    }
    // The result panel once it stands, which always says what the battle gave.
    void look_at_result(const std::string& state) {
        ASSERT_TRUE(run_until(
            [&] {
                auto panel = scene()->result_panel();
                return panel && panel->parent() && panel->scale_y() >= 1;
            },
            1000));
        frames(60);
        look(state);
        EXPECT_FALSE(panel_text(*scene()->result_panel()).empty()) << state;
    }
    void look_once(const std::string& state) {
        if (seen_.insert(state).second) look(state);
    }

    std::shared_ptr<platform::Channel> to_child_, to_main_;
    std::unique_ptr<platform::Worker> worker_;
    std::set<std::string> seen_;
};

TEST_P(CpuBattle, FromTheMulliganToTheResult) {
    ASSERT_TRUE(enter());
    ASSERT_TRUE(start_cpu_battle());
    ASSERT_TRUE(run_until([] { return B_d::marigan_rest() > 0 && !S_d::exe(); }, 2000));
    frames(60);
    look("battle_mulligan");
    const auto first = centre(*own_hand()[0]);
    carry(first, {first.x, 480});
    look("battle_mulligan_card_held");
    carry({first.x, 480}, first, 6);
    release(first);
    frames(30);
    look("battle_used_pile_empty");
    scene()->marigan_decide();

    // Turns until every state of the board has been seen (or the battle is over).
    const std::set<std::string> wanted = {"battle_opponent_turn", "battle_own_turn",       "battle_cell_choice",
                                          "battle_cell_chosen",   "battle_card_zoom",      "battle_card_zoom_released",
                                          "battle_spell_target",  "battle_monster_action", "battle_effect_target",
                                          "battle_used_pile"};
    for (int turn = 0; turn < 16 && !B_d::end(); ++turn) {
        // The opponent's turn, looked at once its first record runs.
        if (run_until([] { return B_d::turn_owner() != B_d::player() && B_d::now_phase() >= 2; }, 400)) {
            frames(40);
            if (!B_d::end() && B_d::turn_owner() != B_d::player()) look_once("battle_opponent_turn");
        }
        if (!run_until([&] { return local_idle() || B_d::end(); }, 20000) || B_d::end()) break;
        frames(60);
        if (!seen_.count("battle_own_turn")) {
            look_once("battle_own_turn");
            // The option menu and its sound window, open over the own turn.
            menu("option");
            look("battle_option_menu");
            menu("sound");
            look("battle_sound_window");
            menu("close_sound");
        }
        if (!B_d::used_A.empty()) look_once("battle_used_pile");

        // A card held still opens its enlargement, which stays after the release.
        if (!seen_.count("battle_card_zoom")) {
            const auto c = centre(*own_hand()[0]);
            app_->pointer_down(c.x, c.y);
            seconds(0.7);
            look_once("battle_card_zoom");
            app_->pointer_up(c.x, c.y);
            frames(30);
            look_once("battle_card_zoom_released");
            tap(86, 121);
            frames(30);
        }
        // A monster of this seat picked for its action.
        for (int cell = 0; cell < 3 && !seen_.count("battle_monster_action"); ++cell) {
            auto piece = std::dynamic_pointer_cast<battle::Monster_sprite>(B_d::piece_at(B_d::player(), cell));
            if (!piece || piece->turn_count == 0) continue;
            const auto from = cell_point(B_d::player(), cell);
            carry(from, {from.x, from.y - 60}, 4);
            look_once("battle_monster_action");
            carry({from.x, from.y - 60}, from, 4);
            release(from);
            frames(30);
        }
        // A spell aimed at the board.
        if (auto spell = playable(false); spell && !seen_.count("battle_spell_target")) {
            const auto from = centre(*spell);
            carry(from, {240, 360});
            look_once("battle_spell_target");
            carry({240, 360}, from, 6);
            release(from);
            frames(40);
        }
        // A monster summoned: held over the board, then over a free cell.
        if (auto monster = playable(true); monster && free_cell() >= 0 && local_idle()) {
            const bool archer = monster->card_number == 113;
            const auto from = centre(*monster);
            const auto cell = cell_point(B_d::player(), free_cell());
            carry(from, {240, 560});
            look_once("battle_cell_choice");
            carry({240, 560}, cell, 6);
            look_once("battle_cell_chosen");
            release(cell);
            // A Shout that aims: the effect's target is asked.
            if (archer && run_until([] { return B_d::effect_exe(); }, 300)) {
                frames(40);
                look_once("battle_effect_target");
            }
            run_until([&] { return local_idle() || B_d::effect_exe() || B_d::end(); }, 3000);
        }
        bool all = true;
        for (const auto& w : wanted) all = all && seen_.count(w);
        if (all || B_d::end()) break;
        if (B_d::effect_exe()) break;
        end_turn();
    }

    // A surrender ends it, unless the turns did: the result of a loss, or of the battle as it went.
    if (B_d::effect_exe()) {
        const auto target = cell_point(1 - B_d::player(), 1);
        tap(target.x, target.y);
        run_until([&] { return local_idle() || B_d::end(); }, 3000);
    }
    const bool played_out = B_d::end();
    if (!played_out) {
        menu("option");
        menu("surrender");
    }
    look_at_result(played_out ? "battle_result_played_out" : "battle_result_surrendered");
    for (const auto& w : wanted) EXPECT_TRUE(seen_.count(w)) << "not reached: " << w;
}

TEST_P(CpuBattle, TheResultsOfAWinAndADrawAndThePuzzle) {
    ASSERT_TRUE(enter());
    // The CPU's loss, the own loss (no reward: the panel still says so) and a draw.
    for (const auto& [state, loser] :
         {std::pair{"battle_result_win", 1}, {"battle_result_loss", 0}, {"battle_result_draw", -1}}) {
        ASSERT_TRUE(start_cpu_battle());
        ASSERT_TRUE(run_until([] { return B_d::marigan_rest() > 0 && !S_d::exe(); }, 2000));
        scene()->marigan_decide();
        ASSERT_TRUE(run_until([&] { return local_idle(); }, 20000));
        scene()->ability->finish(loser == 1 ? 1 - B_d::player() : loser == 0 ? B_d::player() : -1);
        look_at_result(state);
        menu("close_game");
        ASSERT_TRUE(run_until([&] { return !scene() && !S_d::exe(); }, 1000));
        frames(30);
    }
    look("setup_after_battle");
    press("tumemasu");
    ASSERT_TRUE(run_until([&] { return scene() != nullptr; }, 200));
    // A puzzle has no mulligan: its log starts with the board.
    ASSERT_TRUE(run_until([&] { return !S_d::exe() && B_d::turn_owner() == B_d::player(); }, 3000));
    frames(120);
    look("puzzle_board");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, CpuBattle, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "english" : "japanese"; });

}  // namespace
