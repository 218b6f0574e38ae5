/*
 * Fills one Settings object from two sources, a JSON file and the argument list, and reports the
 * outcome as a ParseResult. Both readers overwrite just the fields they find, so calling
 * read_settings_file before parse_command_line is what lets an argument win over the file. Size,
 * language, store and video texts pass the same checks on both routes. The two differ on refusal:
 * the file reader works on a copy and changes nothing, while the argument reader writes straight
 * into the caller's object and may leave earlier options applied.
 */
#include "app/settings.hpp"

#include "platform/kv_store.hpp"
#include "platform/rewarded_video.hpp"
#include "platform/store_billing.hpp"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace app {

namespace {

// Writes w and h only when both halves pass, so a refused text leaves the caller's values alone.
// Each side must lie in 16 to 8192, and the x must be lower case.
bool parse_size(const std::string& v, int& w, int& h) {
    auto x = v.find('x');
    if (x == std::string::npos) return false;
    try {
        // stoi stops at the first character it cannot use, so a and b record how much it read, and
        // each half must be used up. In "480x800x2" the split is at 3, the second half is "800x2",
        // b becomes 3 where 5 is needed, and the text is refused.
        std::size_t a = 0, b = 0;
        int ww = std::stoi(v.substr(0, x), &a);
        int hh = std::stoi(v.substr(x + 1), &b);
        if (a != x || b != v.size() - x - 1 || ww < 16 || hh < 16 || ww > 8192 || hh > 8192) return false;
        w = ww;
        h = hh;
        return true;
    } catch (...) {
        // stoi throws on an empty half, as in "480x", and on a number too large for int.
        return false;
    }
}

bool parse_lang(const std::string& v, bool& english) {
    if (v == "en")
        english = true;
    else if (v == "ja")
        english = false;
    else
        return false;
    return true;
}

// A variable that is set but empty counts as unset.
std::string env_or(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : fallback;
}

}  // namespace

std::string settings_help() {
    return "Usage: vexmoor [options]\n"
           "  --help               show this help\n"
           "  --lang en|ja         language build (default en)\n"
           "  --size WxH           window size, or the headless screen, in device pixels (default 480x800)\n"
           "  --data-dir DIR       folder of the save store (default $XDG_DATA_HOME/vexmoor)\n"
           "  --asset-dir DIR      generated atlases, sounds and fonts (default: asset/ beside the program)\n"
           "  --server URL         game server base address (default http://127.0.0.1:8470/)\n"
           "  --realtime HOST:PORT realtime room server (default 127.0.0.1:8471)\n"
           "  --probe HOST:PORT    where the network monitor checks the network (default: the realtime server)\n"
           "  --headless           no window: software renderer with --screenshot, else none\n"
           "  --frames N           run N frames, then exit 0\n"
           "  --screenshot PATH    PNG of the whole screen after the last frame\n"
           "  --no-sound           keep every sound silent\n"
           "  --store MODE         stand-in store: sandbox (default), cancel, fail, owned, silent\n"
           "  --video MODE         stand-in rewarded video: none (default), complete, close, silent\n"
           "Settings are read first from " +
           default_settings_path() +
           " (JSON with the same names,\n"
           "e.g. {\"server\": \"http://host/\", \"lang\": \"ja\"}); the command line wins.\n";
}

std::string default_settings_path() {
    // With neither variable set the path is relative to the working directory:
    // ./.config/vexmoor/settings.json.
    std::string base = env_or("XDG_CONFIG_HOME", env_or("HOME", ".") + "/.config");
    return base + "/vexmoor/settings.json";
}

std::string default_data_dir() {
    // The store's own rule (a relative XDG_DATA_HOME is ignored), so that both name the same folder.
    return platform::default_data_dir().string();
}

ParseResult read_settings_file(const std::string& path, Settings& settings) {
    std::ifstream f(path);
    if (!f) return {};
    // The false turns parse exceptions off; broken JSON comes back as a discarded value instead,
    // which the next test catches.
    nlohmann::json j = nlohmann::json::parse(f, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return {false, false, "settings file " + path + " is not a JSON object"};
    // Read into a copy: a file refused half-way is ignored whole, not half taken.
    Settings s = settings;
    // A value of another type is skipped in silence, just like an absent key. The contains test
    // has to come first, since operator[] on a non-const object inserts a missing key.
    auto str = [&](const char* key, std::string& out) {
        if (j.contains(key) && j[key].is_string()) out = j[key].get<std::string>();
    };
    str("server", s.domain);
    str("realtime", s.realtime);
    str("probe", s.probe);
    str("data_dir", s.data_dir);
    str("asset_dir", s.asset_dir);
    str("worker_module", s.worker_module);
    str("video_publisher", s.video_publisher);
    if (j.contains("store") && j["store"].is_string()) {
        if (!platform::store_standin_mode(j["store"].get<std::string>()))
            return {false, false, "settings file: store must be sandbox, cancel, fail, owned or silent"};
        s.store = j["store"].get<std::string>();
    }
    if (j.contains("video") && j["video"].is_string()) {
        if (!platform::video_standin_mode(j["video"].get<std::string>()))
            return {false, false, "settings file: video must be none, complete, close or silent"};
        s.video = j["video"].get<std::string>();
    }
    // Unlike the keys above, a config of the wrong type refuses the whole file.
    if (j.contains("config")) {
        if (!j["config"].is_object()) return {false, false, "settings file: config must map row numbers to texts"};
        for (auto& [row, value] : j["config"].items()) {
            // -1 marks a bad row. stoi leaves r untouched when it throws, and a partly read key
            // such as "12a" (used is 2, size is 3) is set back to -1, so the single range test
            // below covers both cases.
            int r = -1;
            try {
                std::size_t used = 0;
                r = std::stoi(row, &used);
                if (used != row.size()) r = -1;
            } catch (...) {
            }
            if (r < 0 || r > 999 || !value.is_string())
                return {false, false, "settings file: config row \"" + row + "\" must be a row number with a text"};
            // Rows merge into the map: one already there is replaced, the others stay.
            s.config_text[r] = value.get<std::string>();
        }
    }
    if (j.contains("lang") && j["lang"].is_string() && !parse_lang(j["lang"].get<std::string>(), s.english))
        return {false, false, "settings file: lang must be en or ja"};
    if (j.contains("size") && j["size"].is_string() &&
        !parse_size(j["size"].get<std::string>(), s.screen_width, s.screen_height))
        return {false, false, "settings file: size must be WxH"};
    if (j.contains("sound") && j["sound"].is_boolean()) s.sound = j["sound"].get<bool>();
    settings = std::move(s);
    return {};
}

// Expects args without the program's name, since the first element is read as an option too.
// Options apply from left to right, so the later of two equal ones wins, and the first bad one
// ends the reading.
ParseResult parse_command_line(const std::vector<std::string>& args, Settings& s) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like: after "--data-dir --headless" the folder
        // is "--headless". Advancing i keeps the loop from reading the value as an option, while a
        // still refers to the option itself.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") return {true, true, ""};
        if (a == "--headless")
            s.headless = true;
        else if (a == "--no-sound")
            s.sound = false;
        else if (a == "--lang") {
            if (!value(v) || !parse_lang(v, s.english)) return {false, false, "--lang takes en or ja"};
        } else if (a == "--size") {
            if (!value(v) || !parse_size(v, s.screen_width, s.screen_height))
                return {false, false, "--size takes WxH, e.g. 480x800"};
        } else if (a == "--frames") {
            try {
                // These throws land in the same handler as stoll's own exceptions, so a missing
                // value, "12x", a negative number and one too large all give the same message.
                if (!value(v)) throw 0;
                std::size_t used = 0;
                s.frames = std::stoll(v, &used);
                if (used != v.size() || s.frames < 0) throw 0;
            } catch (...) {
                return {false, false, "--frames takes a whole number of frames"};
            }
        } else if (a == "--screenshot") {
            if (!value(s.screenshot)) return {false, false, "--screenshot takes a path"};
        } else if (a == "--data-dir") {
            if (!value(s.data_dir)) return {false, false, "--data-dir takes a folder"};
        } else if (a == "--asset-dir") {
            if (!value(s.asset_dir)) return {false, false, "--asset-dir takes a folder"};
        } else if (a == "--server") {
            if (!value(s.domain)) return {false, false, "--server takes an address"};
        } else if (a == "--realtime") {
            if (!value(s.realtime)) return {false, false, "--realtime takes HOST:PORT"};
        } else if (a == "--probe") {
            if (!value(s.probe)) return {false, false, "--probe takes HOST:PORT"};
        } else if (a == "--store") {
            if (!value(s.store) || !platform::store_standin_mode(s.store))
                return {false, false, "--store takes sandbox, cancel, fail, owned or silent"};
        } else if (a == "--video") {
            if (!value(s.video) || !platform::video_standin_mode(s.video))
                return {false, false, "--video takes none, complete, close or silent"};
        } else {
            return {false, false, "unknown option " + a};
        }
    }
    return {};
}

}  // namespace app
