#pragma once
// What the shell is given by the program that starts it: the asset folder, whether sound is heard, the
// settings of the account step, and the services that tests replace.
#include "battle/Engine.hpp"
#include "platform/random_source.hpp"

#include <functional>
#include <memory>
#include <string>

namespace shell {

struct ShellOptions {
    std::string asset_dir;
    bool sound = true;
    // The terms of service, opened in the browser from the registration window.
    std::string terms_url = "http://127.0.0.1:8470/terms.html";
    // The support mail's recipient (the desktop has no mail composer, so nothing is sent from here).
    std::string support_mail = "support@vexmoor.invalid";
    // What a known player sends in place of the password and of the device id at login.
    std::string password_word = "pas";
    std::string device_word = "devi";
    // Opens a link in the browser; null: the platform's.
    std::function<bool(const std::string& url)> open_url;
    // IDs, the desktop's device number and the scrambler's signs draw from it; null: the system's.
    std::shared_ptr<platform::RandomSource> random;
    // The card-effect engine of every battle; null: the game's own.
    battle::EngineFactory make_engine;
};

}  // namespace shell
