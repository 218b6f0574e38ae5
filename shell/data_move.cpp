/*
 * Scrambles the credentials for a transfer request and turns the server's answer into one save
 * write or an outcome that says why not. The request field and zenbu go through the same Base645
 * key. The handler cuts the deciphered text into pieces, converts them to optionals and tests
 * every optional before the single save_data call, so an outcome other than moved leaves the save
 * untouched.
 */
#include "shell/data_move.hpp"

#include "app/S_d.hpp"
#include "app/base645.hpp"
#include "shell/reply_values.hpp"
#include "shell/server_keys.hpp"

namespace shell {

using nlohmann::json;

namespace {

constexpr std::size_t k_summary_values = 10;
constexpr std::size_t k_summary_lead = 3;

// Opens a new piece at each blank, so the piece count is the number of blanks plus one: "a  b"
// gives "a", "" and "b", and an empty text gives one empty piece. The handler's count check relies
// on this.
std::vector<std::string> split_blanks(const std::string& text) {
    std::vector<std::string> out(1);
    for (char ch : text) {
        if (ch == ' ')
            out.emplace_back();
        else
            out.back() += ch;
    }
    return out;
}

std::optional<std::int32_t> decimal(const std::string& text) {
    return int_value(json(text));
}

// The text is a JSON list. Parsing runs without exceptions, so malformed text becomes a discarded
// value for int_list_value to judge instead of a throw. With non_negative set, a single negative
// entry rejects the whole list.
std::optional<std::vector<std::int32_t>> counts(const std::string& text, bool non_negative) {
    const json parsed = json::parse(text, nullptr, false);
    auto list = int_list_value(parsed);
    if (!list) return std::nullopt;
    if (non_negative)
        for (std::int32_t n : *list)
            if (n < 0) return std::nullopt;
    return list;
}

json empty_decks(bool english) {
    json deck = json::array();
    deck.push_back(json::array({2, json::array(), english ? "1st deck" : "ファーストデッキ"}));
    for (int i = 1; i < 8; ++i) deck.push_back(json::array({-1, json::array(), ""}));
    return deck;
}

}  // namespace

std::string data_move_field(const std::string& id, const std::string& password, platform::RandomSource& random) {
    return app::Base645::encrypts(id + " " + password, scrambler_key(), scrambler_marker(), random);
}

MoveOutcome handle_data_move_reply(const app::ReplyVariables& reply, bool english) {
    // A variable sent with an empty text counts as absent, so an empty not_match does not stop a
    // move.
    const auto present = [&](const char* name) {
        auto it = reply.find(name);
        return it != reply.end() && !it->second.empty();
    };
    if (present("not_match")) return {MoveResult::not_match, ""};
    if (present("not_move")) return {MoveResult::not_move, ""};
    if (!present("zenbu")) return {MoveResult::failed, "the reply holds none of not_match, not_move and zenbu"};

    // The reply's `token` is a fresh one of the account moved from, which retires the token its old device
    // held; this device keeps its own ID, and with it its own token, so it is not taken.
    const std::string plain = app::Base645::decrypt(reply.at("zenbu"), scrambler_key());
    // substr throws when its start lies past the end, hence this test. Exactly three characters
    // pass it, but then yield one empty piece and fail the count below.
    if (plain.size() < k_summary_lead) return {MoveResult::failed, "zenbu is too short"};
    const std::vector<std::string> v = split_blanks(plain.substr(k_summary_lead));
    if (v.size() != k_summary_values)
        return {MoveResult::failed, "zenbu holds " + std::to_string(v.size()) + " values, not 10"};

    // The position in the text is the only thing that identifies a value, so these indexes must
    // follow the order in which the summary is written.
    const auto rate = decimal(v[0]), money = decimal(v[2]), apple = decimal(v[3]), present_id = decimal(v[8]);
    const auto card = counts(v[1], true);
    const auto win_cpu = counts(v[4], true);
    const auto battle_rate = counts(v[5], false), battle_free = counts(v[6], false),
               battle_friend = counts(v[7], false);
    const auto archive = counts(v[9], false);
    if (!rate || !money || !apple || !present_id) return {MoveResult::failed, "zenbu holds a number that is none"};
    if (!card || !win_cpu || !battle_rate || !battle_free || !battle_friend || !archive)
        return {MoveResult::failed, "zenbu holds a list that is none"};

    // One write: the transferred values themselves, so that no half-moved save can be left behind.
    app::S_d::save_data({{"card", *card},
                         {"apple", *apple},
                         {"money", *money},
                         {"rate", *rate},
                         {"win_cpu", *win_cpu},
                         {"battle_rate", *battle_rate},
                         {"battle_free", *battle_free},
                         {"battle_friend", *battle_friend},
                         {"present_id", *present_id},
                         {"archive", *archive},
                         {"present", json::array()},
                         {"present_stock", json::array()},
                         {"deck", empty_decks(english)}});
    return {MoveResult::moved, ""};
}

}  // namespace shell
