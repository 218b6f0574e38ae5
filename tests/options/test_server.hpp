/*
 * Runs a real game server inside the test process and plays the other clients against it.
 * Construction goes from a temporary folder with pictures, through the database and the parsed
 * seed, to a started server and one HTTP client bound to the port the server got. Registering a
 * player keeps the token from the reply in a map, and later posts in that player's name add it to
 * their form, so registration has to come first. The endpoints and the scrambled form fields use
 * the same scrambler settings, which is what lets the server read what the tests send.
 */
#pragma once
// A stand-in game server on a free loopback port with a temporary database and a seed folder of real
// JPEG pictures, and the posts the other clients make to it (registrations, stored battles, ratings).
#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/base645.hpp"
#include "platform/http.hpp"
#include "platform/random_source.hpp"
#include "standin/game_server/config.hpp"
#include "standin/game_server/server.hpp"
#include "standin/game_server/sqlite_storage.hpp"

namespace options_test {

namespace fs = std::filesystem;

// A JPEG of w x h in one colour.
inline bool write_jpeg(const fs::path& path, int w, int h, Uint32 rgb) {
    // Creates the picture's folder on demand, so callers can name news/ or share/ before either
    // exists.
    fs::create_directories(path.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    // The colour is 0xRRGGBB and each Uint8 cast keeps only the low byte: 0x2050a0 gives red 0x20,
    // green 0x50, blue 0xa0.
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb), 255));
    const bool ok = IMG_SaveJPG(s, path.string().c_str(), 90) == 0;
    SDL_FreeSurface(s);
    return ok;
}

class TestServer {
public:
    // The seed: two news rows (one picture present, one missing) and a banner per language.
    TestServer() {
        // mkdtemp overwrites the six X in place, so the path has to sit in a writable string
        // rather than a literal.
        std::string templ = (fs::path(::testing::TempDir()) / "options_server_XXXXXX").string();
        if (!::mkdtemp(templ.data())) ADD_FAILURE() << "no temporary folder";
        dir_ = templ;
        const fs::path seed = dir_ / "seed";
        fs::create_directories(seed);
        EXPECT_TRUE(write_jpeg(seed / "news" / "first.jpg", 500, 300, 0x2050a0));
        EXPECT_TRUE(write_jpeg(seed / "share" / "banner.jpg", 500, 260, 0xa02050));
        // Starts with the JPEG signature but holds no picture. An ofstream makes no folders; news/
        // exists because first.jpg was written before it.
        std::ofstream(seed / "news" / "broken.jpg", std::ios::binary) << "\xFF\xD8\xFF not really a picture";
        const auto json = nlohmann::json::parse(R"({
          "news": [], "presents": [], "present_stock": [], "twitter": [], "tumemasu": [],
          "version": {"battle_match": [1, 2, 3, 4, 5, 4, 3, 2, 1, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0],
                      "battle_wall": 200, "api": "k", "secret": "s", "season": 3,
                      "android": 1, "android_english": 1, "ios": 1, "ios_english": 1}})");
        storage_ = std::make_unique<standin::SqliteStorage>(dir_ / "db.sqlite");
        standin::SeedResult parsed = standin::parse_seed(json, seed);
        // ADD_FAILURE does not stop the test, and leaving here keeps server_ and client_ null,
        // while url() and post() dereference them.
        if (!parsed.seed) {
            ADD_FAILURE() << parsed.error;
            return;
        }
        endpoints_ = std::make_unique<standin::Endpoints>(*storage_, std::move(*parsed.seed), scrambler_);
        standin::ServerOptions options;
        // Port 0 lets the system pick a free port, so the number is known only after start(); the
        // client is built after it for that reason.
        options.port = 0;
        options.threads = 4;
        server_ = std::make_unique<standin::GameServer>(*endpoints_, options);
        EXPECT_TRUE(server_->start());
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
        client_->set_read_timeout(30, 0);
    }
    ~TestServer() {
        // Taken down in the reverse order of construction, users before what they use. The folder
        // goes last because the database file lies in it, and the error_code overload keeps a
        // failed removal from throwing out of the destructor.
        client_.reset();
        server_.reset();
        endpoints_.reset();
        storage_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(server_->port()) + "/"; }

    // A post from the device of `as`, with that account's token (none for an empty `as`).
    int post(const std::string& path, platform::FormFields fields, const std::string& as = "") {
        // An id that was never registered gets an empty token here, since operator[] adds the
        // missing entry.
        if (!as.empty()) fields.emplace_back("token", tokens_[as]);
        auto res = client_->Post(path.c_str(), platform::encode_form(fields), "application/x-www-form-urlencoded");
        // No reply at all becomes 0, which is no HTTP status, so a comparison with 200 also
        // catches a failed connection.
        return res ? res->status : 0;
    }
    void register_player(const std::string& id) {
        auto res =
            client_->Post("/login.php", platform::encode_form({{"all", scramble(id + " 0 -5 -5 pass1234 4711")}}),
                          "application/x-www-form-urlencoded");
        // ASSERT_TRUE leaves only this helper; the calling test goes on, without a token for the
        // player.
        ASSERT_TRUE(res && res->status == 200);
        tokens_[id] = platform::parse_urlencoded(res->body)["token"];
    }
    void set_rating(const std::string& id0, int rate0, const std::string& name0, const std::string& id1, int rate1,
                    const std::string& name1) {
        // Posted with the token of id0. The scrambled text carries both pairs in order, such as
        // "p1 1500 p2 1400 3".
        EXPECT_EQ(post("/set_ranking.php",
                       {{"name_1", name0},
                        {"name_2", name1},
                        {"all",
                         scramble(id0 + " " + std::to_string(rate0) + " " + id1 + " " + std::to_string(rate1) + " 3")}},
                       id0),
                  200);
    }
    std::string scramble(const std::string& text) {
        return app::Base645::encrypts(text, scrambler_.key, scrambler_.marker, random_);
    }

private:
    fs::path dir_;
    standin::Scrambler scrambler_ = standin::configured_scrambler();
    // A fixed seed, so the random source starts from the same state in each TestServer.
    platform::SeededRandomSource random_{20};
    std::unique_ptr<standin::SqliteStorage> storage_;
    std::unique_ptr<standin::Endpoints> endpoints_;
    std::unique_ptr<standin::GameServer> server_;
    std::unique_ptr<httplib::Client> client_;
    std::map<std::string, std::string> tokens_;
};

}  // namespace options_test
