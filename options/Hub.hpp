#pragma once
// What the options screen needs of the menu hub that shows it: the "now connecting" line above the menu
// bar, the game server's client, the start of a replay battle, and the desktop's services (the browser,
// sharing) with the addresses the screen links to. The hub implements it; tests and the window test's
// host use hubs of their own.
#include "kit/Pixels.hpp"
#include "platform/http.hpp"
#include "platform/sharing.hpp"

#include <memory>
#include <string>

namespace options {

// The addresses and ids of the options screen: settings, with local defaults.
struct OptionLinks {
    std::string rules_english = "http://127.0.0.1:8470/rules_en.html";
    std::string rules_japanese = "http://127.0.0.1:8470/rules_ja.html";
    std::string league = "http://127.0.0.1:8470/league.html";
    // The tweet's download link and the link page of each build.
    std::string download = "http://127.0.0.1:8470/download.html";
    std::string link_english = "http://127.0.0.1:8470/link_en.html";
    std::string link_japanese = "http://127.0.0.1:8470/link_ja.html";
    // The social network: the game's page per build and the app ids per build and platform.
    std::string social_page_english = "http://127.0.0.1:8470/social_en.html";
    std::string social_page_japanese = "http://127.0.0.1:8470/social_ja.html";
    std::string social_app_english_ios = "vexmoor-en-ios";
    std::string social_app_english = "vexmoor-en";
    std::string social_app_japanese_ios = "vexmoor-ja-ios";
    std::string social_app_japanese = "vexmoor-ja";
};

class Hub {
public:
    virtual ~Hub() = default;

    // The hub's "now connecting" line; null when it has none.
    virtual std::shared_ptr<kit::Pixels> connecting_line() = 0;
    // Form posts to the game server and the pictures it serves.
    virtual platform::HttpClient& game_server() = 0;
    // Covers the screen and starts the replay of the last record of S_d::replay_A (S_d::replay is set);
    // the options screen is disposed on the way.
    virtual void battle_start() = 0;

    // Opens the address in the desktop's browser; false when it could not be handed on.
    virtual bool open_url(const std::string& url);
    virtual platform::Sharing& sharing() { return platform::desktop_sharing(); }
    virtual const OptionLinks& option_links() const;
};

}  // namespace options
