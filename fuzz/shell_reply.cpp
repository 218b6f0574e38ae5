// The game server's replies to a login and to a data transfer, as the shell takes them into the save:
// the reply body as it came over the wire (form-encoded variables). The first byte picks the handler
// and the login's context (a registration or a known player, the language). A `zenbu` value that
// starts with "~" is scrambled here with the deployment's key first, so that inputs reach past the
// cipher to the summary inside. A reply the shell does not take must leave every saved value as it was.
#include "app/S_d.hpp"
#include "app/base645.hpp"
#include "app/embedded_files.hpp"
#include "app/save_store.hpp"
#include "app/tables.hpp"
#include "fuzz/support/check.hpp"
#include "fuzz/support/save_support.hpp"
#include "fuzz/support/temp_dir.hpp"
#include "platform/http.hpp"
#include "shell/data_move.hpp"
#include "shell/login_reply.hpp"
#include "shell/server_keys.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

using nlohmann::json;

namespace {

std::filesystem::path g_dir;
std::string g_first_save;  // the store file of a known player's save, written once

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static fuzz_support::DirGuard guard{fuzz_support::own_dir("shell_reply")};
    g_dir = guard.dir;
    app::S_d::set_tables(app::parse_all_tables([](std::string_view n) { return std::string(app::embedded_file(n)); }));
    app::S_d::set_save_place("0");
    app::save_store::set_data_dir(g_dir);
    app::save_store::write_first_save(app::first_save_values(fuzz_support::fuzz_player()));
    app::save_store::close();
    g_first_save = fuzz_support::read_file(g_dir / "0.json");
    FUZZ_CHECK(!g_first_save.empty());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t mode = data[0];
    std::map<std::string, std::string> reply =
        platform::parse_urlencoded(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    if (auto z = reply.find("zenbu"); z != reply.end() && !z->second.empty() && z->second[0] == '~')
        z->second = app::Base645::encrypt(z->second.substr(1), shell::scrambler_key());

    // A known player's save, fresh for every input.
    fuzz_support::empty(g_dir);
    std::ofstream(g_dir / "0.json", std::ios::binary) << g_first_save;
    app::save_store::set_data_dir(g_dir);
    const auto before = fuzz_support::slot_texts();

    bool taken = true;
    std::string what;
    if (mode & 1) {
        const shell::MoveOutcome outcome = shell::handle_data_move_reply(reply, (mode & 2) != 0);
        taken = outcome.result == shell::MoveResult::moved;
        if (outcome.result == shell::MoveResult::failed) FUZZ_CHECK(!outcome.why.empty());
        what = "data transfer: " + outcome.why;
    } else {
        shell::LoginContext c;
        c.first_come = (mode & 4) != 0;
        c.now_id = "Zx8Cv7";
        c.typed_name = "Neu";
        c.version = 1;
        c.english = (mode & 2) != 0;
        c.plathome = (mode & 8) ? "ios" : "desktop";
        c.card_count = app::S_d::card_data().size();
        const shell::LoginResult r = shell::handle_login_reply(reply, c);
        taken = r.next == shell::LoginNext::update || r.next == shell::LoginNext::start_2;
        if (r.next == shell::LoginNext::failed) FUZZ_CHECK(!r.why.empty());
        what = "login: " + r.why;
    }
    if (!taken)
        FUZZ_CHECK(fuzz_support::slot_texts() == before, "a reply that was not taken changed the save (%s)",
                   what.c_str());
    app::save_store::close();
    return 0;
}
