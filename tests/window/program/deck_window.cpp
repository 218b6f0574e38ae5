// The deck editor in a real window, for a test that plays it with real mouse and keyboard input. A small
// stand-in for the menu hub shows the editor behind a deck tab beside a battle tab (a tap on the battle
// tab disposes the editor, a tap on the deck tab builds a new one), on a save of its own: two copies of
// every card owned and slot 1, the slot for battle, empty.
//
// It prints READY once the editor stands, then answers one command a line on its standard input:
//   where <name>  ->  AT <name> <x> <y>   (window pixels; NONE when there is no such thing now)
//                     names: a control's name, book<i> / deck<i> (tiles), addable (the first collection
//                     tile that takes a tap), pane_down (a free point of the collection pane), tab_deck,
//                     tab_battle
//   state         ->  STATE <key> <value> ... (the working copy, the open window, the enlarged card, the
//                     lock, the save)
//   quit          ->  exits 0
// The window is 480x800, the design screen's size, so design coordinates are window pixels.
//
//   deck_window --save-dir DIR [--asset-dir DIR] [--limit SECONDS] [--lang en|ja]
#include "tests/window/program/window_world.hpp"

#include "app/S_d.hpp"
#include "app/save_store.hpp"
#include "collection/Decking.hpp"
#include "collection/card_sort.hpp"
#include "collection/deck_store.hpp"
#include "kit/Menu_button.hpp"
#include "kit/pictures.hpp"
#include "platform/application.hpp"
#include "platform/touch.hpp"

#include <poll.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

namespace {

using app::S_d;
using collection::Decking;

void write_save(const std::string& dir, bool english) {
    app::save_store::set_data_dir(dir);
    const std::size_t n = S_d::card_data().size();
    std::vector<int> starter(n, 0);
    for (int c : {73, 250, 195, 249, 59, 226, 123, 5, 7, 9, 340, 100}) starter[std::size_t(c)] = 2;
    starter[29] = 1;
    app::save_store::write_first_save(
        app::first_save_values({.id = "Q2w3E4", .player_name = "Window", .starter = starter, .english = english}));
    nlohmann::json archive = *S_d::load_data("archive");
    archive[4] = 1;
    S_d::save_data({{"card", std::vector<int>(n, 2)}, {"archive", archive}, {"deck_number", 1}, {"show_all", false}});
}

platform::Point centre(const platform::DisplayObject& o) {
    const platform::Rect r = o.bounds_in(nullptr);
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// The menu hub as far as the deck tab needs one: two tabs, one shown scene.
class Host {
public:
    explicit Host(platform::Application& app) : app_(app) {
        root_ = std::make_shared<platform::Container>();
        app.stage().add_child(root_);
        auto bar = std::make_shared<platform::MeshBatch>();
        for (int i = 0; i < 5; ++i) {
            auto piece = kit::picture("asset_manager_1", "menu_bar");
            kit::setting(*piece, i * (piece->width() * 0.8 - 0.5), 0, 0.8, 0.8);
            bar->add(*piece);
        }
        bar->set_y(695);
        app.stage().add_child(bar);
        for (auto [name, x] : {std::pair{"battle", 90.0}, {"deck_make", 190.0}}) {
            auto tab = std::make_shared<kit::Menu_button>(name);
            kit::setting(*tab, x, 750, 0.8, 0.8);
            tab->add_touch_listener([this, t = tab.get()](platform::TouchEvent& e) { tab_touch(e, *t); });
            app.stage().add_child(tab);
            (std::string(name) == "battle" ? battle_tab_ : deck_tab_) = tab;
        }
        show_deck(true);
    }

    std::shared_ptr<Decking> deck() const { return deck_; }
    std::shared_ptr<kit::Menu_button> tab(bool deck) const { return deck ? deck_tab_ : battle_tab_; }

private:
    void tab_touch(platform::TouchEvent& e, kit::Menu_button& tab) {
        if (S_d::exe()) return;
        if (e.phase == platform::TouchPhase::began) start_ = e.global;
        if (e.phase != platform::TouchPhase::ended) return;
        const double dx = e.global.x - start_.x, dy = e.global.y - start_.y;
        if (dx * dx + dy * dy > 200) return;
        const bool deck = tab.tab() == "deck_make";
        if (deck == bool(deck_)) return;
        show_deck(deck);
    }

    void show_deck(bool on) {
        if (deck_) {
            deck_->remove_from_parent();
            deck_->dispose();
            deck_.reset();
        }
        if (on) {
            deck_ = std::make_shared<Decking>();
            root_->add_child(deck_);
        }
        deck_tab_->change(on);
        battle_tab_->change(!on);
    }

    platform::Application& app_;
    std::shared_ptr<platform::Container> root_;
    std::shared_ptr<Decking> deck_;
    std::shared_ptr<kit::Menu_button> deck_tab_, battle_tab_;
    platform::Point start_;
};

std::string where(const Host& host, const std::string& name) {
    auto found = [&](platform::DisplayObject* o) {
        if (!o || !o->is_on_stage()) return std::string("AT ") + name + " NONE";
        const platform::Point p = centre(*o);
        return "AT " + name + " " + std::to_string(int(p.x)) + " " + std::to_string(int(p.y));
    };
    if (name == "tab_deck" || name == "tab_battle") return found(host.tab(name == "tab_deck").get());
    auto deck = host.deck();
    if (!deck) return found(nullptr);
    if (name == "pane_down") {
        // Between two tiles of the collection's first row.
        const double y = deck->down_sprite->y() + 35 + 1 + 66;
        return "AT pane_down 245 " + std::to_string(int(y));
    }
    if (name == "addable") {
        const int per_page = deck->collection_page_size();
        for (int t = 0; t < per_page; ++t) {
            const auto& tile = deck->book_A[std::size_t(t)];
            if (tile->card_number != collection::no_card && !tile->cant_add) return found(tile.get());
        }
        return found(nullptr);
    }
    for (const char* pane : {"book", "deck"}) {
        if (name.rfind(pane, 0) == 0 && name.size() > 4 && std::isdigit(static_cast<unsigned char>(name[4]))) {
            const int i = std::atoi(name.c_str() + 4);
            const auto& tiles = std::string(pane) == "book" ? deck->book_A : deck->card_A;
            return found(i >= 0 && i < 16 ? tiles[std::size_t(i)].get() : nullptr);
        }
    }
    if (auto b = deck->s_button<platform::DisplayObject>(name)) return found(b.get());
    if (auto i = deck->s_image<platform::DisplayObject>(name)) return found(i.get());
    if (name == "name_input") return found(deck->name_input.get());
    return found(nullptr);
}

std::string state(const Host& host) {
    std::ostringstream out;
    out << "STATE";
    auto deck = host.deck();
    out << " deck_tab " << (deck ? 1 : 0) << " exe " << (S_d::exe() ? 1 : 0);
    if (deck) {
        out << " maisu " << deck->model.deck_maisu << " gem " << deck->model.now_gem << " window " << deck->gamen_state
            << " slot " << deck->model.now_deck << " down_page " << deck->down_A[0] << " samune "
            << (deck->samune_flag ? 1 : 0);
        if (deck->name_input) out << " input [" << deck->name_input->text() << "]";
    }
    const auto decks = collection::saved_decks();
    const int slot = collection::saved_deck_number();
    out << " deck_number " << slot << " saved_total " << collection::deck_total(decks[std::size_t(slot)].counts)
        << " saved_gem " << decks[std::size_t(slot)].jewel << " saved_name [" << decks[std::size_t(slot)].name << "]";
    return out.str();
}

// Commands arrive on standard input between frames; a line is answered on the frame it completes.
class Commands {
public:
    bool poll_line(std::string& line) {
        pollfd p{0, POLLIN, 0};
        while (::poll(&p, 1, 0) > 0 && (p.revents & (POLLIN | POLLHUP))) {
            char c;
            if (::read(0, &c, 1) != 1) {
                closed_ = true;
                break;
            }
            if (c == '\n') {
                line = pending_;
                pending_.clear();
                return true;
            }
            pending_ += c;
        }
        return false;
    }
    bool closed() const { return closed_; }

private:
    std::string pending_;
    bool closed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    window_test::WindowOptions options;
    options.limit_seconds = 80;
    if (!window_test::parse_window_options(argc, argv, options, true)) {
        std::fprintf(stderr, "usage: deck_window --save-dir DIR [--asset-dir DIR] [--limit SECONDS] [--lang en|ja]\n");
        return 2;
    }
    platform::AppConfig cfg;
    cfg.title = "deck_window";
    platform::Application app(cfg);
    if (!window_test::open_window(app, window_test::asset_dir_for(options.asset_dir, argv[0]), "deck_window",
                                  options.english))
        return 1;
    collection::card_sort();
    write_save(options.save_dir, options.english);

    int code = 0;
    {
        Host host(app);
        Commands commands;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(options.limit_seconds);
        bool ready = false;
        app.clock().add_frame_handler([&] {
            S_d::set_sound_stock("");  // nothing plays: no sound here
            if (std::chrono::steady_clock::now() > deadline) {
                std::fprintf(stderr, "deck_window: time limit reached\n");
                code = 1;
                app.quit(1);
                return;
            }
            if (!ready && app.frame_count() > 10) {
                std::printf("READY\n");
                std::fflush(stdout);
                ready = true;
            }
            std::string line;
            while (commands.poll_line(line)) {
                std::string reply;
                if (line.rfind("where ", 0) == 0) {
                    reply = where(host, line.substr(6));
                } else if (line == "state") {
                    reply = state(host);
                } else if (line == "quit") {
                    app.quit(0);
                    return;
                } else {
                    reply = "UNKNOWN " + line;
                }
                std::printf("%s\n", reply.c_str());
                std::fflush(stdout);
            }
            if (commands.closed()) app.quit(0);
        });
        const int ran = app.run();
        if (code == 0) code = ran;
    }
    for (const auto& line : S_d::for_trace()) std::fprintf(stderr, "trace: %s\n", line.c_str());
    app.stage().remove_children(true);
    window_test::close_world();
    return code;
}
