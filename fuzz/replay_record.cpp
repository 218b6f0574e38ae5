// A stored battle as replay.php hands it back: the reply variable's text, read by the game's reply
// reader and then row by row by the replay reader. A row that is taken describes a battle a client
// could have played, every field in range, and sets up a replay; one that is refused says why and
// sets up nothing.
#include "battle/replay_record.hpp"
#include "app/S_d.hpp"
#include "app/codecs.hpp"
#include "app/embedded_files.hpp"
#include "app/tables.hpp"
#include "battle/B_d.hpp"
#include "fuzz/support/check.hpp"

#include <cstddef>
#include <cstdint>
#include <numeric>
#include <string_view>

namespace {

void check_taken(const battle::ReplayRecord& r, std::size_t cards) {
    FUZZ_CHECK(r.seed >= 0 && r.seed < battle::k_replay_seeds);
    FUZZ_CHECK(r.win >= 0 && r.win <= 2);
    FUZZ_CHECK(!r.name.empty());
    for (int s = 0; s < 2; ++s) {
        const auto& deck = r.decks[std::size_t(s)];
        FUZZ_CHECK(deck.size() == cards, "deck %d has %zu entries", s, deck.size());
        for (int c : deck) FUZZ_CHECK(c >= 0 && c <= 2);
        FUZZ_CHECK(std::accumulate(deck.begin(), deck.end(), 0) == 25);
        FUZZ_CHECK(r.chara[std::size_t(s)] >= 0 && r.chara[std::size_t(s)] < battle::k_replay_avatars);
        FUZZ_CHECK(r.jewel[std::size_t(s)] >= 0 && r.jewel[std::size_t(s)] <= 4);
    }
    // Both mulligan lists, then only records of a known shape: the battle never meets a null one.
    FUZZ_CHECK(r.phase.size() >= 2 && r.phase[0] && r.phase[1]);
    for (std::size_t i = 2; i < r.phase.size(); ++i) FUZZ_CHECK(r.phase[i] && battle::record_shape_ok(*r.phase[i]));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    app::S_d::set_tables(app::parse_all_tables([](std::string_view n) { return std::string(app::embedded_file(n)); }));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const app::ReplyTable table = app::network_data(text, {"name", "p0_name", "p1_name", "p0_id", "p1_id"});
    if (!table.ok()) return 0;
    const std::size_t cards = app::S_d::card_data().size();
    for (const auto& row : table.rows) {
        std::string why;
        const auto record = battle::read_replay_record(row, cards, &why);
        if (!record) {
            FUZZ_CHECK(!why.empty());
            continue;
        }
        check_taken(*record, cards);
        battle::set_up_replay(*record, "Qa3kT9");
        FUZZ_CHECK(battle::B_d::replay_win() == record->win);
    }
    return 0;
}
