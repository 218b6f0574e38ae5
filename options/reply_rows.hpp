#pragma once
// The rows of a game-server reply variable as network_data reads them, except that the named members
// keep the texts the server sent: a player named "007" stays "007", an ID "123456" stays a text.
#include "app/codecs.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace options {

app::ReplyTable reply_rows(const app::ReplyVariables& reply, std::string_view name,
                           const std::vector<std::string_view>& text_members);

// The members of a stored battle that are texts however they read.
const std::vector<std::string_view>& replay_texts();

// What the ranking board shows of ranking.php's reply: the rows that carry a rate, in the reply's
// order, with their competition ranks and names (a row without a name shows an empty one).
struct RankingBoard {
    std::vector<int> ranks;
    std::vector<std::int64_t> rates;
    std::vector<std::string> names;
    int left_out = 0;  // rows without a rate
};
// Nothing, with the reason, when the reply's "ranking" variable is not a list of rows.
std::optional<RankingBoard> read_ranking_reply(const app::ReplyVariables& reply, std::string* why);
RankingBoard ranking_board(const nlohmann::json& rows);

// What replay.php's reply leads to: a refusal (no list of rows), no battle of that id, a stored battle
// that fails the replay checks, or the rows to play (the last one is the battle).
struct ReplayReply {
    enum Kind { refused, not_found, broken, watch };
    Kind kind = refused;
    nlohmann::json rows = nlohmann::json::array();
    std::string why;
};
ReplayReply read_replay_reply(const app::ReplyVariables& reply, std::size_t card_count);

}  // namespace options
