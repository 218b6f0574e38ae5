#pragma once
// What the shell's scene tests stand on: a headless application (null-rendered, or drawn by the software
// renderer for screenshots) with the shipped tables, the fonts and the generated assets, a save store of
// the test's own, and a game server on a loopback port whose replies each test writes. The root scene is
// made as the game makes it; helpers tap the screen, type and run frames until something happens.
#include "app/G_d.hpp"
#include "app/S_d.hpp"
#include "app/SoundManagerS.hpp"
#include "app/asset_paths.hpp"
#include "app/base645.hpp"
#include "app/embedded_files.hpp"
#include "app/save_store.hpp"
#include "app/tables.hpp"
#include "battle/B_d.hpp"
#include "kit/juggler.hpp"
#include "platform/application.hpp"
#include "platform/font.hpp"
#include "platform/http.hpp"
#include "platform/random_source.hpp"
#include "platform/sound.hpp"
#include "shell/Title.hpp"
#include "shell/Top.hpp"
#include "shell/save_setup.hpp"
#include "shell/server_keys.hpp"
#include "shell/unfinished_battle.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace shell_test {

inline std::string asset_dir() {
    const char* env = std::getenv("VEXMOOR_ASSET_DIR");
    return env && *env ? env : std::string(VEXMOOR_BUILD_DIR) + "/asset";
}

// One request as the server saw it: the path and the fields, scrambled ones read back.
struct Request {
    std::string path;
    std::map<std::string, std::string> fields;
    std::string plain(const std::string& field) const {
        auto it = fields.find(field);
        if (it == fields.end()) return {};
        return app::read_scrambled(it->second, shell::scrambler_key(), shell::scrambler_marker()).value_or("");
    }
};

// Answers each path with what the test put there (URL-encoded variables), or 500 when nothing.
class FakeServer {
public:
    using Answer = std::function<platform::FormFields(const Request&)>;

    FakeServer() {
        server_.Post(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            Request r;
            r.path = req.path.substr(1);
            for (const auto& [k, v] : req.params) r.fields[k] = v;
            Answer answer;
            {
                std::lock_guard lock(mutex_);
                requests_.push_back(r);
                auto it = answers_.find(r.path);
                if (it != answers_.end()) answer = it->second;
            }
            if (!answer) {
                res.status = 500;
                return;
            }
            res.set_content(platform::encode_form(answer(r)), "application/x-www-form-urlencoded");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        for (int i = 0; i < 200 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ~FakeServer() {
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }

    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    void answer(const std::string& path, Answer a) {
        std::lock_guard lock(mutex_);
        answers_[path] = std::move(a);
    }
    std::vector<Request> requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    std::vector<Request> requests_;
};

// A login reply: the server's time, the version row, and no lists unless given.
inline platform::FormFields login_answer(const std::string& player_rows = "[{\"ban\":\"0\"}]",
                                         const std::string& times = "2024-05-01T10:20:30") {
    return {{"player", player_rows},
            {"times", times},
            {"present", "no_result"},
            {"news", "no_result"},
            {"twitter", "no_result"},
            {"tumemasu", "no_result"},
            {"version", R"([{"battle_match":"[1,2,3,4,5,4,3,2,1,0,1,2,0,0,0,0,0,0,0,0,0,0,0,0]","battle_wall":"200",)"
                        R"("api":"key","secret":"secret","season":"1","android":"1","android_english":"1",)"
                        R"("ios":"1","ios_english":"1"}])"}};
}

// The save's note of a rated battle the last run left in the middle, as the battle's start writes it: the
// rating was 1500 before it and is 1484 now, its stake paid.
inline void note_rated_battle_left(const std::string& opponent) {
    shell::UnfinishedBattle note;
    note.type = "rate";
    note.opponent = opponent;
    note.room = "r7";
    note.seed = 4821;
    note.rate_before = 1500;
    note.stake = 16;
    shell::note_battle_started(note, {{"rate", 1484}});
}

// Plays silently and keeps the names of what it played, in order.
class RecordingSound final : public platform::SoundService {
public:
    explicit RecordingSound(platform::Clock& clock) : silent_(clock) {}
    std::vector<std::string> played;

    bool silent() const override { return true; }
    platform::SoundPtr load(const std::string& path, std::string* error) override { return silent_.load(path, error); }
    platform::SoundChannel play(const platform::SoundPtr& sound, const platform::SoundTransform& t, int repetitions,
                                double start, EndHandler on_end) override {
        played.push_back(std::filesystem::path(sound->path()).stem().string());
        return silent_.play(sound, t, repetitions, start, std::move(on_end));
    }
    void stop(platform::SoundChannel c) override { silent_.stop(c); }
    void set_transform(platform::SoundChannel c, const platform::SoundTransform& t) override {
        silent_.set_transform(c, t);
    }
    bool is_playing(platform::SoundChannel c) const override { return silent_.is_playing(c); }
    platform::SoundTransform transform(platform::SoundChannel c) const override { return silent_.transform(c); }
    double position(platform::SoundChannel c) const override { return silent_.position(c); }
    void set_global_volume(double v) override { silent_.set_global_volume(v); }
    double global_volume() const override { return silent_.global_volume(); }

private:
    platform::SilentSoundService silent_;
};

class ShellWorld : public ::testing::Test {
protected:
    // Builds the world; `software` draws frames for screenshots.
    void open(bool english, bool software = false) {
        if (!std::filesystem::exists(asset_dir() + "/image/top.xml")) GTEST_SKIP() << "no generated assets";
        app::S_d::bind_display_thread();
        if (app::S_d::card_data().empty())
            app::S_d::set_tables(
                app::parse_all_tables([](std::string_view n) { return std::string(app::embedded_file(n)); }));
        platform::AppConfig cfg;
        cfg.mode = software ? platform::RenderMode::software : platform::RenderMode::null;
        app_ = std::make_unique<platform::Application>(cfg);
        std::string error;
        ASSERT_TRUE(app_->open(&error)) << error;
        kit::bind_juggler(&app_->clock());
        auto fonts = std::make_shared<platform::FontRegistry>();
        fonts->register_default_fonts(asset_dir());
        app::G_d::set_fonts(fonts);
        reset_flags(english);
        save_dir_ =
            std::filesystem::temp_directory_path() / ("vexmoor_shell_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(save_dir_);
        std::filesystem::create_directories(save_dir_);
        app::save_store::set_data_dir(save_dir_);
        app::S_d::set_save_place("0");  // as the root scene names it on the desktop
        server_ = std::make_unique<FakeServer>();
        app::S_d::set_domain(server_->base());
        battle::B_d::set_general_random(std::make_shared<platform::SeededRandomSource>(7));
    }

    static void reset_flags(bool english) {
        using app::S_d;
        S_d::set_english(english);
        S_d::set_none_save(false);
        S_d::set_exe(false);
        S_d::set_remove_quorrin(false);
        S_d::set_replay(false);
        S_d::set_tutorial(false);
        S_d::set_tumemasu(false);
        S_d::set_battle_mode(-1);
        S_d::set_realtime_api("");
        S_d::set_realtime_secret("");
        S_d::set_sound_stock("");
        S_d::set_video_ads(false);
        S_d::set_battling_battle_mode("online");
        S_d::set_toChild(nullptr);
        S_d::set_toMain(nullptr);
    }

    // The root scene on the stage, as the game makes it.
    void make_top(shell::ShellOptions options = {}) {
        if (options.asset_dir.empty()) options.asset_dir = asset_dir();
        options.sound = false;
        if (!options.random) options.random = std::make_shared<platform::SeededRandomSource>(11);
        if (!options.open_url)
            options.open_url = [this](const std::string& url) {
                opened_.push_back(url);
                return true;
            };
        top_ = std::make_shared<shell::Top>(*app_, std::move(options));
        app_->stage().add_child(top_);
    }

    void TearDown() override {
        if (top_) {
            top_->remove_from_parent();
            top_->dispose();
            top_.reset();
        }
        app::S_d::set_kakin(nullptr);
        battle::B_d::dispose_board();
        server_.reset();
        app::G_d::set_asset_manager(nullptr);
        app::G_d::set_asset_manager_1(nullptr);
        app::G_d::set_asset_manager_2(nullptr);
        app::G_d::set_samune_render(nullptr);
        app::G_d::set_text_effect(nullptr);
        app::G_d::set_text_effect_2(nullptr);
        app::G_d::set_text2_effect(nullptr);
        app::G_d::set_fonts(nullptr);
        app::S_d::set_random(nullptr);
        battle::B_d::set_general_random(nullptr);
        reset_flags(true);
        kit::bind_juggler(nullptr);
        app_.reset();
        app::save_store::close();
        std::error_code ec;
        if (!save_dir_.empty()) std::filesystem::remove_all(save_dir_, ec);
    }

    // A player registered before, with the tutorial declined and the deck editor's guide read, logged in at
    // the server and past the loading screen.
    std::shared_ptr<shell::Title> reach_hub(const std::function<void()>& edit_save = nullptr,
                                            const platform::FormFields& login = login_answer()) {
        shell::write_first_save("AB12CD", "Moor", app::S_d::english());
        nlohmann::json archive = app::S_d::load_data("archive").value();
        archive[3] = 1;
        archive[4] = 1;
        app::S_d::save_data({{"archive", archive}});
        if (edit_save) edit_save();
        server_->answer("login.php", [login](const Request&) { return login; });
        make_top(top_options_);
        if (!run_until([&] { return top_->tap_enabled(); })) return nullptr;
        tap(240, 300);
        if (!run_until([&] { return top_->hub() && !top_->loading_sprite && !top_->top_sprite; }, 3000)) return nullptr;
        frames(5);
        return top_->hub();
    }

    // Sounds heard through a recording service from now on.
    RecordingSound& record_sounds() {
        auto service = std::make_shared<RecordingSound>(app_->clock());
        auto sm = std::make_shared<app::SoundManagerS>(service, app_->clock());
        std::vector<std::string> effects = app::SoundManagerS::se_array;
        effects.insert(effects.end(), {"switch", "touroku", "start"});
        for (const std::string& name : effects) sm->add_sound_file(name, app::sound_path(asset_dir(), "se", name));
        for (const char* bgm : {"menu", "battle", "title"})
            sm->add_sound_file(bgm, app::sound_path(asset_dir(), "bgm", bgm), true);
        app::S_d::set_sound_managers(sm);
        recorder_ = service;
        return *service;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) app_->step();
    }
    // Runs frames (the server's replies arrive between them) until the condition holds; false when it
    // does not within the frames, or within 10 s of real time. Frames are paced a little so that a reply
    // on its way has time to come.
    bool run_until(const std::function<bool()>& done, int max_frames = 1000000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (int i = 0; i < max_frames && std::chrono::steady_clock::now() < deadline; ++i) {
            if (done()) return true;
            app_->step();
            if (i % 20 == 19) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    void tap(double x, double y) {
        app_->pointer_down(x, y);
        app_->step();
        app_->pointer_up(x, y);
        app_->step();
    }
    void tap_object(const platform::DisplayObject& o) {
        const platform::Rect r = o.bounds_in(nullptr);
        tap(r.x + r.width / 2, r.y + r.height / 2);
    }
    bool save_png(const std::string& name) {
        const char* dir = std::getenv("VEXMOOR_SHOTS");
        if (!dir || !*dir) return false;
        std::filesystem::create_directories(dir);
        app_->render_now();
        return app_->save_screenshot(std::string(dir) + "/" + name + ".png");
    }

    std::unique_ptr<platform::Application> app_;
    // What reach_hub makes the root scene with.
    shell::ShellOptions top_options_;
    std::unique_ptr<FakeServer> server_;
    std::shared_ptr<shell::Top> top_;
    std::filesystem::path save_dir_;
    std::vector<std::string> opened_;
    std::shared_ptr<RecordingSound> recorder_;
};

}  // namespace shell_test
