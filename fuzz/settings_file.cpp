// The settings file in the user's config folder, and the command line: what a user (or another
// program) wrote there. The first byte picks which; command-line arguments are separated by NUL. A
// refused settings file changes nothing, since the game then starts as if it were not there.
#include "app/settings.hpp"
#include "fuzz/support/check.hpp"
#include "fuzz/support/temp_dir.hpp"
#include "platform/rewarded_video.hpp"
#include "platform/store_billing.hpp"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::filesystem::path g_file;

void check_sound(const app::Settings& s) {
    FUZZ_CHECK(s.screen_width >= 16 && s.screen_width <= 8192 && s.screen_height >= 16 && s.screen_height <= 8192);
    FUZZ_CHECK(platform::store_standin_mode(s.store).has_value());
    FUZZ_CHECK(platform::video_standin_mode(s.video).has_value());
    FUZZ_CHECK(s.frames >= -1);
    for (const auto& [row, text] : s.config_text) FUZZ_CHECK(row >= 0 && row <= 999);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static fuzz_support::DirGuard guard{fuzz_support::own_dir("settings")};
    g_file = guard.dir / "settings.json";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    app::Settings s;
    s.domain = "http://before.test/";
    s.config_text[7] = "before";
    const app::Settings before = s;
    if (data[0] % 2 == 0) {
        std::ofstream(g_file, std::ios::binary | std::ios::trunc) << text;
        const app::ParseResult r = app::read_settings_file(g_file.string(), s);
        if (!r.ok) {
            FUZZ_CHECK(!r.error.empty());
            FUZZ_CHECK(s == before, "a refused settings file (%s) changed the settings", r.error.c_str());
        }
    } else {
        std::vector<std::string> args;
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t end = text.find('\0', start);
            if (end == std::string::npos) end = text.size();
            args.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        // A refused command line ends the program (status 2) before anything reads the settings.
        const app::ParseResult r = app::parse_command_line(args, s);
        if (!r.ok) {
            FUZZ_CHECK(!r.error.empty());
            return 0;
        }
    }
    check_sound(s);
    return 0;
}
