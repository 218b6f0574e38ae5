/*
 * Turns game-server reply variables into the rows behind the ranking board and the replay battle.
 * app::network_data reads a variable first, then reply_rows parses the same text again to put back
 * the members that must stay texts. Both read_ functions start from that table and pass its error
 * on as the reason when it is not ok.
 */
#include "options/reply_rows.hpp"

#include "battle/replay_record.hpp"
#include "options/option_rules.hpp"

namespace options {

app::ReplyTable reply_rows(const app::ReplyVariables& reply, std::string_view name,
                           const std::vector<std::string_view>& text_members) {
    app::ReplyTable table = app::network_data(reply, name);
    if (!table.ok() || table.rows.empty()) return table;
    // The reader accepted the variable, so it is a JSON list of as many rows.
    const nlohmann::json raw = nlohmann::json::parse(reply.at(std::string(name)), nullptr, false);
    // Rows are paired by position, so with a different count nothing can be put back. A failed
    // parse gives a discarded value, which is no array and ends here too.
    if (!raw.is_array() || raw.size() != table.rows.size()) return table;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (!raw[i].is_object() || !table.rows[i].is_object()) continue;
        for (std::string_view key : text_members) {
            const auto it = raw[i].find(std::string(key));
            // Only what was sent as a text is put back. A member sent as a number stays as the
            // reader left it, and a missing one is not added.
            if (it != raw[i].end() && it->is_string()) table.rows[i][std::string(key)] = *it;
        }
    }
    return table;
}

const std::vector<std::string_view>& replay_texts() {
    static const std::vector<std::string_view> texts = {"type",  "name",    "finish_type", "room",      "p0_id",
                                                        "p1_id", "p0_name", "p1_name",     "p0_device", "p1_device"};
    return texts;
}

RankingBoard ranking_board(const nlohmann::json& rows) {
    RankingBoard board;
    for (const nlohmann::json& row : rows) {
        // A row without a readable rate takes no rank: 900, none, 800 gives ranks 1 and 2 with
        // left_out at 1. Names and rates are added together, so one index means the same row in
        // all three lists.
        const auto rate = row.is_object() && row.contains("rate") ? rate_value(row["rate"]) : std::nullopt;
        if (!rate) {
            ++board.left_out;
            continue;
        }
        board.rates.push_back(*rate);
        board.names.push_back(row.contains("name") ? text_of(row["name"]) : "");
    }
    board.ranks = competition_ranks(board.rates);
    return board;
}

std::optional<RankingBoard> read_ranking_reply(const app::ReplyVariables& reply, std::string* why) {
    const app::ReplyTable table = reply_rows(reply, "ranking", {"name"});
    if (!table.ok()) {
        if (why) *why = table.error;
        return std::nullopt;
    }
    return ranking_board(table.rows);
}

ReplayReply read_replay_reply(const app::ReplyVariables& reply, std::size_t card_count) {
    ReplayReply out;
    app::ReplyTable table = reply_rows(reply, "replay", replay_texts());
    if (!table.ok()) {
        out.why = table.error;
        return out;
    }
    if (table.rows.empty()) {
        out.kind = ReplayReply::not_found;
        return out;
    }
    // The battle plays the last row: it gets every check a stored replay gets before anything starts.
    if (!battle::read_replay_record(table.rows.back(), card_count, &out.why)) {
        out.kind = ReplayReply::broken;
        return out;
    }
    out.kind = ReplayReply::watch;
    // The rows are handed over only after the check, so they stay empty for the other three kinds.
    out.rows = std::move(table.rows);
    return out;
}

}  // namespace options
