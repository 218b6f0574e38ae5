// Plays a stored battle back headless through the real battle scene on the fast clock and prints
// how it ended and the final rule digest.
//
//   replay_runner RECORD.json [--asset-dir DIR] [--japanese] [--frames N] [--digests]
//
// RECORD.json is one stored battle as the game server keeps it: the "battle.php" fields as a JSON
// object. Exit 0 when the replay ran to its end (decided, or resting after its last record as a
// battle won by disconnection does); 2 for a bad command line; 3 for a damaged record (the field is
// named); 4 when the replay refused one of its records; 5 when it did not end in the frame budget.
#include "tools/battle_tools/replay_run.hpp"
#include "tools/battle_tools/world.hpp"

#include "app/S_d.hpp"
#include "app/save_store.hpp"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

struct Options {
    std::string file;
    std::string asset_dir;
    bool english = true;
    bool digests = false;
    std::uint64_t frames = 400000;
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--asset-dir" && i + 1 < argc) {
            o.asset_dir = argv[++i];
        } else if (a == "--japanese") {
            o.english = false;
        } else if (a == "--digests") {
            o.digests = true;
        } else if (a == "--frames" && i + 1 < argc) {
            char* end = nullptr;
            o.frames = std::strtoull(argv[++i], &end, 10);
            if (!end || *end || o.frames == 0) return false;
        } else if (!a.empty() && a[0] != '-' && o.file.empty()) {
            o.file = a;
        } else {
            return false;
        }
    }
    return !o.file.empty();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: replay_runner RECORD.json [--asset-dir DIR] [--japanese] [--frames N] [--digests]\n");
        return 2;
    }
    std::ifstream in(options.file);
    if (!in) {
        std::fprintf(stderr, "replay_runner: cannot read %s\n", options.file.c_str());
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    const auto fields = nlohmann::json::parse(text.str(), nullptr, false);

    platform::AppConfig config;
    config.mode = platform::RenderMode::null;
    platform::Application app(config);
    std::string error;
    if (!app.open(&error)) {
        std::fprintf(stderr, "replay_runner: %s\n", error.c_str());
        return 1;
    }
    battle_tools::WorldOptions world{battle_tools::asset_dir_for(options.asset_dir, argv[0]), options.english, false};
    battle_tools::open_world(app, world, &error);
    // The battle scene keeps nothing of a replay, but its set-up reads the save: a store of its own.
    auto save = std::make_unique<battle_tools::ScratchSave>("replay_runner", options.english);

    int rc = 0;
    std::string why;
    const auto record = fields.is_discarded() ? std::nullopt : battle_tools::read_stored_replay(fields, &why);
    if (!record) {
        std::fprintf(stderr, "replay_runner: damaged record %s: %s\n", options.file.c_str(),
                     fields.is_discarded() ? "not JSON" : why.c_str());
        rc = 3;
    } else {
        const auto out = battle_tools::run_replay(app, *record, "", options.frames);
        std::printf("replay %s: %s", record->name.c_str(), battle_tools::end_name(out.end));
        if (out.end == battle_tools::ReplayOutcome::End::decided) {
            if (out.losing_seat == -1)
                std::printf(", a draw");
            else
                std::printf(", seat %d lost (stored winner: %s)", out.losing_seat,
                            record->win == 2 ? "draw" : std::to_string(record->win).c_str());
        }
        std::printf(", %zu records run, %" PRIu64 " frames\n", out.digests.size(), out.frames);
        if (options.digests)
            for (const auto& d : out.digests) std::printf("record %d %016" PRIx64 "\n", d.index, d.digest);
        std::printf("digest %016" PRIx64 "\n", out.final_digest);
        if (out.end == battle_tools::ReplayOutcome::End::stopped) {
            std::fprintf(stderr, "replay_runner: the replay refused a record: %s\n", out.why.c_str());
            rc = 4;
        } else if (out.end == battle_tools::ReplayOutcome::End::stalled) {
            std::fprintf(stderr, "replay_runner: %s\n", out.why.c_str());
            rc = 5;
        }
    }
    save.reset();
    battle_tools::close_world();
    return rc;
}
