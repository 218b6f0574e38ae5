#include "standin/game_server/endpoints.hpp"

#include <sodium.h>

#include <ctime>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/S_d.hpp"
#include "app/base645.hpp"
#include "standin/game_server/passwords.hpp"
#include "standin/game_server/tokens.hpp"
#include "standin/support/realtime_credential.hpp"

namespace standin {
namespace {

using nlohmann::json;

constexpr std::int64_t kBig = 1'000'000'000'000;
constexpr const char* kNoResult = "no_result";

Reply refused(int status, std::string why) {
    return Reply{status, {{"error", std::move(why)}}};
}
Reply bad_request(std::string why) {
    return refused(400, std::move(why));
}
Reply unknown_account() {
    return refused(403, "unknown_account");
}
Reply not_the_owner() {
    return refused(403, "token");
}

const std::string* field(const Form& form, const char* name) {
    auto it = form.find(name);
    return it == form.end() ? nullptr : &it->second;
}

// A table variable: "no_result" for no rows, else a JSON list of objects with text members.
std::string table(const std::vector<json>& rows) {
    if (rows.empty()) return kNoResult;
    json list = json::array();
    for (const json& r : rows) list.push_back(r);
    return list.dump();
}

std::string flag(bool b) {
    return b ? "1" : "0";
}

// The scrambled field's words, or nullopt when the field is absent, unreadable or has another word count.
std::optional<std::vector<std::string>> scrambled_words(const Scrambler& s, const Form& form, const char* name,
                                                        std::size_t count) {
    const std::string* f = field(form, name);
    if (!f) return std::nullopt;
    std::optional<std::string> plain = s.read(*f);
    if (!plain) return std::nullopt;
    std::vector<std::string> words = split_blanks(*plain);
    if (words.size() != count) return std::nullopt;
    return words;
}

bool is_name(const std::string& s, bool may_be_empty) {
    return (may_be_empty || !s.empty()) && is_plain_text(s, 16);
}

// Whether the request comes from the account's own device: it carries the account's token, or, for an
// account from before tokens that has none yet, no token at all.
bool token_fits(const std::string& kept_hash, const Form& form) {
    const std::string* token = field(form, "token");
    if (kept_hash.empty()) return !token;
    return token && token_matches(kept_hash, *token);
}

bool from_owner(const Account& account, const Form& form) {
    return token_fits(account.token_hash, form);
}

// The device a moved account was on, which may still hear that its data went elsewhere.
bool from_old_device(const Account& account, const Form& form) {
    return account.flags.trans && account.retired_token_hash && token_fits(*account.retired_token_hash, form);
}

char kind_letter(const std::string& type) {
    return type == "rate" ? 'r' : type == "free" ? 'f' : 'k';
}

}  // namespace

std::optional<std::string> Scrambler::read(std::string_view field) const {
    if (key.empty() || marker.empty()) return std::nullopt;
    std::optional<std::string> plain = app::read_scrambled(field, key, marker);
    // Every text the game scrambles is printable ASCII; anything else is a wrong key or garbage.
    if (!plain) return std::nullopt;
    for (char c : *plain)
        if (c < 0x20 || c > 0x7E) return std::nullopt;
    return plain;
}

std::string Scrambler::encrypt(std::string_view text) const {
    return app::Base645::encrypt(text, key);
}

std::string encode_reply(const Reply& reply) {
    return platform::encode_form(reply.vars);
}

Endpoints::Endpoints(Storage& storage, Seed seed, Scrambler scrambler, Clock clock, EndpointLimits limits)
    : storage_(storage),
      seed_(std::move(seed)),
      scrambler_(std::move(scrambler)),
      clock_(std::move(clock)),
      registrations_(limits.registrations_per_hour, limits.registrations_per_hour / 3600.0),
      account_failures_(limits.account_free_failures, limits.first_wait, limits.longest_wait),
      address_failures_(limits.address_free_failures, limits.first_wait, limits.longest_wait),
      replays_(limits.replay_burst, limits.replays_per_second) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

std::optional<Reply> Endpoints::handle(std::string_view path, const Form& form, const Caller& caller) {
    using Handler = Reply (Endpoints::*)(const Form&, const Caller&);
    static const std::pair<std::string_view, Handler> routes[] = {
        {"/login.php", &Endpoints::login},
        {"/data_move.php", &Endpoints::data_move},
        {"/upload.php", &Endpoints::upload},
        {"/battle.php", &Endpoints::battle},
        {"/set_ranking.php", &Endpoints::set_ranking},
        {"/ranking.php", &Endpoints::ranking},
        {"/replay.php", &Endpoints::replay},
        {"/purchase.php", &Endpoints::purchase},
    };
    for (const auto& [p, h] : routes)
        if (p == path) return (this->*h)(form, caller);
    return std::nullopt;
}

std::string Endpoints::times() const {
    const std::time_t t = std::chrono::system_clock::to_time_t(clock_());
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &local);
    return buf;
}

std::string Endpoints::today() const {
    return times().substr(0, 10);
}

ReplyRow Endpoints::version_row(const std::string& id) const {
    // The seed's secret never leaves the two stand-ins: each player gets a credential of its own, made for
    // its ID and an expiry, under which the room server lets it connect as itself and as nobody else.
    json row = seed_.version;
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(clock_().time_since_epoch());
    const support::RealtimeCredential mine = support::player_realtime_credential(
        row["api"].get<std::string>(), row["secret"].get<std::string>(), id, (now + kRealtimeLifetime).count());
    row["api"] = mine.key;
    row["secret"] = mine.secret;
    return row;
}

void Endpoints::add_login_lists(Reply& reply, const std::string& id, std::int64_t news_id,
                                std::int64_t present_id) const {
    // Rows above what the player has seen: the game raises its maxima from them and stocks the dated ones
    // once, so each row reaches a player once.
    std::vector<json> presents, news, twitter, puzzle;
    for (const SeedRow& r : seed_.presents)
        if (r.id > present_id) presents.push_back(r.row);
    for (const SeedRow& r : seed_.news)
        if (r.id > news_id) news.push_back(r.row);
    const std::string day = today();
    for (const SeedBanner& b : seed_.twitter)
        if (b.start_date <= day && day <= b.end_date) twitter.push_back(b.row);
    // The day's puzzle: the newest one already due. The game takes it only when it is the one row.
    const SeedPuzzle* due = nullptr;
    for (const SeedPuzzle& p : seed_.puzzles)
        if (p.from <= day && (!due || p.from > due->from || (p.from == due->from && p.id > due->id))) due = &p;
    if (due) {
        json row = due->row;
        puzzle.push_back(std::move(row));
    }
    reply.vars.emplace_back("present", table(presents));
    reply.vars.emplace_back("news", table(news));
    reply.vars.emplace_back("twitter", table(twitter));
    reply.vars.emplace_back("tumemasu", table(puzzle));
    reply.vars.emplace_back("version", table({version_row(id)}));
}

Reply Endpoints::login(const Form& form, const Caller& caller) {
    // ID, login count, last news id, last present id, password (or a placeholder), device id (or one).
    const auto words = scrambled_words(scrambler_, form, "all", 6);
    if (!words) return bad_request("all");
    const std::string& id = (*words)[0];
    const auto count = read_integer((*words)[1], 0, kBig);
    const auto news_id = read_integer((*words)[2], -kBig, kBig);
    const auto present_id = read_integer((*words)[3], -kBig, kBig);
    if (!is_player_id(id) || !count || !news_id || !present_id) return bad_request("all");

    Reply reply;
    // A player with a save has raised its login count before sending, so 0 is a registration. A known
    // player's places 5 and 6 hold placeholders, never a secret: nothing on the device could be checked.
    if (*count == 0) {
        const std::string& password = (*words)[4];
        if (!is_password(password) || !is_plain_text((*words)[5], 64)) return bad_request("all");
        // An ID already taken: no `player`, and the game draws another. Known before any hashing, and
        // again after it for an ID taken in the meantime.
        const Reply taken{200, {{"times", times()}}};
        if (storage_.find_account(id)) return taken;
        if (!registrations_.take(caller.address, clock_())) return refused(429, "too_many");
        const std::optional<std::string> hash = hash_password(password);
        if (!hash) return refused(503, "busy");
        const std::string token = new_token();
        if (!storage_.create_account(id, *hash, token_hash(token))) return taken;
        reply.vars.emplace_back("player", table({json{{"ban", "0"}, {"trans", "0"}, {"god", "0"}}}));
        reply.vars.emplace_back("token", token);
    } else {
        // Only the account's own device learns its flags or takes its restore.
        const std::optional<Account> account = storage_.find_account(id);
        if (!account) return Reply{200, {{"times", times()}}};
        const bool owner = from_owner(*account, form);
        if (!owner && !from_old_device(*account, form)) return not_the_owner();
        // The account just read says all a login needs, unless a restore waits: taking it is a write. The
        // old device of a moved account hears only the flags, which the game takes as a ban.
        const bool restore = owner && account->flags.god && !account->flags.can_not;
        const std::optional<LoginView> view = restore ? storage_.login(id) : LoginView{account->flags, std::nullopt};
        if (!view) return Reply{200, {{"times", times()}}};
        if (view->flags.can_not) return Reply{200, {{"can_not", "yes"}}};
        json row = {{"ban", flag(view->flags.ban)},
                    {"trans", flag(view->flags.trans)},
                    {"god", flag(view->flags.god && restore)}};
        if (view->restore) {
            const auto parts = read_save_summary(*view->restore);
            if (!parts) {
                row["god"] = "0";
            } else {
                for (std::size_t i = 0; i < parts->size(); ++i) row[save_summary_names()[i]] = (*parts)[i];
            }
        }
        reply.vars.emplace_back("player", table({row}));
        // An account from before tokens gets one now; from then on it needs it.
        if (owner && account->token_hash.empty()) {
            const std::string token = new_token();
            if (storage_.claim_token(id, token_hash(token))) reply.vars.emplace_back("token", token);
        }
    }
    reply.vars.emplace_back("times", times());
    add_login_lists(reply, id, *news_id, *present_id);
    return reply;
}

Reply Endpoints::data_move(const Form& form, const Caller& caller) {
    const auto words = scrambled_words(scrambler_, form, "id", 2);
    if (!words) return bad_request("id");
    const std::string& id = (*words)[0];
    const std::string& password = (*words)[1];
    const auto now = clock_();
    // A caller that has guessed wrong too often, at this account or at any, waits before it may guess
    // again; the wait is answered at once, with no hashing.
    if (!address_failures_.may_try(caller.address, now) || !account_failures_.may_try(id, now))
        return refused(429, "too_many");
    const Reply not_match{200, {{"not_match", "1"}}};
    const std::optional<Account> account =
        is_player_id(id) && is_password(password) ? storage_.find_account(id) : std::nullopt;
    if (!account) {
        address_failures_.failed(caller.address, now);
        return not_match;
    }
    const std::optional<bool> right = check_password(account->password_hash, password);
    if (!right) return refused(503, "busy");
    if (!*right) {
        address_failures_.failed(caller.address, now);
        account_failures_.failed(id, now);
        return not_match;
    }
    account_failures_.succeeded(id);
    // The device the account moves to gets a token of its own; the one the account had is retired.
    const std::string token = new_token();
    const MoveResult moved = storage_.move_account(id, token_hash(token));
    if (moved.outcome == MoveOutcome::unknown) return Reply{200, {{"not_match", "1"}}};
    if (moved.outcome == MoveOutcome::not_movable) return Reply{200, {{"not_move", "1"}}};
    // Three signs of our own in front, which the game drops.
    std::string text;
    for (int i = 0; i < 3; ++i) text += app::Base645::alphabet[randombytes_uniform(64)];
    text += moved.summary;
    return Reply{200, {{"zenbu", scrambler_.encrypt(text)}, {"token", token}}};
}

Reply Endpoints::upload(const Form& form, const Caller&) {
    const auto id = scrambled_words(scrambler_, form, "id", 1);
    if (!id || !is_player_id((*id)[0])) return bad_request("id");
    const auto all = field(form, "all");
    const std::optional<std::string> summary = all ? scrambler_.read(*all) : std::nullopt;
    if (!summary || !read_save_summary(*summary)) return bad_request("all");
    const std::string* name = field(form, "name");
    if (!name || !is_name(*name, true)) return bad_request("name");
    const std::optional<Account> account = storage_.find_account((*id)[0]);
    if (!account) return unknown_account();
    if (!from_owner(*account, form)) return not_the_owner();
    switch (storage_.store_upload((*id)[0], *name, *summary)) {
        case UploadOutcome::stored:
            return Reply{200, {{"result", "ok"}}};
        case UploadOutcome::older:
            return refused(409, "older");
        case UploadOutcome::unknown_account:
            break;
    }
    return unknown_account();
}

Reply Endpoints::battle(const Form& form, const Caller&) {
    static const char* const names[] = {"type",    "name",    "phase",    "win",       "seed",      "finish_type",
                                        "room",    "p0_id",   "p0_chara", "p0_deck",   "p0_jewel",  "p0_name",
                                        "p0_rate", "p1_id",   "p1_chara", "p1_deck",   "p1_jewel",  "p1_name",
                                        "p1_rate", "p0_time", "p1_time",  "p0_device", "p1_device", "network_catch"};
    BattleRecord record;
    for (const char* n : names) {
        const std::string* v = field(form, n);
        if (!v) return bad_request(n);
        record[n] = *v;
    }
    auto bad = [&](const char* n) { return bad_request(n); };
    const std::string& type = record["type"];
    if (type != "rate" && type != "free" && type != "friend") return bad("type");
    const std::string& name = record["name"];
    const std::string& alphabet = app::S_d::random_str();
    if (name.size() != 5 || name[0] != kind_letter(type) || name.find_first_not_of(alphabet, 1) != std::string::npos)
        return bad("name");
    if (!is_record_list(record["phase"], 20000)) return bad("phase");
    if (!read_integer(record["win"], 0, 2)) return bad("win");
    if (!read_integer(record["seed"], 0, kBig)) return bad("seed");
    const std::string& finish = record["finish_type"];
    if (finish != "normal" && finish != "surrender" && finish != "disconnect") return bad("finish_type");
    if (!is_plain_text(record["room"], 64) || record["room"].empty()) return bad("room");
    for (const char* seat : {"p0_", "p1_"}) {
        const std::string p = seat;
        if (!is_player_id(record[p + "id"])) return bad_request(p + "id");
        if (!read_integer(record[p + "chara"], 0, 999)) return bad_request(p + "chara");
        if (!is_integer_list(record[p + "deck"], 0)) return bad_request(p + "deck");
        if (!read_integer(record[p + "jewel"], 0, 4)) return bad_request(p + "jewel");
        if (!is_name(record[p + "name"], false)) return bad_request(p + "name");
        if (!read_integer(record[p + "rate"], -kBig, kBig)) return bad_request(p + "rate");
        if (!read_integer(record[p + "time"], 0, kBig)) return bad_request(p + "time");
        if (!is_plain_text(record[p + "device"], 64)) return bad_request(p + "device");
    }
    const std::string& catch_text = record["network_catch"];
    if (catch_text.size() > 1024 || !json::accept(catch_text) ||
        catch_text.find_first_not_of(" \t\r\n") == std::string::npos ||
        catch_text[catch_text.find_first_not_of(" \t\r\n")] != '[')
        return bad("network_catch");
    // The poster is one of the two players: the winner's device posts the battle they played.
    const std::optional<Account> seat0 = storage_.find_account(record["p0_id"]);
    const std::optional<Account> seat1 = storage_.find_account(record["p1_id"]);
    if (!seat0 || !seat1) return unknown_account();
    if (!from_owner(*seat0, form) && !from_owner(*seat1, form)) return not_the_owner();
    // One battle has one result: a second post of it (the same name, seed and seats; each peer may have
    // seen itself win) changes nothing, and the first stays.
    for (const BattleRecord& stored : storage_.battles_named(name, type, kReplayRows))
        if (stored.at("seed") == record["seed"] && stored.at("p0_id") == record["p0_id"] &&
            stored.at("p1_id") == record["p1_id"])
            return Reply{200, {{"result", "duplicate"}}};
    if (!storage_.store_battle(record)) return unknown_account();
    return Reply{200, {{"result", "ok"}}};
}

Reply Endpoints::set_ranking(const Form& form, const Caller&) {
    // Seat 0's ID and rating, seat 1's ID and rating, the season.
    const auto words = scrambled_words(scrambler_, form, "all", 5);
    if (!words) return bad_request("all");
    const auto rate0 = read_integer((*words)[1], -kBig, kBig);
    const auto rate1 = read_integer((*words)[3], -kBig, kBig);
    const auto season = read_integer((*words)[4], 1, kBig);
    if (!is_player_id((*words)[0]) || !is_player_id((*words)[2]) || !rate0 || !rate1 || !season)
        return bad_request("all");
    const std::string* name0 = field(form, "name_1");
    const std::string* name1 = field(form, "name_2");
    if (!name0 || !is_name(*name0, false)) return bad_request("name_1");
    if (!name1 || !is_name(*name1, false)) return bad_request("name_2");
    const std::optional<Account> account0 = storage_.find_account((*words)[0]);
    const std::optional<Account> account1 = storage_.find_account((*words)[2]);
    if (!account0 || !account1) return unknown_account();
    if (!from_owner(*account0, form) && !from_owner(*account1, form)) return not_the_owner();
    // The winner's device posts both ratings, as the battle settled them: whoever holds one seat's token
    // may post (what the ratings say is that device's word; see docs/game_server.md).
    if (!storage_.store_ranking(*season, {{(*words)[0], *name0, *rate0}, {(*words)[2], *name1, *rate1}}))
        return unknown_account();
    return Reply{200, {{"result", "ok"}}};
}

Reply Endpoints::ranking(const Form&, const Caller&) {
    std::vector<json> rows;
    for (const RankingRow& r : storage_.ranking(seed_.season, kRankingRows))
        rows.push_back(json{{"rate", std::to_string(r.rate)}, {"name", r.name}});
    return Reply{200, {{"ranking", table(rows)}}};
}

Reply Endpoints::replay(const Form& form, const Caller& caller) {
    // Each row names both players: answered at the pace of a player looking replays up, not of a crawler.
    if (!replays_.take(caller.address, clock_())) return refused(429, "too_many");
    const std::string* id = field(form, "id");
    const std::string* type = field(form, "type");
    // The id field's own characters; anything else cannot name a stored battle.
    static const std::string id_chars = "0123456789_QWERTYUIOPASDFGHJKLZXCVBNMqwertyuiopasdfghjklzxcvbnm";
    std::string kind;
    if (type)
        kind = *type == "rate_battle"     ? "rate"
               : *type == "free_battle"   ? "free"
               : *type == "friend_battle" ? "friend"
                                          : "";
    if (!id || id->empty() || id->size() > 17 || id->find_first_not_of(id_chars) != std::string::npos || kind.empty())
        return Reply{200, {{"replay", kNoResult}}};
    std::vector<json> rows;
    for (const BattleRecord& r : storage_.battles_named(*id, kind, kReplayRows)) rows.push_back(json(r));
    return Reply{200, {{"replay", table(rows)}}};
}

Reply Endpoints::purchase(const Form& form, const Caller&) {
    // ID, crystal pack kind, the store's order id.
    const auto words = scrambled_words(scrambler_, form, "all", 3);
    if (!words) return bad_request("all");
    const auto kind = read_integer((*words)[1], 1, 4);
    const std::string& order = (*words)[2];
    if (!is_player_id((*words)[0]) || !kind || order.empty() || order.size() > 128) return bad_request("all");
    const std::optional<Account> account = storage_.find_account((*words)[0]);
    if (!account) return unknown_account();
    if (!from_owner(*account, form)) return not_the_owner();
    switch (storage_.store_purchase((*words)[0], static_cast<int>(*kind), order)) {
        case PurchaseOutcome::stored:
            return Reply{200, {{"result", "ok"}}};
        case PurchaseOutcome::duplicate:
            // The same order reported again: counted once.
            return Reply{200, {{"result", "duplicate"}}};
        case PurchaseOutcome::unknown_account:
            break;
    }
    return unknown_account();
}

}  // namespace standin
