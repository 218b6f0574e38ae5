#pragma once
// Where the game finds its services and files: defaults, then the settings file in the user's
// config directory, then the command line.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Settings {
    bool english = true;
    int screen_width = 480;
    int screen_height = 800;
    bool headless = false;
    long long frames = -1;
    std::string screenshot;
    std::string data_dir;                           // the save store's folder; empty: the user's data directory
    std::string asset_dir;                          // generated atlases, sounds and fonts; empty: beside the executable
    std::string domain = "http://127.0.0.1:8470/";  // the game server's base address
    std::string realtime = "127.0.0.1:8471";        // the realtime room server
    std::string probe;                              // the network monitor's probe; empty: the realtime server
    std::string worker_module = "cpu_worker";       // the CPU opponent's module
    bool sound = true;
    // The desktop's stand-ins for the phone store and the rewarded-video service (platform/store_billing.hpp,
    // platform/rewarded_video.hpp): no real payment is taken and no ad is shown.
    std::string store = "sandbox";
    std::string video = "none";
    std::string video_publisher = "vexmoor-local-video";
    // Deployment values of the configuration table (its text column, by row): the scrambler's key
    // and marker, store keys and links. The table's values are the defaults.
    std::map<int, std::string> config_text;

    bool operator==(const Settings&) const = default;
};

struct ParseResult {
    bool ok = true;
    bool help = false;
    std::string error;
};

std::string settings_help();
// Reads a JSON settings file into s (absent file: nothing changes). Unknown keys are ignored. A refused
// file changes nothing either: the game then starts as if it were not there.
ParseResult read_settings_file(const std::string& path, Settings& s);
ParseResult parse_command_line(const std::vector<std::string>& args, Settings& s);
std::string default_settings_path();
std::string default_data_dir();

}  // namespace app
