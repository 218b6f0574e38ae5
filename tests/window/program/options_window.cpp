// The options screen in a real window against a stand-in game server, for a test that drives it with
// real mouse clicks and typing. The program seeds the server (two players, their ratings and a stored
// battle of them), writes the player's save (one present, that battle in the replay list), shows the
// options screen on a small hub of its own, and then asks for one action at a time on its standard
// output, checking what each did before it asks for the next:
//   CLICK <x> <y>      a click at that point of the window (design coordinates are window pixels)
//   TYPE <text>        typing into the focused field
//   KEY <name> <n>     the key of that X name pressed n times
//   SAW <what>         what an action led to, for the test to check
//   DONE               all went as it should: exit 0
// A check that fails, or the time limit, exits 1 with the reason and the last trace lines on stderr;
// a replay that starts but does not reach its end exits 3.
//
//   options_window --server URL --data-dir DIR [--asset-dir DIR] [--limit SECONDS]
#include "tests/window/program/window_world.hpp"

#include "app/S_d.hpp"
#include "app/base645.hpp"
#include "app/save_store.hpp"
#include "battle/B_d.hpp"
#include "battle/Battle.hpp"
#include "battle/replay_record.hpp"
#include "engine/battle_engine.hpp"
#include "kit/juggler.hpp"
#include "options/Optioning.hpp"
#include "platform/application.hpp"
#include "platform/random_source.hpp"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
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
    std::string asset_dir;
    double limit_seconds = 90;
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        if (a == "--server")
            o.server = v;
        else if (a == "--data-dir")
            o.data_dir = v;
        else if (a == "--asset-dir")
            o.asset_dir = v;
        else if (a == "--limit")
            o.limit_seconds = std::atof(v.c_str());
        else
            return false;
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
    return app::Base645::encrypts(text, S_d::crypt_data()[7].s(1), S_d::crypt_data()[13].s(1), random);
}

void seed_server(const std::string& url) {
    httplib::Client client(url.substr(0, url.find('/', url.find("://") + 3)));
    client.set_read_timeout(20, 0);
    const auto post = [&](const std::string& path, const platform::FormFields& fields) {
        const auto res =
            client.Post(("/" + path).c_str(), platform::encode_form(fields), "application/x-www-form-urlencoded");
        if (!res || res->status != 200) fail("the server refused " + path);
        return res->body;
    };
    for (const char* id : {k_own_id, k_other_id})
        post("login.php", {{"all", scramble(std::string(id) + " 0 -5 -5 pass1234 1")}});
    post("set_ranking.php", {{"name_1", "007"},
                             {"name_2", "Mira"},
                             {"all", scramble(std::string(k_other_id) + " 1540 " + k_own_id + " 1517 1")}});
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
                        {"network_catch", "[]"}});
}

void write_save() {
    app::Registration r;
    r.id = k_own_id;
    r.player_name = "Mira";
    r.starter.assign(S_d::card_data().size(), 0);
    r.english = true;
    app::save_store::write_first_save(app::first_save_values(r));
    S_d::save_data({{"present", json::parse(R"([[1, "Welcome gift", 50]])")},
                    {"apple", 0},
                    {"replay", json::array({json::array({"free", k_replay_id, "勝利", "007", "3/7 9:05"})})}});
}

// ---------------------------------------------------------------- the hub

class WindowHub final : public options::Hub, public battle::Shell {
public:
    WindowHub(platform::Application& app, const std::string& server)
        : app_(app), http_(server, app.main_queue()), line_(std::make_shared<kit::Pixels>(false, "now connecting")) {
        line_->set_position(10, 680);
        app_.stage().add_child(line_);
    }

    void show_options() {
        options_ = std::make_shared<options::Optioning>(tabs_, *this);
        app_.stage().add_child_at(options_, 0);
    }
    const std::shared_ptr<options::Optioning>& options_scene() const { return options_; }
    const std::shared_ptr<battle::Battle>& battle_scene() const { return battle_; }
    bool replay_ended() const { return ended_; }

    // options::Hub.
    std::shared_ptr<kit::Pixels> connecting_line() override { return line_; }
    platform::HttpClient& game_server() override { return http_; }
    void battle_start() override {
        // As the hub does it: the options screen goes, B_d is reset and the replay's seats come from the last
        // stored battle, read once more (the hub trusts no caller's check).
        std::string why;
        const auto record = battle::read_replay_record(S_d::replay_A().back(), S_d::card_data().size(), &why);
        if (!record) fail("the hub refused the replay: " + why);
        options_->dispose();
        options_->remove_from_parent();
        options_.reset();
        B_d::reset();
        B_d::set_marigan_rest(0);
        S_d::set_exe(false);
        battle::set_up_replay(*record, k_own_id);
        battle_ = std::make_shared<battle::Battle>(*this, engine::make_engine);
        app_.stage().add_child_at(battle_, 0);
    }

    // battle::Shell.
    void load_ready() override {
        app_.clock().delayed_call(2 * platform::k_frame_seconds, [this] {
            if (battle_) battle_->load_ready_2();
        });
    }
    void execution(bool, const std::optional<battle::IntList>&, bool) override {}
    void battle_end() override { ended_ = true; }
    void send_emotion(int) override {}
    platform::MainQueue& main_queue() override { return app_.main_queue(); }

    void dispose() {
        if (options_) options_->dispose();
        if (battle_) battle_->dispose();
        B_d::dispose_board();
    }

private:
    platform::Application& app_;
    platform::HttpClient http_;
    std::shared_ptr<kit::Pixels> line_;
    kit::Registry<kit::Menu_button> tabs_;
    std::shared_ptr<options::Optioning> options_;
    std::shared_ptr<battle::Battle> battle_;
    bool ended_ = false;
};

// ---------------------------------------------------------------- the script

platform::DisplayObject* find(platform::DisplayObject& root, const std::string& name) {
    if (root.name() == name && root.is_on_stage()) return &root;
    if (auto* c = dynamic_cast<platform::Container*>(&root))
        for (const auto& child : c->children())
            if (auto* hit = find(*child, name)) return hit;
    return nullptr;
}

struct Step {
    // What to ask for once the scene is at rest; empty when the step only waits.
    std::function<std::string()> ask;
    // The step is done (and may print what it saw).
    std::function<bool()> done;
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
    Script(platform::Application& app, WindowHub& hub, double limit_seconds)
        : app_(app),
          hub_(hub),
          deadline_(std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                           std::chrono::duration<double>(limit_seconds))) {}

    void add(Step step) { steps_.push_back(std::move(step)); }

    void frame() {
        if (step_ >= steps_.size()) return;
        const auto now = std::chrono::steady_clock::now();
        if (now > deadline_) fail("time limit reached at step " + std::to_string(step_ + 1));
        if (replay_deadline_ && now > *replay_deadline_)
            fail("the replay did not reach its end (log cursor " + std::to_string(B_d::now_phase()) + " of " +
                     std::to_string(B_d::phase().size()) + ")",
                 3);
        Step& s = steps_[step_];
        if (!asked_) {
            // The scene is at rest: no lock and no request waiting, for a few frames running.
            const bool resting = !S_d::exe() && (!hub_.options_scene() || settled(*hub_.options_scene()));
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
    WindowHub& hub_;
    std::chrono::steady_clock::time_point deadline_;
    std::vector<Step> steps_;
    std::size_t step_ = 0;
    bool asked_ = false;
    int quiet_ = 0;
    std::optional<std::chrono::steady_clock::time_point> replay_deadline_;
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

void write_script(Script& script, WindowHub& hub, platform::Application& app) {
    const auto scene = [&hub]() -> options::Optioning& { return *hub.options_scene(); };
    const auto click = [&hub](const std::string& name) {
        return [&hub, name] { return click_on(find(*hub.options_scene(), name), name); };
    };
    const auto in_mode = [&hub](const std::string& mode) {
        return [&hub, mode] { return hub.options_scene()->mode == mode && !S_d::exe(); };
    };
    // 1. A present is accepted: the crystals grow.
    script.add({click("present"), in_mode("present")});
    script.add({click("uketoru_0"), [scene] {
                    if (S_d::exe() || scene().number_apple->number() != 50) return false;
                    saw("CRYSTALS " + S_d::load_data("apple")->dump());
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
    // 4. The newest replay of the list is watched.
    script.add({click("replay"), in_mode("replay")});
    script.add({click("replay_0"), [scene] { return scene().text_input_id->text() == k_replay_id && !S_d::exe(); }});
    script.add({click("watch"), [&hub] { return hub.battle_scene() != nullptr; }});
    script.add({nullptr, [&hub, &script] {
                    saw("REPLAY " + std::string(k_replay_id) + " seat " + std::to_string(B_d::player()) + " vs " +
                        B_d::name(0));
                    script.replay_running();
                    return true;
                }});
    // The replay plays by itself once its automatic play is on; its end leaves it.
    script.add({[&hub] { return click_on(find(*hub.battle_scene(), "replay_auto"), "replay_auto"); },
                [] { return B_d::end(); }});
    script.add({[&hub] { return click_on(find(*hub.battle_scene(), "replay_end"), "replay_end"); },
                [&hub] {
                    if (!hub.replay_ended()) return false;
                    saw("REPLAY_END");
                    return true;
                }});
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: options_window --server URL --data-dir DIR [--asset-dir DIR] [--limit SECONDS]\n");
        return 2;
    }
    platform::AppConfig config;
    config.title = "options_window";
    config.mode = platform::RenderMode::window;
    platform::Application application(config);
    std::string error;
    if (!application.open(&error)) fail(error);
    if (!window_test::open_world(application, window_test::asset_dir_for(options.asset_dir, argv[0]), &error))
        fail(error);
    S_d::set_plathome("desktop");
    S_d::set_domain(options.server);
    app::save_store::set_data_dir(options.data_dir);
    seed_server(options.server);
    write_save();

    WindowHub hub(application, options.server);
    hub.show_options();
    Script script(application, hub, options.limit_seconds);
    write_script(script, hub, application);
    const auto handler = application.clock().add_frame_handler([&] { script.frame(); });
    int rc = application.run();
    application.clock().remove_frame_handler(handler);
    hub.dispose();
    window_test::close_world();
    return rc;
}
