// Requests to the stand-in game server: form bodies as they come off the wire, read by the strict form
// reader and answered by the endpoints. An input is up to eight requests, one a line, each line's first
// byte picking the endpoint; they run in turn against one empty server, so that a registration can be
// followed by an upload, a battle or a purchase of that account. A field value that
// starts with "~" is scrambled here with the deployment's key first, so that inputs reach past the
// scrambler to the fields inside; a value of "@" is the token the last reply handed out, so that inputs
// reach past the account checks too. Every reply must read with the game's own reply readers, and storage
// must only ever be handed checked values.
#include "app/S_d.hpp"
#include "app/base645.hpp"
#include "app/codecs.hpp"
#include "app/embedded_files.hpp"
#include "app/tables.hpp"
#include "fuzz/support/check.hpp"
#include "platform/http.hpp"
#include "platform/random_source.hpp"
#include "standin/game_server/config.hpp"
#include "standin/game_server/endpoints.hpp"
#include "standin/game_server/fields.hpp"
#include "standin/game_server/passwords.hpp"
#include "standin/game_server/seed.hpp"
#include "standin/game_server/tokens.hpp"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace standin {

// Argon2id takes 64 MiB and tens of milliseconds a hash: this process stands in a plain one, so that
// registration and the data transfer are fuzzed at the speed of the rest.
std::optional<std::string> hash_password(const std::string& password) {
    return "fuzz$" + password;
}
std::optional<bool> check_password(const std::string& hash, const std::string& password) {
    return hash == "fuzz$" + password;
}

}  // namespace standin

namespace {

using namespace standin;

bool is_summary(const std::string& s) {
    return read_save_summary(s).has_value();
}

// Keeps what the endpoints store, in memory, and checks that every value was checked before it came.
class CheckingStorage final : public Storage {
public:
    bool create_account(const std::string& id, const std::string& password_hash,
                        const std::string& token_hash) override {
        FUZZ_CHECK(is_player_id(id) && token_hash.size() == 64);
        return accounts_.emplace(id, Account{id, password_hash, "", {}, token_hash}).second;
    }
    bool claim_token(const std::string& id, const std::string& token_hash) override {
        auto it = accounts_.find(id);
        if (it == accounts_.end() || !it->second.token_hash.empty()) return false;
        it->second.token_hash = token_hash;
        return true;
    }
    std::optional<Account> find_account(const std::string& id) override {
        auto it = accounts_.find(id);
        if (it == accounts_.end()) return std::nullopt;
        return it->second;
    }
    std::optional<LoginView> login(const std::string& id) override {
        auto it = accounts_.find(id);
        if (it == accounts_.end()) return std::nullopt;
        LoginView view{it->second.flags, std::nullopt};
        if (it->second.flags.god && uploads_.count(id)) {
            view.restore = uploads_[id];
            it->second.flags.god = false;
        }
        return view;
    }
    UploadOutcome store_upload(const std::string& id, const std::string& name, const std::string& summary) override {
        FUZZ_CHECK(is_player_id(id) && is_plain_text(name, 16) && is_summary(summary), "upload %s",
                   log_escape(summary).c_str());
        auto it = accounts_.find(id);
        if (it == accounts_.end()) return UploadOutcome::unknown_account;
        if (uploads_.count(id) && summary_is_older(summary, uploads_[id])) return UploadOutcome::older;
        if (!name.empty()) it->second.name = name;
        uploads_[id] = summary;
        // The operator marks some accounts for a restore on the next login.
        it->second.flags.god = summary.size() % 2 == 0;
        return UploadOutcome::stored;
    }
    std::optional<std::string> latest_upload(const std::string& id) override {
        auto it = uploads_.find(id);
        if (it == uploads_.end()) return std::nullopt;
        return it->second;
    }
    MoveResult move_account(const std::string& id, const std::string& token_hash) override {
        auto it = accounts_.find(id);
        if (it == accounts_.end()) return {};
        if (it->second.flags.trans || !uploads_.count(id)) return {MoveOutcome::not_movable, ""};
        it->second.flags.trans = true;
        it->second.retired_token_hash = it->second.token_hash;
        it->second.token_hash = token_hash;
        return {MoveOutcome::moved, uploads_[id]};
    }
    bool store_battle(const BattleRecord& record) override {
        for (const char* seat : {"p0_id", "p1_id"}) FUZZ_CHECK(is_player_id(record.at(seat)));
        FUZZ_CHECK(is_plain_text(record.at("p0_name"), 16) && is_plain_text(record.at("p1_name"), 16));
        if (!accounts_.count(record.at("p0_id")) || !accounts_.count(record.at("p1_id"))) return false;
        if (battles_.size() < 64) battles_.push_back(record);
        return true;
    }
    std::vector<BattleRecord> battles_named(const std::string& name, const std::string& type,
                                            std::size_t limit) override {
        std::vector<BattleRecord> out;
        for (const BattleRecord& r : battles_)
            if (r.at("name") == name && r.at("type") == type && out.size() < limit) out.push_back(r);
        return out;
    }
    bool store_ranking(std::int64_t, const std::vector<RankingSeat>& seats) override {
        FUZZ_CHECK(seats.size() <= 2);
        for (const RankingSeat& s : seats) {
            FUZZ_CHECK(is_player_id(s.id) && is_plain_text(s.name, 16) && !s.name.empty());
            if (!accounts_.count(s.id)) return false;
        }
        for (const RankingSeat& s : seats) rates_[s.id] = {s.name, s.rate};
        return true;
    }
    std::vector<RankingRow> ranking(std::int64_t, std::size_t limit) override {
        std::vector<RankingRow> out;
        for (const auto& [id, row] : rates_)
            if (out.size() < limit) out.push_back(row);
        return out;
    }
    PurchaseOutcome store_purchase(const std::string& id, int kind, const std::string& order_id) override {
        FUZZ_CHECK(is_player_id(id) && kind >= 1 && kind <= 4 && !order_id.empty() && order_id.size() <= 128);
        if (!accounts_.count(id)) return PurchaseOutcome::unknown_account;
        return orders_.insert(order_id).second ? PurchaseOutcome::stored : PurchaseOutcome::duplicate;
    }
    bool set_flags(const std::string& id, const AccountFlags& flags) override {
        auto it = accounts_.find(id);
        if (it == accounts_.end()) return false;
        it->second.flags = flags;
        return true;
    }
    StorageCounts counts() override {
        return {std::int64_t(accounts_.size()), std::int64_t(uploads_.size()), std::int64_t(battles_.size()),
                std::int64_t(rates_.size()), std::int64_t(orders_.size())};
    }

private:
    std::map<std::string, Account> accounts_;
    std::map<std::string, std::string> uploads_;
    std::vector<BattleRecord> battles_;
    std::map<std::string, RankingRow> rates_;
    std::set<std::string> orders_;
};

Seed g_seed;
Scrambler g_scrambler;

// The variables the game reads as tables of rows.
bool is_table(const std::string& name) {
    static const std::set<std::string> tables = {"player",   "present", "news",    "twitter",
                                                 "tumemasu", "version", "ranking", "replay"};
    return tables.count(name) != 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    app::S_d::set_tables(app::parse_all_tables([](std::string_view n) { return std::string(app::embedded_file(n)); }));
    const SeedResult seed = load_seed(std::string(VEXMOOR_SOURCE_DIR) + "/standin/game_server/seed/seed.json");
    FUZZ_CHECK(seed.seed.has_value(), "the shipped seed: %s", seed.error.c_str());
    g_seed = *seed.seed;
    g_scrambler = configured_scrambler();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const char* const paths[] = {"/login.php",       "/data_move.php", "/upload.php", "/battle.php",
                                        "/set_ranking.php", "/ranking.php",   "/replay.php", "/purchase.php"};
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    CheckingStorage storage;
    Endpoints endpoints(storage, g_seed, g_scrambler,
                        [] { return std::chrono::system_clock::time_point(std::chrono::seconds(1'715'000'000)); });
    platform::SeededRandomSource random(7);
    std::string last_token;

    std::size_t start = 0;
    for (int n = 0; n < 8 && start < body.size(); ++n) {
        std::size_t end = body.find('\n', start);
        if (end == std::string_view::npos) end = body.size();
        if (end == start) {
            start = end + 1;
            continue;
        }
        const char* path = paths[static_cast<unsigned char>(body[start]) % 8];
        const std::string_view request = body.substr(start + 1, end - start - 1);
        start = end + 1;

        std::optional<Form> form = parse_form(request);
        if (!form) continue;
        for (auto& [name, value] : *form) {
            if (!value.empty() && value[0] == '~')
                value = app::Base645::encrypts(value.substr(1), g_scrambler.key, g_scrambler.marker, random);
            if (value == "@") value = last_token;
        }
        const std::optional<Reply> reply = endpoints.handle(path, *form);
        FUZZ_CHECK(reply.has_value());
        FUZZ_CHECK(reply->status == 200 || reply->status == 400 || reply->status == 403 || reply->status == 409 ||
                   reply->status == 429 || reply->status == 503);

        // The game reads the reply as it came over the wire: every table variable as rows.
        const std::map<std::string, std::string> vars = platform::parse_urlencoded(encode_reply(*reply));
        if (auto t = vars.find("token"); t != vars.end()) {
            FUZZ_CHECK(is_token(t->second));
            last_token = t->second;
        }
        FUZZ_CHECK(vars.size() == reply->vars.size());
        for (const auto& [name, value] : reply->vars) {
            FUZZ_CHECK(vars.at(name) == value, "%s", name.c_str());
            if (!is_table(name)) continue;
            const app::ReplyTable table = app::network_data(vars, name);
            FUZZ_CHECK(table.ok(), "%s: %s", path, table.error.c_str());
        }
    }
    return 0;
}
