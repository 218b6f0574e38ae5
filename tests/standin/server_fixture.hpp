#pragma once
// A game server on a free loopback port with a temporary database and seed folder, and a client that posts
// forms the way the game does and reads the replies with the game's own readers.
#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/base645.hpp"
#include "app/codecs.hpp"
#include "platform/http.hpp"
#include "platform/random_source.hpp"
#include "standin/game_server/config.hpp"
#include "standin/game_server/server.hpp"
#include "standin/game_server/sqlite_storage.hpp"

namespace standin_test {

namespace fs = std::filesystem;
using nlohmann::json;

struct Answer {
    int status = 0;
    std::map<std::string, std::string> vars;
    std::string body;

    bool has(const std::string& name) const { return vars.count(name) != 0; }
    const std::string& var(const std::string& name) const {
        static const std::string none;
        auto it = vars.find(name);
        return it == vars.end() ? none : it->second;
    }
    // The rows of a table variable as the game decodes them.
    json rows(const std::string& name) const {
        const app::ReplyTable t = app::network_data(vars, name);
        EXPECT_TRUE(t.ok()) << name << ": " << t.error;
        return t.rows;
    }
    // The rows as sent: every member a text.
    json raw_rows(const std::string& name) const {
        if (var(name) == "no_result") return json::array();
        return json::parse(var(name));
    }
};

// The default test seed: one news row and one present per language, a banner, a puzzle, the version row.
inline json test_seed() {
    return json::parse(R"({
      "news": [
        {"id": 1, "english": 1, "month": 5, "day": 1, "title": "First", "text": "news/first"},
        {"id": 2, "english": 0, "month": 5, "day": 2, "title": "二番目", "text": "news/second"}
      ],
      "presents": [
        {"id": 1, "english": 1, "text": "Gift", "apple": 50},
        {"id": 2, "english": 0, "text": "贈り物", "apple": 50}
      ],
      "present_stock": [
        {"id": 3, "english": 1, "text": "Daily", "apple": 5, "days": 3}
      ],
      "twitter": [
        {"english": 1, "url": "share/banner", "start_date": "2024-01-01", "end_date": "2024-12-31", "tag": "#t"},
        {"english": 1, "url": "share/old", "start_date": "2020-01-01", "end_date": "2020-12-31", "tag": "#o"}
      ],
      "tumemasu": [
        {"id": 1, "hand": [5, 7], "field": [-1, -1, -1, 73, -1, 59], "life": 6, "mana": 5, "soul": 0,
         "juwel": 2, "skill": []},
        {"id": 2, "from": "2024-05-10", "hand": [9], "field": [-1, -1, -1, -1, -1, -1], "life": 3, "mana": 2,
         "soul": 1, "juwel": 0, "skill": [290]},
        {"id": 3, "from": "2030-01-01", "hand": [9], "field": [-1, -1, -1, -1, -1, -1], "life": 3, "mana": 2,
         "soul": 1, "juwel": 0, "skill": []}
      ],
      "version": {"battle_match": [1, 2, 3, 4, 5, 4, 3, 2, 1, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0],
                  "battle_wall": 200, "api": "rt-key", "secret": "rt-secret", "season": 3,
                  "android": 1.2, "android_english": 1.25, "ios": 1.1, "ios_english": 1.15}
    })");
}

// Noon of 2024-05-10 in the local time zone: the server's "now" in these tests.
inline std::chrono::system_clock::time_point test_now() {
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 4;
    t.tm_mday = 10;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

class ServerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string templ = (fs::path(::testing::TempDir()) / "game_server_XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir_ = templ;
        fs::create_directories(dir_ / "seed" / "news");
        fs::create_directories(dir_ / "seed" / "share");
        for (const char* p : {"news/first.jpg", "news/second.jpg", "share/banner.jpg", "share/old.jpg"})
            std::ofstream(dir_ / "seed" / p, std::ios::binary) << "\xFF\xD8\xFF picture " << p;
        start_server();
    }
    void TearDown() override {
        stop_server();
        fs::remove_all(dir_);
    }

    void start_server(standin::ServerOptions options = {}) {
        storage_ = std::make_unique<standin::SqliteStorage>(dir_ / "db.sqlite");
        standin::SeedResult seed = standin::parse_seed(seed_json_, dir_ / "seed");
        ASSERT_TRUE(seed.seed) << seed.error;
        endpoints_ = std::make_unique<standin::Endpoints>(
            *storage_, std::move(*seed.seed), scrambler_,
            [this] { return test_now() + std::chrono::seconds(clock_seconds_.load()); }, limits_);
        options.port = 0;
        options.threads = options.threads ? options.threads : 8;
        server_ = std::make_unique<standin::GameServer>(*endpoints_, options);
        ASSERT_TRUE(server_->start());
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
        client_->set_read_timeout(30, 0);
    }
    void stop_server() {
        client_.reset();
        server_.reset();
        endpoints_.reset();
        storage_.reset();
    }
    void restart_server() {
        stop_server();
        start_server();
    }

    std::string scramble(const std::string& text) { return app::Base645::encrypts(text, key(), marker(), random_); }
    const std::string& key() const { return scrambler_.key; }
    const std::string& marker() const { return scrambler_.marker; }

    // A form post as the game makes it (platform's encoder), the reply read as the game reads it.
    Answer post(const std::string& path, const platform::FormFields& fields) {
        return post_body(path, platform::encode_form(fields));
    }
    Answer post_body(const std::string& path, const std::string& body,
                     const std::string& type = "application/x-www-form-urlencoded") {
        Answer a;
        auto res = client_->Post(path.c_str(), body, type.c_str());
        if (!res) {
            ADD_FAILURE() << "no answer from " << path;
            return a;
        }
        a.status = res->status;
        a.body = res->body;
        for (const auto& [k, v] : platform::parse_urlencoded(res->body)) a.vars[k] = v;
        return a;
    }

    Answer login_new(const std::string& id, const std::string& password = "pass1234") {
        return post("/login.php", {{"all", scramble(id + " 0 -5 -5 " + password + " 4711")}});
    }
    Answer login_known(const std::string& id, int count = 1, int news_id = -5, int present_id = -5) {
        return post("/login.php",
                    as(id, {{"all", scramble(id + " " + std::to_string(count) + " " + std::to_string(news_id) + " " +
                                             std::to_string(present_id) + " all uuid")}}));
    }
    void register_player(const std::string& id, const std::string& password = "pass1234") {
        const Answer a = login_new(id, password);
        ASSERT_EQ(a.status, 200);
        ASSERT_TRUE(a.has("player")) << id << " was taken";
        ASSERT_EQ(a.var("token").size(), 64u);
        tokens_[id] = a.var("token");
    }
    // The fields as the account's own device posts them: with the token its registration handed out.
    platform::FormFields as(const std::string& id, platform::FormFields fields) const {
        if (auto it = tokens_.find(id); it != tokens_.end()) fields.emplace_back("token", it->second);
        return fields;
    }
    // A data transfer; the moved account's fresh token is the one its later posts need.
    Answer move(const std::string& id, const std::string& password) {
        Answer a = post("/data_move.php", {{"id", scramble(id + " " + password)}});
        if (a.has("token")) tokens_[id] = a.var("token");
        return a;
    }
    Answer upload(const std::string& id, const std::string& summary, const std::string& name = "Mira") {
        return post("/upload.php", as(id, {{"all", scramble(summary)}, {"id", scramble(id)}, {"name", name}}));
    }

    standin::StorageCounts counts() { return storage_->counts(); }

    fs::path dir_;
    json seed_json_ = test_seed();
    // The server's clock runs only when a test moves it on.
    std::atomic<std::int64_t> clock_seconds_{0};
    // Many clients of a test share one address: per-address rates are off unless a test sets them.
    standin::EndpointLimits limits_ = [] {
        standin::EndpointLimits l;
        l.registrations_per_hour = 0;
        l.replay_burst = 0;
        return l;
    }();
    standin::Scrambler scrambler_ = standin::configured_scrambler();
    platform::SeededRandomSource random_{20};
    std::unique_ptr<standin::SqliteStorage> storage_;
    std::unique_ptr<standin::Endpoints> endpoints_;
    std::unique_ptr<standin::GameServer> server_;
    std::unique_ptr<httplib::Client> client_;
    // The device token of every account registered through register_player.
    std::map<std::string, std::string> tokens_;
};

// A save summary as the game uploads it.
inline std::string summary(int rate = 1500, int money = 120, int apple = 30, int present_id = 2) {
    std::string archive = "[1";
    for (int i = 1; i < 35; ++i) archive += ",0";
    archive += "]";
    return std::to_string(rate) + " [2,0,1,3] " + std::to_string(money) + " " + std::to_string(apple) +
           " [1,0,0,0,0,0,0,0,0,0,0,0] [4,2] [1,1] [0,0] " + std::to_string(present_id) + " " + archive;
}

}  // namespace standin_test
