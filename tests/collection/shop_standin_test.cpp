// A crystal pack bought in the shop reports itself to the stand-in game server over real HTTP: the
// server stores the order, so the same report sent again is a duplicate. Skipped where the server
// program has not been built.
#include "shop_fixture.hpp"

#include "app/base645.hpp"
#include "app/save_store.hpp"
#include "app/upload.hpp"
#include "platform/http.hpp"
#include "tests/window/child_process.hpp"

#include <httplib.h>

#include <chrono>
#include <filesystem>

namespace {

using namespace shop_test;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

const std::string k_server = std::string(VEXMOOR_BUILD_DIR) + "/vexmoor-server";

class ShopStandin : public ShopTest {
protected:
    void SetUp() override {
        if (!fs::exists(k_server)) GTEST_SKIP() << "no " << k_server;
        ShopTest::SetUp();
        if (IsSkipped()) return;
        dir_ = fs::temp_directory_path() / ("shop_standin_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        server_ = window_test::ChildProcess::start(
            {k_server, "--port", "0"},
            {{"XDG_CONFIG_HOME", (dir_ / "config").string()}, {"XDG_DATA_HOME", (dir_ / "data").string()}});
        ASSERT_TRUE(server_);
        const auto first = server_->read_line(30s);
        const std::string prefix = "listening on http://127.0.0.1:";
        ASSERT_TRUE(first && first->rfind(prefix, 0) == 0) << first.value_or("no line");
        port_ = std::stoi(first->substr(prefix.size()));
        app::S_d::set_domain("http://127.0.0.1:" + std::to_string(port_) + "/");
        app::UploadService::start(app_->main_queue(), std::make_unique<platform::SeededRandomSource>(5));
    }
    void TearDown() override {
        app::UploadService::stop();
        app::S_d::set_domain("");
        if (server_) server_->stop();
        ShopTest::TearDown();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string scramble(const std::string& text) {
        const auto& t = app::S_d::crypt_data();
        return app::Base645::encrypts(text, t[7].s(1), t[13].s(1), scrambler_random_);
    }
    // A post as the player's device makes it: with the account's token once the registration gave one.
    std::map<std::string, std::string> post(const std::string& path, const std::string& all) {
        httplib::Client c("127.0.0.1", port_);
        platform::FormFields fields = {{"all", scramble(all)}};
        if (!token_.empty()) fields.emplace_back("token", token_);
        auto res = c.Post(path.c_str(), platform::encode_form(fields), "application/x-www-form-urlencoded");
        EXPECT_TRUE(res) << path;
        auto vars = res ? platform::parse_urlencoded(res->body) : std::map<std::string, std::string>{};
        if (vars.count("token")) token_ = vars["token"];
        return vars;
    }

    fs::path dir_;
    std::optional<window_test::ChildProcess> server_;
    int port_ = 0;
    platform::SeededRandomSource scrambler_random_{11};
    std::string token_;
};

TEST_F(ShopStandin, PaidPackIsStoredOnceByTheGameServer) {
    // The player's account exists on the server.
    ASSERT_TRUE(post("/login.php", "QW3RTY 0 -5 -5 pass1234 4711").count("player"));
    app::save_store::save_data({{"token", token_}});
    open_shop();
    tap(buy_button("buy_apple"));
    seconds(0.6);
    tap(button("money_2"));
    frames(2);
    ASSERT_EQ(saved_int("apple"), 140);
    ASSERT_TRUE(app::UploadService::client()->wait_idle(10s));
    frames(2);  // the reply's callback
    EXPECT_FALSE(trace_has("purchase report failed"));
    // The order the shop reported is already counted.
    EXPECT_EQ(post("/purchase.php", "QW3RTY 2 SANDBOX.0001")["result"], "duplicate");
    EXPECT_EQ(post("/purchase.php", "QW3RTY 2 SANDBOX.0002")["result"], "ok");
}

}  // namespace
