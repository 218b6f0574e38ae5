// The shop alone in a real window, as the menu hub would show it, for a test that buys a gold pack
// with real mouse input. A fresh save with 300 gold and no cards is made in --save-dir; the
// catalogue is sorted as the menu hub sorts it. The
// program prints, one line at each stage, where the test must press next:
//   READY <x> <y>            the gold pack button
//   CONFIRM <x> <y>          the confirmation's OK, once the window is in
//   PACK <x0> <y0> ... <x8> <y8> <ok_x> <ok_y>   the nine cards' places and the reveal's OK, once it is in
//   UNCOVERED <n>            when every card is face up (n = 9)
//   DONE <cards before> <cards after> <gold after>   when the reveal is closed
//   DECK <before> <after>    the collection's count of kinds that the deck editor shows, built as the
//                            hub's deck tab builds it before the shop opens and after it closes; exit 0
// Anything else (the time limit, a step out of order) exits 1 with the reason on stderr. The
// window is 480x800, so design coordinates are window pixels.
//
//   shop_window --save-dir DIR [--asset-dir DIR] [--limit SECONDS]
#include "tests/window/program/window_world.hpp"

#include "app/S_d.hpp"
#include "app/save_store.hpp"
#include "collection/Decking.hpp"
#include "collection/Shopping.hpp"
#include "collection/card_sort.hpp"
#include "kit/display_loop.hpp"
#include "platform/application.hpp"
#include "platform/rewarded_video.hpp"
#include "platform/store_billing.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <string>

namespace {

using app::S_d;

int card_total() {
    const auto cards = S_d::load_data("card");
    int n = 0;
    if (cards && cards->is_array())
        for (const auto& c : *cards) n += c.is_number() ? c.get<int>() : 0;
    return n;
}

platform::Point centre(const platform::DisplayObject& o) {
    const platform::Rect r = o.bounds_in(nullptr);
    return {r.x + r.width / 2, r.y + r.height / 2};
}

enum class Step { ready, confirm, reveal, uncover, close };

class Watcher {
public:
    Watcher(platform::Application& app, collection::Shopping& shop, double limit)
        : app_(app),
          shop_(shop),
          deadline_(std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                           std::chrono::duration<double>(limit))) {}

    void frame() {
        if (std::chrono::steady_clock::now() > deadline_)
            return fail("time limit reached at step " + std::to_string(int(step_)));
        switch (step_) {
            case Step::ready: {
                if (S_d::exe()) return;
                before_ = card_total();
                const auto p = centre(*shop_.s_buy_button("pack_with_gold"));
                say("READY " + xy(p));
                step_ = Step::confirm;
                return;
            }
            case Step::confirm: {
                auto window = shop_.s_window("confirm");
                if (S_d::exe() || !window->parent() || window->scale_x() < 1) return;
                say("CONFIRM " + xy(centre(*shop_.s_button<platform::DisplayObject>("confirm_ok"))));
                step_ = Step::reveal;
                return;
            }
            case Step::reveal: {
                if (S_d::exe() || shop_.card_A.size() != 9) return;
                std::string line = "PACK";
                for (const auto& card : shop_.card_A) line += " " + xy({card->shop_x(), card->shop_y()});
                line += " " + xy(centre(*shop_.s_button<platform::DisplayObject>("card_ryokai")));
                say(line);
                step_ = Step::uncover;
                return;
            }
            case Step::uncover: {
                int up = 0;
                for (const auto& card : shop_.card_A) up += card->revealed();
                if (up < 9) return;
                say("UNCOVERED " + std::to_string(up));
                step_ = Step::close;
                return;
            }
            case Step::close:
                if (S_d::exe() || !shop_.card_A.empty()) return;
                say("DONE " + std::to_string(before_) + " " + std::to_string(card_total()) + " " +
                    std::to_string(S_d::load_data("money").value_or(0).get<int>()));
                say("DECK " + std::to_string(deck_before_) + " " + std::to_string(deck_count()));
                done_ = true;
                app_.quit(0);
                return;
        }
    }
    bool done() const { return done_; }
    void set_deck_before(int n) { deck_before_ = n; }

    // The count of owned kinds in the deck editor, as a tap on the deck tab would show it.
    static int deck_count() {
        auto deck = std::make_shared<collection::Decking>();
        const int n = deck->card_type_text->number();
        deck->dispose();
        return n;
    }

private:
    static std::string xy(platform::Point p) {
        return std::to_string(std::lround(p.x)) + " " + std::to_string(std::lround(p.y));
    }
    static void say(const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
    void fail(const std::string& why) { window_test::fail_program(app_, "shop_window", why); }

    platform::Application& app_;
    collection::Shopping& shop_;
    std::chrono::steady_clock::time_point deadline_;
    Step step_ = Step::ready;
    int before_ = 0;
    int deck_before_ = 0;
    bool done_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    window_test::WindowOptions options;
    if (!window_test::parse_window_options(argc, argv, options, true)) {
        std::fprintf(stderr, "usage: shop_window --save-dir DIR [--asset-dir DIR] [--limit SECONDS]\n");
        return 2;
    }
    platform::AppConfig config;
    config.title = "shop_window";
    platform::Application app(config);
    if (!window_test::open_window(app, window_test::asset_dir_for(options.asset_dir, argv[0]), "shop_window")) return 1;
    kit::bind_display_loop(&app);

    // A fresh player with 300 gold.
    app::save_store::set_data_dir(options.save_dir);
    S_d::set_save_place("0");
    app::Registration r;
    r.id = "W1ND0W";
    r.player_name = "Window";
    r.starter.assign(S_d::card_data().size(), 0);
    r.english = true;
    app::save_store::write_first_save(app::first_save_values(r));
    nlohmann::json archive = *S_d::load_data("archive");
    archive[4] = 1;  // the deck editor's first-visit pages have been read
    S_d::save_data({{"money", 300}, {"archive", archive}});
    collection::card_sort();
    S_d::set_store_billing(
        std::make_shared<platform::StandinStore>(platform::StoreStandinMode::sandbox, app.main_queue()));
    S_d::set_rewarded_video(
        std::make_shared<platform::StandinVideo>(platform::VideoStandinMode::none, app.main_queue()));

    const int deck_before = Watcher::deck_count();
    auto shop = std::make_shared<collection::Shopping>();
    app.stage().add_child(shop);
    Watcher watcher(app, *shop, options.limit_seconds);
    watcher.set_deck_before(deck_before);
    app.clock().add_frame_handler([&watcher]() { watcher.frame(); });
    const int rc = app.run();

    shop->remove_from_parent(true);
    shop.reset();
    S_d::set_kakin(nullptr);
    S_d::set_store_billing(nullptr);
    S_d::set_rewarded_video(nullptr);
    kit::bind_display_loop(nullptr);
    app::save_store::close();
    window_test::close_world();
    return watcher.done() ? rc : 1;
}
