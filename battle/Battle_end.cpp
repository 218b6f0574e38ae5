// The battle's end: the settlement of results and rewards, the upload of an online battle, and the
// result screen (the dim, the banner, the panel with the lines and its OK button). A replay only
// hands back to the menu hub.
#include "battle/Battle.hpp"

#include "app/S_d.hpp"
#include "battle/Field_sprite.hpp"
#include "battle/battle_upload.hpp"
#include "battle/board.hpp"
#include "battle/board_image.hpp"
#include "battle/flow_helpers.hpp"
#include "battle/motion.hpp"
#include "kit/New_button.hpp"
#include "kit/New_window.hpp"
#include "kit/juggler.hpp"
#include "kit/particle_descriptions.hpp"
#include "kit/pictures.hpp"
#include "kit/text_helpers.hpp"
#include "platform/particles.hpp"

#include <ctime>
#include <numbers>

namespace battle {

using app::S_d;

namespace {

constexpr double k_panel_y = 600;

std::tm local_now() {
    const std::time_t t = std::time(nullptr);
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

// A failed upload leaves the replay entry pointing at a record the server never got: the entry
// says so, so that nobody takes it for one that can be fetched.
void mark_replay_local(const std::string& id) {
    auto list = S_d::load_data("replay");
    if (!list || !list->is_array()) return;
    bool changed = false;
    for (auto& entry : *list)
        if (entry.is_array() && entry.size() >= 5 && entry[1] == id && entry.size() == 5) {
            entry.push_back("local");
            changed = true;
        }
    if (changed) S_d::save_data({{"replay", *list}});
}

}  // namespace

void Battle::make_result_pieces() {
    end_panel_ = std::make_shared<kit::New_Sprite>();
    end_panel_->set_name("end");
    auto window = std::make_shared<kit::New_window>(900, 550, std::string(k_board_atlas));
    window->set_name("end");
    window->set_scale(0.62);
    window->set_position(0, 0);
    end_panel_->add_child(window);
    const auto font = S_d::english() ? "apple_font" : "yasashisa";
    // Light type: the window frame of the battle atlas is dark.
    end_text_ = std::make_shared<kit::New_textfield>(
        kit::New_textformat(font, 15, S_d::english() ? 0 : 3, platform::HAlign::left, 0xFFF4DC), "", true, 350, 150);
    end_text_->set_name("end_text");
    end_text_->set_position(-175, -118);
    end_text_->set_touchable(false);
    end_panel_->add_child(end_text_);
    auto ok = std::make_shared<kit::New_button>("w_ryokai", std::string(k_board_atlas));
    ok->set_name("close_game");
    ok->set_position(0, 78);
    ok->set_scale(0.9);
    listen_menu_button(ok);
    end_panel_->add_child(ok);
    end_panel_->set_position(240, k_panel_y);
    window_A.push_back(end_panel_);
}

void Battle::game_end(int losing_seat) {
    if (game_ended_) {
        flow::trace("game_end called again after the battle's end");
        return;
    }
    game_ended_ = true;
    stop_cpu_host();
    if (S_d::replay()) {
        // Leaving a replay: who lost was decided on the board, if anything was.
        title.battle_end();
        return;
    }
    losing_seat_ = losing_seat;
    const results::Outcome outcome{losing_seat, B_d::player()};
    settlement_ = {};
    if (flow::online()) {
        title.close_connection();
        S_d::set_room_id("");
        S_d::set_battle_mode(-2);
        // The log is taken now: later records from the peer never ran and stay out of it.
        const Log log = upload::ran_log();
        results::settle_online(outcome, local_now(), settlement_);
        if (outcome.uploads())
            upload_battle(log, outcome.winner());
        else
            post_own_rating();
    }

    // The dim over the board and the bar; only the result panel takes touches above it.
    if (auto menu = board::layer("option"); menu && black_screen_) {
        stop_tweens(black_screen_.get());
        black_screen_->set_alpha(0);
        menu->add_child(black_screen_);
        menu->set_touchable(true);
        tween(black_screen_, 0.5)->fade_to(0.9).delay(1);
    }
    close_samune();
    for (const auto& window : {option_window_, sound_window_})
        if (window) window->remove_from_parent();
    if (black_back_) black_back_->remove_from_parent();
    gamen_state = -1;

    results::settle_rewards(outcome, settlement_);
    show_results(outcome);
}

void Battle::upload_battle(const Log& log, int winner) {
    const std::string id = settlement_.replay_id;
    battle_post_ = upload::battle_fields(settlement_, log, winner);
    upload::post("battle.php", *battle_post_, [id](bool ok) {
        if (!ok) mark_replay_local(id);
    });
    if (S_d::connect_type() != "rate") return;
    if (auto fields = upload::ranking_fields(settlement_, B_d::general_random()))
        upload::post("set_ranking.php", std::move(*fields), nullptr);
}

// The ranking board learns the rating this side keeps even when this side does not upload: a battle that
// both sides lose (the room service went away under both) has no uploader, and the board would keep the
// ratings from before it while both hubs show the stakes paid. The winner's post, when there is one,
// names the same rating for this seat.
void Battle::post_own_rating() {
    if (S_d::connect_type() != "rate") return;
    if (auto fields = upload::ranking_fields(settlement_, B_d::general_random(), B_d::player()))
        upload::post("set_ranking.php", std::move(*fields), nullptr);
}

void Battle::show_results(const results::Outcome& outcome) {
    auto top = board::layer("taizi");
    if (!top) return;
    if (end_text_) end_text_->set_text(results::shown_text(settlement_, outcome));
    if (end_panel_) {
        end_panel_->set_scale_y(0);
        top->add_child(end_panel_);
        tween(end_panel_, 0.5)
            ->animate("scaleY", 1)
            .delay(2.5)
            .on_complete([alive = std::weak_ptr<bool>(alive_), this] {
                auto a = alive.lock();
                if (!a || !*a) return;
                // The tutorial's last step speaks over the open panel.
                if (S_d::tutorial()) {
                    ++tutorial_number;
                    tutorial_move(true);
                }
            });
    }

    // The banner in mid-screen.
    auto banner = std::make_shared<kit::New_Sprite>();
    banner->set_name("result_banner");
    banner->set_position(240, 290);
    banner->set_touchable(false);
    top->add_child(banner);
    if (outcome.draw() || outcome.won()) {
        auto picture = board_picture(outcome.draw() ? "draw" : "youwin");
        picture->set_scale_y(0);
        banner->add_child(picture);
        wait(1.6, [picture] { tween(picture, 0.5)->animate("scaleY", 1); });
        if (outcome.won()) wait(1.6, [this, banner] { start_star_burst(*banner); });
        return;
    }
    auto first = board_picture("youlose");
    auto second = board_picture("youlose_1");
    first->set_position(-first->width() / 2 - 10, 0);
    // The second half hangs from its top-left corner and swings down about it.
    second->set_pivot(0, 0);
    second->set_position(0, -second->height() / 2);
    for (const auto& piece : {first, second}) {
        piece->set_alpha(0);
        banner->add_child(piece);
    }
    wait(1.6, [first, second] {
        tween(first, 0.5)->fade_to(1);
        tween(second, 0.5)->fade_to(1);
        tween(second, 0.5, "easeOutBounce")->animate("rotation", std::numbers::pi / 3).delay(2.3);
    });
}

void Battle::start_star_burst(kit::New_Sprite& banner) {
    std::string error;
    auto config = platform::parse_particle_config(kit::particle_description("P_star").value_or(""), &error);
    if (!config) {
        flow::trace("P_star: " + error);
        return;
    }
    stars_ = platform::ParticleSystem::make(*config, kit::texture_of(k_board_atlas, "star"), 11);
    stars_->set_position(0, 70);
    stars_->set_touchable(false);
    banner.add_child(stars_);
    kit::juggler().add(stars_);
    stars_->start(100);
}

}  // namespace battle
