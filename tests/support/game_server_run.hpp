#pragma once
// The stand-in game server as a process of its own, on a free loopback port with a database of the
// test's own, for tests whose game processes post a battle's end to it: where it listens, and what it
// keeps, read the way the options screen reads it (the stored battles of a replay id, the ranking board).
#include <filesystem>
#include <optional>
#include <string>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "app/codecs.hpp"
#include "platform/http.hpp"
#include "tests/window/child_process.hpp"

namespace online_support {

class GameServerRun {
public:
    // program: the vexmoor-server executable; db: its database file (made when missing).
    bool start(const std::string& program, const std::filesystem::path& db) {
        process_ =
            window_test::ChildProcess::start({program, "--address", "127.0.0.1", "--port", "0", "--db", db.string()},
                                             {{"ASAN_OPTIONS", "detect_leaks=0"}});
        if (!process_) return false;
        const auto said = window_test::listening_address(*process_);
        if (!said) return false;
        url_ = *said;
        const auto colon = url_.rfind(':');
        port_ = colon == std::string::npos ? 0 : std::atoi(url_.c_str() + colon + 1);
        return port_ > 0;
    }
    void stop() {
        if (process_) process_->stop();
        process_.reset();
    }
    const std::string& url() const { return url_; }

    // The stored battles of that replay id ("rate_battle", "free_battle", "friend_battle").
    nlohmann::json battles(const std::string& replay_id, const std::string& kind) const {
        return rows("/replay.php", {{"id", replay_id}, {"type", kind}}, "replay");
    }
    // The ranking board's rows (rate, name), highest first.
    nlohmann::json ranking() const { return rows("/ranking.php", {}, "ranking"); }

private:
    nlohmann::json rows(const std::string& path, const platform::FormFields& fields, const std::string& name) const {
        httplib::Client client("127.0.0.1", port_);
        client.set_read_timeout(20, 0);
        auto res = client.Post(path.c_str(), platform::encode_form(fields), "application/x-www-form-urlencoded");
        if (!res || res->status != 200) return nlohmann::json();
        const app::ReplyTable t = app::network_data(platform::parse_urlencoded(res->body), name);
        return t.ok() ? t.rows : nlohmann::json();
    }

    std::optional<window_test::ChildProcess> process_;
    std::string url_;
    int port_ = 0;
};

}  // namespace online_support
