// The game server's replies that the options screen reads, as the screen's handlers get them: the body
// of ranking.php's reply (the board's rows) or of replay.php's (a stored battle to watch), form-encoded.
// The first byte picks the reply; the rest is the body.
//
// A reply the screen does not take says why and hands the screen nothing: no rows to play, no board.
// A board holds rows with a rate only, each ranked as a competition ranks (1 first, equal rates share
// a rank, any other takes its position). A battle to watch passes every check a stored replay gets and
// sets up as a replay.
#include "app/S_d.hpp"
#include "app/embedded_files.hpp"
#include "app/tables.hpp"
#include "battle/B_d.hpp"
#include "battle/replay_record.hpp"
#include "fuzz/support/check.hpp"
#include "options/reply_rows.hpp"
#include "platform/http.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void check_board(const options::RankingBoard& board) {
    FUZZ_CHECK(board.ranks.size() == board.rates.size() && board.names.size() == board.rates.size());
    FUZZ_CHECK(board.left_out >= 0);
    for (std::size_t i = 0; i < board.ranks.size(); ++i) {
        if (i == 0)
            FUZZ_CHECK(board.ranks[0] == 1);
        else if (board.rates[i] == board.rates[i - 1])
            FUZZ_CHECK(board.ranks[i] == board.ranks[i - 1], "row %zu: an equal rate ranked apart", i);
        else
            FUZZ_CHECK(board.ranks[i] == int(i) + 1, "row %zu ranked %d", i, board.ranks[i]);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    app::S_d::set_tables(app::parse_all_tables([](std::string_view n) { return std::string(app::embedded_file(n)); }));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const app::ReplyVariables reply =
        platform::parse_urlencoded(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    if (data[0] & 1) {
        std::string why;
        const auto board = options::read_ranking_reply(reply, &why);
        if (!board) {
            FUZZ_CHECK(!why.empty(), "a ranking refused without a reason");
            return 0;
        }
        check_board(*board);
        return 0;
    }
    const std::size_t cards = app::S_d::card_data().size();
    const options::ReplayReply answer = options::read_replay_reply(reply, cards);
    if (answer.kind != options::ReplayReply::watch) {
        FUZZ_CHECK(answer.rows.empty(), "a replay reply that is not watched hands over rows");
        if (answer.kind != options::ReplayReply::not_found) FUZZ_CHECK(!answer.why.empty());
        return 0;
    }
    FUZZ_CHECK(answer.rows.is_array() && !answer.rows.empty());
    std::string why;
    const auto record = battle::read_replay_record(answer.rows.back(), cards, &why);
    FUZZ_CHECK(record.has_value(), "the battle to watch fails the replay checks: %s", why.c_str());
    battle::set_up_replay(*record, "Qa3kT9");
    FUZZ_CHECK(battle::B_d::replay_win() == record->win);
    return 0;
}
