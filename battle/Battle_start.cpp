// The opening of a battle: the cover and versus card, the start music, and the entry into the
// mulligan, the replay's mulligan or the puzzle's board.
#include "battle/Battle.hpp"

#include "app/Google_analytics.hpp"
#include "app/S_d.hpp"
#include "app/SoundManagerS.hpp"
#include "battle/Gem_sprite.hpp"
#include "battle/Player_sprite.hpp"
#include "battle/board.hpp"
#include "battle/motion.hpp"
#include "platform/image.hpp"

namespace battle {

using app::S_d;

void Battle::load_ready_2() {
    const bool online = !S_d::ai() && !S_d::replay();
    if (online)
        network_message(true);
    else
        game_start();
}

void Battle::game_start() {
    if (auto analytics = S_d::analytics(); analytics && analytics->tracker()) {
        if (S_d::replay())
            analytics->screen("Replay");
        else if (S_d::ai())
            analytics->screen(S_d::tumemasu() ? "Dodozizoz" : S_d::cpu_string());
        else
            analytics->screen(S_d::connect_type());
    }
    if (auto sound = S_d::sound_managers()) {
        sound->try_play("battle", 1, 100);
        if (sound->soundIsPlaying("menu")) sound->stopSound("menu");
    }
    auto top = board::layer("taizi");
    if (S_d::tumemasu()) {
        tween(black_screen_, 1)->fade_to(0);
        wait(1, [this] { game_start_2(); });
        return;
    }
    // The versus card shows over the loading cover, which lifts once the card has gone.
    taizi_->set_alpha(0);
    top->add_child(black_screen_);
    top->add_child(taizi_);
    tween(taizi_, 0.5)->fade_to(1);
    tween(taizi_, 0.5)->fade_to(0).delay(2);
    tween(black_screen_, 1)->fade_to(0).delay(3);
    wait(4, [this] { game_start_2(); });
}

void Battle::game_start_2() {
    // A battle decided before its opening ended opens nothing, and its cover is the result's dim by then.
    if (B_d::end()) return;
    black_screen_->remove_from_parent();
    taizi_->remove_from_parent();
    if (S_d::tumemasu()) {
        const int local = B_d::player();
        attach_turn_end_handler();
        attach_deck_handler();
        attach_action_handler(B_d::gem_A[std::size_t(local)]);
        auto hero = B_d::piece_at(local, k_hero_place);
        attach_action_handler(hero);
        if (hero)
            for (int skill : puzzle_.skills) hero->enchant_skill.push_back({skill, 100});
        for (std::size_t i = 0; i < puzzle_.board.size(); ++i)
            if (puzzle_.board[i] != -1) ability->queue_summon(puzzle_.board[i], int(i / 3), int(i % 3));
        B_d::set_next_function([this] { turn_start(); });
        B_d::mut_stock().push_front(
            WorkRecord{step::puzzle_board, 0, false, make_args({0, 0, 0, std::int32_t(puzzle_.hand.size())}), 0});
        ability->next_play();
        return;
    }
    if (!S_d::replay()) {
        marigan_draw_card();
        marigan_frame_start();
        if (!S_d::tutorial()) attach_marigan_decide_handler();
        return;
    }
    B_d::message_change(prompt::replay_first);
    marigan_draw_card_replay();
    attach_turn_end_handler();
}

}  // namespace battle
