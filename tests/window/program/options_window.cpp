// The whole game in a real window, for a test that drives its options screen with real mouse clicks and
// typing against a stand-in game server. The program seeds the server (two players, their ratings and a
// stored battle of them) and writes the player's save (a present, that battle in the replay list, the
// hub's guides read), then starts the game itself and asks for one action at a time on its standard output,
// checking what each did in the game's state before it asks for the next:
//   CLICK <x> <y>      a click at that point of the window (design coordinates are window pixels)
//   TYPE <text>        typing into the focused field
//   KEY <name> <n>     the key of that X name pressed n times
//   SAW <what>         what an action led to, for the test to check
//   DONE               all went as it should: exit 0
// A check that fails, or the time limit, exits 1 with the reason and the last trace lines on stderr;
// a replay that starts but does not reach its end exits 3.
//
//   options_window --limit SECONDS <the game's options, --server URL and --data-dir DIR among them>
#include "app/S_d.hpp"
#include "app/base645.hpp"
#include "app/embedded_files.hpp"
#include "app/save_store.hpp"
#include "app/tables.hpp"
#include "battle/B_d.hpp"
#include "battle/Battle.hpp"
#include "options/Optioning.hpp"
#include "platform/application.hpp"
#include "platform/random_source.hpp"
#include "shell/Title.hpp"
#include "shell/Top.hpp"
#include "shell/game_main.hpp"
#include "shell/save_setup.hpp"
#include "shell/server_keys.hpp"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using app::S_d;
using battle::B_d;
using nlohmann::json;

constexpr const char* k_own_id = "Qa3kT9";
constexpr const char* k_other_id = "m2Pd7b";
constexpr const char* k_replay_id = "f2dEe";

struct Options {
    std::string server;
    std::string data_dir;
    double limit_seconds = 90;
    // What is left for the game.
    std::vector<char*> game_args;
};

// --limit is the program's own; the game's --server and --data-dir are read here as well.
bool parse(int argc, char** argv, Options& o) {
    o.game_args.push_back(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--limit" && i + 1 < argc) {
            o.limit_seconds = std::atof(argv[++i]);
            continue;
        }
        if (a == "--server" && i + 1 < argc) o.server = argv[i + 1];
        if (a == "--data-dir" && i + 1 < argc) o.data_dir = argv[i + 1];
        o.game_args.push_back(argv[i]);
    }
    return !o.server.empty() && !o.data_dir.empty() && o.limit_seconds > 0;
}

void fail(const std::string& why, int code = 1) {
    std::fprintf(stderr, "options_window: %s\n", why.c_str());
    for (const auto& line : S_d::for_trace()) std::fprintf(stderr, "  trace: %s\n", line.c_str());
    std::fflush(stderr);
    std::exit(code);
}

// ---------------------------------------------------------------- the server's side of the story

std::string scramble(const std::string& text) {
    static platform::SeededRandomSource random(5);
    return app::Base645::encrypts(text, shell::scrambler_key(), shell::scrambler_marker(), random);
}

// This account's device token, once the server has handed it out.
std::string& own_token() {
    static std::string token;
    return token;
}

void seed_server(const std::string& url) {
    httplib::Client client(url.substr(0, url.find('/', url.find("://") + 3)));
    client.set_read_timeout(20, 0);
    const auto post = [&](const std::string& path, platform::FormFields fields) {
        const auto res =
            client.Post(("/" + path).c_str(), platform::encode_form(fields), "application/x-www-form-urlencoded");
        if (!res || res->status != 200) fail("the server refused " + path);
        return res->body;
    };
    // Each account's device token, as its registration handed it out: the other player's device posts the
    // ranking and the battle, and this one keeps its own in the save.
    std::map<std::string, std::string> tokens;
    for (const char* id : {k_own_id, k_other_id})
        tokens[id] = platform::parse_urlencoded(
            post("login.php", {{"all", scramble(std::string(id) + " 0 -5 -5 pass1234 1")}}))["token"];
    own_token() = tokens[k_own_id];
    post("set_ranking.php", {{"name_1", "007"},
                             {"name_2", "Mira"},
                             {"all", scramble(std::string(k_other_id) + " 1540 " + k_own_id + " 1517 1")},
                             {"token", tokens[k_other_id]}});
    // A free battle that the other player gave up at once: the mulligans and the surrender.
    std::string deck = "[";
    for (int i = 0; i < 13; ++i) deck += i < 12 ? "2," : "1]";
    post("battle.php", {{"type", "free"},
                        {"name", k_replay_id},
                        {"phase", "[[],[],[14,0]]"},
                        {"win", "1"},
                        {"seed", "4821"},
                        {"finish_type", "surrender"},
                        {"room", "none"},
                        {"p0_id", k_other_id},
                        {"p0_chara", "3"},
                        {"p0_deck", deck},
                        {"p0_jewel", "2"},
                        {"p0_name", "007"},
                        {"p0_rate", "1540"},
                        {"p1_id", k_own_id},
                        {"p1_chara", "0"},
                        {"p1_deck", deck},
                        {"p1_jewel", "4"},
                        {"p1_name", "Mira"},
                        {"p1_rate", "1517"},
                        {"p0_time", "10"},
                        {"p1_time", "10"},
                        {"p0_device", "desktop"},
                        {"p1_device", "desktop"},
                        {"network_catch", "[]"},
                        {"token", tokens[k_other_id]}});
}

void write_save(const std::string& data_dir) {
    app::save_store::set_data_dir(data_dir);
    S_d::set_save_place("0");
    shell::write_first_save(k_own_id, "Mira", true, own_token());
    // The battle tab's and the editor's guides were read before.
    json archive = S_d::load_data("archive").value_or(json::array());
    for (std::size_t i : {3u, 4u})
        if (i < archive.size()) archive[i] = 1;
    S_d::save_data({{"archive", archive},
                    {"present", json::parse(R"([[1, "Welcome gift", 50]])")},
                    {"apple", 0},
                    {"replay", json::array({json::array({"free", k_replay_id, "勝利", "007", "3/7 9:05"})})}});
    app::save_store::close();
}

// ---------------------------------------------------------------- the script

platform::DisplayObject* find(platform::DisplayObject& root, const std::string& name) {
    if (root.name() == name && root.is_on_stage()) return &root;
    if (auto* c = dynamic_cast<platform::Container*>(&root))
        for (const auto& child : c->children())
            if (auto* hit = find(*child, name)) return hit;
    return nullptr;
}

// The game as the script sees it: the hub's shown scene once the hub stands.
class Game {
public:
    explicit Game(shell::Top& top) : top_(top) {}

    shell::Title* hub() const { return top_.hub().get(); }
    kit::New_Sprite* shown() const {
        auto* h = hub();
        return h && !h->mode_A.empty() ? h->mode_A[0].get() : nullptr;
    }
    options::Optioning* options_scene() const { return dynamic_cast<options::Optioning*>(shown()); }
    battle::Battle* battle_scene() const { return dynamic_cast<battle::Battle*>(shown()); }

private:
    shell::Top& top_;
};

bool traced(const std::string& what) {
    for (const auto& line : S_d::for_trace())
        if (line.find(what) != std::string::npos) return true;
    return false;
}

struct Step {
    // What to ask for once the scene is at rest; empty when the step only waits.
    std::function<std::string()> ask;
    // The step is done (and may print what it saw).
    std::function<bool()> done;
    // When the scene counts as at rest for this step; null: no lock, and the options screen settled.
    std::function<bool()> ready = nullptr;
};

// No request waits and the window has come to rest (the ranking lets go of the lock while it slides).
bool settled(options::Optioning& scene) {
    if (scene.waiting()) return false;
    for (const auto& w : scene.window_layer()->children())
        if (w->x() != 240 || w->alpha() != 1) return false;
    return true;
}

class Script {
public:
    Script(platform::Application& app, const Game& game, double limit_seconds)
        : app_(app),
          game_(game),
          deadline_(std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                           std::chrono::duration<double>(limit_seconds))) {}

    void add(Step step) { steps_.push_back(std::move(step)); }

    void frame() {
        if (step_ >= steps_.size()) return;
        const auto now = std::chrono::steady_clock::now();
        if (now > deadline_) fail("time limit reached at step " + std::to_string(step_ + 1));
        if (replay_deadline_ && now > *replay_deadline_)
            fail("the replay did not reach its end (log cursor " + std::to_string(B_d::now_phase()) + " of " +
                     std::to_string(B_d::phase().size()) + ", automatic play " + (B_d::replay_auto() ? "on" : "off") +
                     ")",
                 3);
        Step& s = steps_[step_];
        if (!step_started_) step_started_ = now;
        if (now - *step_started_ > std::chrono::seconds(30))
            fail("step " + std::to_string(step_ + 1) + " took 30 s (" + (asked_ ? "asked" : "not asked") + ", lock " +
                 (S_d::exe() ? "on" : "off") + ", tab " + (game_.hub() ? game_.hub()->mode : "none") + ", scene " +
                 (game_.shown() ? game_.shown()->name() : "none") + ", battle mode " +
                 std::to_string(S_d::battle_mode()) + ", last touch " + std::to_string(int(S_d::touch_point().x)) +
                 " " + std::to_string(int(S_d::touch_point().y)) + ")");
        if (!asked_) {
            // The scene is at rest, for a few frames running.
            const bool resting =
                s.ready ? s.ready() : !S_d::exe() && (!game_.options_scene() || settled(*game_.options_scene()));
            quiet_ = resting ? quiet_ + 1 : 0;
            if (quiet_ < 10) return;
            if (s.ask) {
                const std::string line = s.ask();
                std::printf("%s\n", line.c_str());
                std::fflush(stdout);
            }
            asked_ = true;
        }
        if (!s.done()) return;
        ++step_;
        step_started_.reset();
        asked_ = false;
        quiet_ = 0;
        if (step_ == steps_.size()) {
            std::printf("DONE\n");
            std::fflush(stdout);
            app_.quit(0);
        }
    }

    // A replay of two records has 25 s to reach its end.
    void replay_running() { replay_deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(25); }

private:
    platform::Application& app_;
    const Game& game_;
    std::chrono::steady_clock::time_point deadline_;
    std::vector<Step> steps_;
    std::size_t step_ = 0;
    bool asked_ = false;
    int quiet_ = 0;
    std::optional<std::chrono::steady_clock::time_point> replay_deadline_;
    std::optional<std::chrono::steady_clock::time_point> step_started_;
};

std::string click_on(platform::DisplayObject* object, const std::string& what) {
    if (!object) fail(what + " is not on the screen");
    const platform::Rect r = object->bounds_in(nullptr);
    return "CLICK " + std::to_string(int(r.x + r.width / 2)) + " " + std::to_string(int(r.y + r.height / 2));
}

void saw(const std::string& what) {
    std::printf("SAW %s\n", what.c_str());
    std::fflush(stdout);
}

void write_script(Script& script, const Game& game, platform::Application& app) {
    const auto scene = [&game]() -> options::Optioning& { return *game.options_scene(); };
    const auto click = [&game](const std::string& name) {
        return [&game, name] { return click_on(find(*game.options_scene(), name), name); };
    };
    const auto in_mode = [&game](const std::string& mode) {
        return [&game, mode] { return game.options_scene() && game.options_scene()->mode == mode && !S_d::exe(); };
    };
    const auto option_tab = [&game] {
        return click_on(game.hub()->menu_button_A.find("menu_option").get(), "the tab");
    };
    // A click at the middle of the object reaches it (no fading cover takes it) and the input is free.
    const auto uncovered = [&app](platform::DisplayObject* object) {
        if (!object || S_d::exe()) return false;
        const platform::Rect r = object->bounds_in(nullptr);
        for (auto* o = app.stage().hit_test({r.x + r.width / 2, r.y + r.height / 2}); o; o = o->parent())
            if (o == object) return true;
        return false;
    };
    // The loading screen fades out over the hub after its start and takes the touches until it has gone.
    const auto tab_uncovered = [&game, uncovered] {
        return uncovered(game.hub()->menu_button_A.find("menu_option").get());
    };
    // The battle's control of that name, once a click can reach it.
    const auto control_ready = [&game, uncovered](const std::string& name) {
        return [&game, uncovered, name] { return game.battle_scene() && uncovered(find(*game.battle_scene(), name)); };
    };
    // 0. The title's tap prompt, then the option tab of the hub.
    script.add({[] { return std::string("CLICK 240 300"); }, [&game] { return game.hub() && traced("hub started"); },
                [] { return traced("login step over"); }});
    script.add({option_tab, in_mode("top"), tab_uncovered});
    // 1. A present is accepted: the crystals grow.
    script.add({click("present"), in_mode("present")});
    // The login may have brought the server's presents and count: the first present adds its own amount.
    static std::int64_t before = 0, amount = 0;
    script.add({[click] {
                    before = S_d::load_data("apple").value_or(0).get<std::int64_t>();
                    const json presents = S_d::load_data("present").value_or(json::array());
                    amount = presents.empty() ? 0 : presents[0][2].get<std::int64_t>();
                    return click("uketoru_0")();
                },
                [scene] {
                    const std::int64_t now = S_d::load_data("apple").value_or(0).get<std::int64_t>();
                    if (S_d::exe() || scene().number_apple->number() != now || now == before) return false;
                    saw(now - before == amount && amount > 0
                            ? "CRYSTALS grew by the present"
                            : "CRYSTALS " + std::to_string(before) + " to " + std::to_string(now) + " for " +
                                  std::to_string(amount));
                    return true;
                }});
    script.add({click("close_present"), in_mode("top")});
    // 2. The glossary is searched by typing.
    script.add({click("yougosyu"), in_mode("yougosyu")});
    script.add({click("search"), [&app, scene] { return app.text_input().focused() == scene().text_input.get(); }});
    script.add({[] { return std::string("TYPE Taunt"); },
                [scene] {
                    const std::string& text = scene().scroll_text->text();
                    if (scene().text_input->text() != "Taunt") return false;
                    saw("GLOSSARY " + std::to_string(std::count(text.begin(), text.end(), '[')) + " " +
                        text.substr(0, text.find('\n')));
                    return true;
                }});
    script.add({[] { return std::string("KEY BackSpace 5"); }, [scene] { return scene().text_input->text().empty(); }});
    script.add({[] { return std::string("TYPE taunt"); }, [scene] { return scene().text_input->text() == "taunt"; }});
    script.add({nullptr, [scene] {
                    const std::string& text = scene().scroll_text->text();
                    saw("GLOSSARY " + std::to_string(std::count(text.begin(), text.end(), '[')) + " " +
                        text.substr(0, text.find('\n')));
                    return true;
                }});
    script.add({click("close_yougosyu"), in_mode("top")});
    // 3. The ranking comes from the server.
    script.add({click("ranking"), [scene] {
                    if (scene().mode != "ranking" || S_d::exe() || !scene().ranking_picture) return false;
                    int crowns = 0;
                    for (const auto& image : scene().image_A)
                        if (image->is_on_stage() && image->name().rfind("crown_", 0) == 0) ++crowns;
                    saw("RANKING " + std::to_string(crowns));
                    return true;
                }});
    script.add({click("close_ranking"), in_mode("top")});
    // 4. The newest replay of the list is watched: the hub covers the screen and builds the battle.
    script.add({click("replay"), in_mode("replay")});
    script.add({click("replay_0"), [scene] { return scene().text_input_id->text() == k_replay_id && !S_d::exe(); }});
    script.add({click("watch"), [&game] { return game.battle_scene() != nullptr; }});
    script.add({nullptr, [&script] {
                    saw("REPLAY " + std::string(k_replay_id) + " seat " + std::to_string(B_d::player()) + " vs " +
                        B_d::name(0));
                    script.replay_running();
                    return true;
                }});
    // The replay plays by itself once its automatic play is on; its end leaves it, back to the option tab.
    script.add({[&game] { return click_on(find(*game.battle_scene(), "replay_auto"), "replay_auto"); },
                [] { return B_d::end(); }, control_ready("replay_auto")});
    script.add({[&game] { return click_on(find(*game.battle_scene(), "replay_end"), "replay_end"); },
                [&game] {
                    if (!game.options_scene() || S_d::exe() || game.hub()->mode != "option") return false;
                    saw("REPLAY_END back on the option tab");
                    return true;
                },
                control_ready("replay_end")});
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: options_window [--limit SECONDS] --server URL --data-dir DIR [game options]\n");
        return 2;
    }
    S_d::set_tables(app::parse_all_tables([](std::string_view n) { return std::string(app::embedded_file(n)); }));
    seed_server(options.server);
    write_save(options.data_dir);

    std::unique_ptr<Game> game;
    std::unique_ptr<Script> script;
    return shell::run_game(int(options.game_args.size()), options.game_args.data(),
                           [&](platform::Application& app, shell::Top& top) {
                               game = std::make_unique<Game>(top);
                               script = std::make_unique<Script>(app, *game, options.limit_seconds);
                               write_script(*script, *game, app);
                               app.clock().add_frame_handler([s = script.get()] { s->frame(); });
                           });
}
