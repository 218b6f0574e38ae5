#include "standin/game_server/sqlite_storage.hpp"

#include <sqlite3.h>

#include <chrono>
#include <map>
#include <string_view>
#include <unordered_map>
#include <utility>

#include <nlohmann/json.hpp>

#include "standin/game_server/fields.hpp"

namespace standin {
namespace {

// Each step moves the schema from version i to i + 1; a step once shipped never changes.
constexpr const char* k_migrations[] = {
    R"sql(
    CREATE TABLE accounts(
        id TEXT PRIMARY KEY,
        password_hash TEXT NOT NULL,
        name TEXT NOT NULL DEFAULT '',
        can_not INTEGER NOT NULL DEFAULT 0,
        ban INTEGER NOT NULL DEFAULT 0,
        trans INTEGER NOT NULL DEFAULT 0,
        god INTEGER NOT NULL DEFAULT 0,
        created INTEGER NOT NULL);
    CREATE TABLE uploads(
        account TEXT PRIMARY KEY REFERENCES accounts(id),
        summary TEXT NOT NULL,
        posts INTEGER NOT NULL,
        updated INTEGER NOT NULL);
    CREATE TABLE battles(
        seq INTEGER PRIMARY KEY AUTOINCREMENT,
        name TEXT NOT NULL,
        type TEXT NOT NULL,
        p0_id TEXT NOT NULL REFERENCES accounts(id),
        p1_id TEXT NOT NULL REFERENCES accounts(id),
        record TEXT NOT NULL,
        created INTEGER NOT NULL);
    CREATE INDEX battles_by_name ON battles(name, type, seq);
    CREATE TABLE rankings(
        season INTEGER NOT NULL,
        account TEXT NOT NULL REFERENCES accounts(id),
        name TEXT NOT NULL,
        rate INTEGER NOT NULL,
        seq INTEGER NOT NULL,
        PRIMARY KEY(season, account));
    CREATE INDEX rankings_by_rate ON rankings(season, rate DESC, seq);
    CREATE TABLE purchases(
        order_id TEXT PRIMARY KEY,
        account TEXT NOT NULL REFERENCES accounts(id),
        kind INTEGER NOT NULL,
        created INTEGER NOT NULL);
    CREATE TABLE counters(name TEXT PRIMARY KEY, value INTEGER NOT NULL);
    )sql",
    // Device tokens: only their hashes; NULL for the accounts from before them until they next log in.
    R"sql(
    ALTER TABLE accounts ADD COLUMN token_hash TEXT;
    )sql",
    // The token a moved account's old device held: '' when it had none, NULL while the account is not moved.
    R"sql(
    ALTER TABLE accounts ADD COLUMN retired_token_hash TEXT;
    )sql",
};

constexpr int k_busy_timeout_ms = 10000;

std::int64_t now_seconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// One SQLite connection and its prepared statements, keyed by their SQL text.
class SqliteStorage::Connection {
public:
    Connection(const std::filesystem::path& path, bool writer) {
        const int rc = sqlite3_open_v2(path.c_str(), &db_,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            const std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
            sqlite3_close(db_);
            db_ = nullptr;
            throw StorageError("cannot open " + path.string() + ": " + why);
        }
        // SQLite opens a file it may not write for reading only, and says so only at the first write.
        if (writer && sqlite3_db_readonly(db_, "main") == 1) {
            sqlite3_close(db_);
            db_ = nullptr;
            throw StorageError("cannot write " + path.string() + ": the file is read-only");
        }
        sqlite3_busy_timeout(db_, k_busy_timeout_ms);
        exec("PRAGMA foreign_keys = ON");
        // The writer syncs every commit, so that an acknowledged write survives a power cut too; one
        // commit serves a whole batch of requests, so the sync is paid once per batch.
        exec(writer ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL");
    }
    ~Connection() {
        for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
        sqlite3_close(db_);
    }

    void exec(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string why = error ? error : sqlite3_errmsg(db_);
            sqlite3_free(error);
            throw StorageError(why);
        }
    }

    // A statement ready to bind (reset and cleared). Every value from a request is bound, never spliced.
    class Statement {
    public:
        Statement(Connection& c, sqlite3_stmt* s) : c_(c), s_(s) {}
        ~Statement() {
            sqlite3_reset(s_);
            sqlite3_clear_bindings(s_);
        }
        Statement& bind(int i, const std::string& v) {
            check(sqlite3_bind_text(s_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT));
            return *this;
        }
        Statement& bind(int i, std::int64_t v) {
            check(sqlite3_bind_int64(s_, i, v));
            return *this;
        }
        // True while a row is there.
        bool step() {
            const int rc = sqlite3_step(s_);
            if (rc == SQLITE_ROW) return true;
            if (rc == SQLITE_DONE) return false;
            throw StorageError(sqlite3_errmsg(c_.db_));
        }
        // Runs a statement that must succeed; false when it broke a uniqueness or foreign-key rule.
        bool run_allowing_constraint() {
            const int rc = sqlite3_step(s_);
            if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
            if ((rc & 0xff) == SQLITE_CONSTRAINT) return false;
            throw StorageError(sqlite3_errmsg(c_.db_));
        }
        std::string text(int col) const {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s_, col));
            return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(s_, col))) : std::string();
        }
        std::int64_t integer(int col) const { return sqlite3_column_int64(s_, col); }
        bool is_null(int col) const { return sqlite3_column_type(s_, col) == SQLITE_NULL; }

    private:
        void check(int rc) {
            if (rc != SQLITE_OK) throw StorageError(sqlite3_errmsg(c_.db_));
        }
        Connection& c_;
        sqlite3_stmt* s_;
    };

    Statement prepare(const char* sql) {
        auto it = statements_.find(std::string_view(sql));
        if (it == statements_.end()) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
                throw StorageError(sqlite3_errmsg(db_));
            // Keyed by the statement's own copy of its text, which lives as long as the statement.
            it = statements_.emplace(std::string_view(sqlite3_sql(stmt)), stmt).first;
        }
        return Statement(*this, it->second);
    }

    int changes() const { return sqlite3_changes(db_); }
    // Runs a statement without a result through the statement cache (for the writer's savepoints).
    void run(const char* sql) { prepare(sql).step(); }

private:
    sqlite3* db_ = nullptr;
    // Looked up by every statement a request runs: hashed once, not compared down a tree.
    std::unordered_map<std::string_view, sqlite3_stmt*> statements_;
};

class SqliteStorage::Lease {
public:
    Lease(SqliteStorage& owner, std::unique_ptr<Connection> c) : owner_(owner), c_(std::move(c)) {}
    Lease(Lease&& o) noexcept : owner_(o.owner_), c_(std::move(o.c_)) {}
    ~Lease() {
        if (!c_) return;
        std::lock_guard lock(owner_.pool_mutex_);
        owner_.idle_.push_back(std::move(c_));
    }
    Connection* operator->() { return c_.get(); }
    Connection& operator*() { return *c_; }

private:
    SqliteStorage& owner_;
    std::unique_ptr<Connection> c_;
};

namespace {

using Connection = SqliteStorage::Connection;

// Runs fn inside `begin` ... COMMIT; any throw rolls back.
template <typename Fn>
auto in_transaction(Connection& c, const char* begin, Fn&& fn) {
    c.exec(begin);
    try {
        if constexpr (std::is_void_v<decltype(fn())>) {
            fn();
            c.exec("COMMIT");
        } else {
            auto result = fn();
            c.exec("COMMIT");
            return result;
        }
    } catch (...) {
        try {
            c.exec("ROLLBACK");
        } catch (...) {
        }
        throw;
    }
}

// A stored battle as a JSON object of texts, written directly: every field was checked to be valid UTF-8
// (or JSON, which is) before it came here, and battles_named reads it back with the JSON reader.
std::string battle_text(const BattleRecord& record) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out = "{";
    for (const auto& [k, v] : record) {
        if (out.size() > 1) out += ',';
        for (const std::string* text : {&k, &v}) {
            out += '"';
            for (const char ch : *text) {
                const auto c = static_cast<unsigned char>(ch);
                if (c == '"' || c == '\\') {
                    out += '\\';
                    out += ch;
                } else if (c < 0x20) {
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += ch;
                }
            }
            out += '"';
            if (text == &k) out += ':';
        }
    }
    return out + "}";
}

bool account_exists(Connection& c, const std::string& id) {
    auto s = c.prepare("SELECT 1 FROM accounts WHERE id = ?1");
    s.bind(1, id);
    return s.step();
}

std::int64_t next_counter(Connection& c, const std::string& name) {
    auto up = c.prepare(
        "INSERT INTO counters(name, value) VALUES(?1, 1) "
        "ON CONFLICT(name) DO UPDATE SET value = value + 1 RETURNING value");
    up.bind(1, name);
    if (!up.step()) throw StorageError("counter " + name + " did not advance");
    return up.integer(0);
}

}  // namespace

SqliteStorage::SqliteStorage(std::filesystem::path path) : path_(std::move(path)) {
    // SQLite keeps allocation statistics under one process-wide mutex by default: with a hundred workers
    // that mutex, taken by every allocation of every statement, is where they queue. Nothing reads the
    // statistics. It can only be switched off before SQLite starts; later it stays as it is.
    static const bool statistics_off = [] { return sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK; }();
    (void)statistics_off;
    if (path_.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(path_.parent_path(), ec);
    }
    writer_connection_ = std::make_unique<Connection>(path_, true);
    Connection& w = *writer_connection_;
    try {
        // WAL is a property of the file: set once, kept by every later open.
        {
            auto s = w.prepare("PRAGMA journal_mode = WAL");
            if (!s.step() || s.text(0) != "wal") throw StorageError("it cannot use write-ahead logging");
        }
        migrate(w);
    } catch (const StorageError& e) {
        const std::string why = e.what();
        // SQLite's own words name no file ("unable to open database file", "attempt to write a readonly
        // database"): the operator needs to know which one.
        if (why.find(path_.string()) != std::string::npos) throw;
        throw StorageError("cannot use " + path_.string() + ": " + why);
    }
}

SqliteStorage::~SqliteStorage() = default;

int SqliteStorage::schema_version() {
    return static_cast<int>(std::size(k_migrations));
}

std::unique_ptr<SqliteStorage::Connection> SqliteStorage::open_connection() {
    return std::make_unique<Connection>(path_, false);
}

SqliteStorage::Lease SqliteStorage::lease() {
    {
        std::lock_guard lock(pool_mutex_);
        if (!idle_.empty()) {
            auto c = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(c));
        }
    }
    return Lease(*this, open_connection());
}

void SqliteStorage::migrate(Connection& c) {
    in_transaction(c, "BEGIN EXCLUSIVE", [&] {
        int version = 0;
        {
            auto v = c.prepare("PRAGMA user_version");
            if (v.step()) version = static_cast<int>(v.integer(0));
        }
        if (version > schema_version())
            throw StorageError(path_.string() + " has schema version " + std::to_string(version) +
                               ", newer than this program's " + std::to_string(schema_version()));
        for (int i = version; i < schema_version(); ++i) c.exec(k_migrations[i]);
        // Written even when it is unchanged: a file that cannot take this write is refused now, at the
        // start, not at the first player's request.
        c.exec(("PRAGMA user_version = " + std::to_string(schema_version())).c_str());
    });
}

template <typename Fn>
auto SqliteStorage::write(Fn&& fn) {
    using Result = decltype(fn(std::declval<Connection&>()));
    if constexpr (std::is_void_v<Result>) {
        Write w{[&](Connection& c) { fn(c); }};
        submit(w);
    } else {
        std::optional<Result> result;
        Write w{[&](Connection& c) { result = fn(c); }};
        submit(w);
        return std::move(*result);
    }
}

namespace {

template <typename W>
void answer(W& w, bool lead) {
    auto promise = std::move(w.answer);
    promise.set_value(lead);
}

}  // namespace

void SqliteStorage::submit(Write& w) {
    auto answered = w.answer.get_future();
    bool lead = false;
    {
        std::lock_guard lock(write_mutex_);
        writes_.push_back(&w);
        lead = !committing_;
        committing_ = true;
    }
    // Either this request finds the writer free and runs the next batch for everyone waiting, or it waits
    // until a batch has taken it and is committed, or until it is handed the writer as first in line.
    if (!lead) lead = answered.get();
    if (!lead) {
        if (w.error) std::rethrow_exception(w.error);
        return;
    }
    std::vector<Write*> batch;
    {
        std::lock_guard lock(write_mutex_);
        while (!writes_.empty() && batch.size() < k_max_batch) {
            batch.push_back(writes_.front());
            writes_.pop_front();
        }
    }
    run_batch(batch);
    {
        std::lock_guard lock(write_mutex_);
        if (writes_.empty())
            committing_ = false;
        else
            answer(*writes_.front(), true);
    }
    for (Write* x : batch)
        if (x != &w) answer(*x, false);
    if (w.error) std::rethrow_exception(w.error);
}

void SqliteStorage::run_batch(std::vector<Write*>& batch) {
    Connection& c = *writer_connection_;
    // Nothing of the batch is committed: every write not failed already fails with what broke it.
    auto abandon = [&] {
        for (Write* w : batch)
            if (!w->error) w->error = std::current_exception();
        try {
            c.exec("ROLLBACK");
        } catch (...) {
        }
    };
    try {
        c.run("BEGIN IMMEDIATE");
    } catch (...) {
        for (Write* w : batch) w->error = std::current_exception();
        return;
    }
    for (Write* w : batch) {
        try {
            c.run("SAVEPOINT one_write");
            w->run(c);
            c.run("RELEASE one_write");
        } catch (...) {
            w->error = std::current_exception();
            try {
                c.run("ROLLBACK TO one_write");
                c.run("RELEASE one_write");
            } catch (...) {
                return abandon();  // the transaction itself is broken
            }
        }
    }
    try {
        c.run("COMMIT");
    } catch (...) {
        abandon();
    }
}

bool SqliteStorage::create_account(const std::string& id, const std::string& password_hash,
                                   const std::string& token_hash) {
    return write([&](Connection& c) {
        // No token (as for the accounts from before them) is NULL, which the first login then claims.
        auto s = c.prepare(
            "INSERT INTO accounts(id, password_hash, token_hash, created) VALUES(?1, ?2, nullif(?3, ''), ?4)");
        s.bind(1, id).bind(2, password_hash).bind(3, token_hash).bind(4, now_seconds());
        return s.run_allowing_constraint();
    });
}

bool SqliteStorage::claim_token(const std::string& id, const std::string& token_hash) {
    return write([&](Connection& c) {
        auto s = c.prepare("UPDATE accounts SET token_hash = ?2 WHERE id = ?1 AND token_hash IS NULL");
        s.bind(1, id).bind(2, token_hash).step();
        return c.changes() > 0;
    });
}

std::optional<Account> SqliteStorage::find_account(const std::string& id) {
    auto c = lease();
    auto s = c->prepare(
        "SELECT id, password_hash, name, can_not, ban, trans, god, coalesce(token_hash, ''), retired_token_hash "
        "FROM accounts WHERE id = ?1");
    s.bind(1, id);
    if (!s.step()) return std::nullopt;
    Account a;
    a.id = s.text(0);
    a.password_hash = s.text(1);
    a.name = s.text(2);
    a.flags = {s.integer(3) != 0, s.integer(4) != 0, s.integer(5) != 0, s.integer(6) != 0};
    a.token_hash = s.text(7);
    if (!s.is_null(8)) a.retired_token_hash = s.text(8);
    return a;
}

namespace {

std::optional<AccountFlags> read_flags(Connection& c, const std::string& id) {
    auto s = c.prepare("SELECT can_not, ban, trans, god FROM accounts WHERE id = ?1");
    s.bind(1, id);
    if (!s.step()) return std::nullopt;
    return AccountFlags{s.integer(0) != 0, s.integer(1) != 0, s.integer(2) != 0, s.integer(3) != 0};
}

}  // namespace

std::optional<LoginView> SqliteStorage::login(const std::string& id) {
    // Nearly every login only reads; only the one-off restore writes, and it is read again by the writer.
    {
        auto c = lease();
        const std::optional<AccountFlags> flags = read_flags(*c, id);
        if (!flags) return std::nullopt;
        if (!flags->god || flags->can_not) return LoginView{*flags, std::nullopt};
    }
    return write([&](Connection& c) -> std::optional<LoginView> {
        LoginView view;
        const std::optional<AccountFlags> flags = read_flags(c, id);
        if (!flags) return std::nullopt;
        view.flags = *flags;
        if (view.flags.god && !view.flags.can_not) {
            {
                auto u = c.prepare("SELECT summary FROM uploads WHERE account = ?1");
                u.bind(1, id);
                if (u.step()) view.restore = u.text(0);
            }
            // Without an upload there is nothing to restore from, and the reply says god 0.
            view.flags.god = view.restore.has_value();
            if (view.restore) {
                auto clear = c.prepare("UPDATE accounts SET god = 0 WHERE id = ?1");
                clear.bind(1, id).step();
            }
        }
        return std::optional<LoginView>(view);
    });
}

UploadOutcome SqliteStorage::store_upload(const std::string& id, const std::string& name, const std::string& summary) {
    return write([&](Connection& c) {
        bool same_name = false;
        {
            auto kept = c.prepare(
                "SELECT a.name, u.summary FROM accounts a LEFT JOIN uploads u ON u.account = a.id WHERE a.id = ?1");
            kept.bind(1, id);
            if (!kept.step()) return UploadOutcome::unknown_account;
            if (summary_is_older(summary, kept.text(1))) return UploadOutcome::older;
            same_name = kept.text(0) == name;
        }
        auto s = c.prepare(
            "INSERT INTO uploads(account, summary, posts, updated) VALUES(?1, ?2, 1, ?3) "
            "ON CONFLICT(account) DO UPDATE SET summary = excluded.summary, posts = posts + 1, "
            "updated = excluded.updated");
        s.bind(1, id).bind(2, summary).bind(3, now_seconds()).step();
        if (!name.empty() && !same_name) {
            auto n = c.prepare("UPDATE accounts SET name = ?2 WHERE id = ?1");
            n.bind(1, id).bind(2, name).step();
        }
        return UploadOutcome::stored;
    });
}

std::optional<std::string> SqliteStorage::latest_upload(const std::string& id) {
    auto c = lease();
    auto s = c->prepare("SELECT summary FROM uploads WHERE account = ?1");
    s.bind(1, id);
    if (!s.step()) return std::nullopt;
    return s.text(0);
}

MoveResult SqliteStorage::move_account(const std::string& id, const std::string& token_hash) {
    return write([&](Connection& c) {
        MoveResult r;
        {
            auto s = c.prepare(
                "SELECT a.can_not, a.ban, a.trans, u.summary FROM accounts a "
                "LEFT JOIN uploads u ON u.account = a.id WHERE a.id = ?1");
            s.bind(1, id);
            if (!s.step()) return r;
            const bool movable = s.integer(0) == 0 && s.integer(1) == 0 && s.integer(2) == 0 && !s.text(3).empty();
            if (!movable) {
                r.outcome = MoveOutcome::not_movable;
                return r;
            }
            r.outcome = MoveOutcome::moved;
            r.summary = s.text(3);
        }
        auto mark = c.prepare(
            "UPDATE accounts SET trans = 1, retired_token_hash = coalesce(token_hash, ''), token_hash = ?2 "
            "WHERE id = ?1");
        mark.bind(1, id).bind(2, token_hash).step();
        return r;
    });
}

bool SqliteStorage::store_battle(const BattleRecord& record) {
    auto field = [&](const char* name) {
        auto it = record.find(name);
        return it == record.end() ? std::string() : it->second;
    };
    const std::string text = battle_text(record);
    return write([&](Connection& c) {
        // Both seats' accounts are checked by the table's own references to them.
        auto s =
            c.prepare("INSERT INTO battles(name, type, p0_id, p1_id, record, created) VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
        s.bind(1, field("name")).bind(2, field("type")).bind(3, field("p0_id")).bind(4, field("p1_id"));
        s.bind(5, text).bind(6, now_seconds());
        return s.run_allowing_constraint();
    });
}

std::vector<BattleRecord> SqliteStorage::battles_named(const std::string& name, const std::string& type,
                                                       std::size_t limit) {
    auto c = lease();
    auto s = c->prepare(
        "SELECT record FROM (SELECT seq, record FROM battles WHERE name = ?1 AND type = ?2 "
        "ORDER BY seq DESC LIMIT ?3) ORDER BY seq");
    s.bind(1, name).bind(2, type).bind(3, static_cast<std::int64_t>(limit));
    std::vector<BattleRecord> out;
    while (s.step()) {
        const nlohmann::json j = nlohmann::json::parse(s.text(0), nullptr, false);
        if (!j.is_object()) throw StorageError("a stored battle of " + name + " is damaged");
        BattleRecord r;
        for (const auto& [k, v] : j.items())
            if (v.is_string()) r[k] = v.get<std::string>();
        out.push_back(std::move(r));
    }
    return out;
}

bool SqliteStorage::store_ranking(std::int64_t season, const std::vector<RankingSeat>& seats) {
    return write([&](Connection& c) {
        for (const RankingSeat& seat : seats)
            if (!account_exists(c, seat.id)) return false;
        for (const RankingSeat& seat : seats) {
            const std::int64_t seq = next_counter(c, "ranking");
            auto s = c.prepare(
                "INSERT INTO rankings(season, account, name, rate, seq) VALUES(?1, ?2, ?3, ?4, ?5) "
                "ON CONFLICT(season, account) DO UPDATE SET name = excluded.name, rate = excluded.rate, "
                "seq = excluded.seq");
            s.bind(1, season).bind(2, seat.id).bind(3, seat.name).bind(4, seat.rate).bind(5, seq).step();
        }
        return true;
    });
}

std::vector<RankingRow> SqliteStorage::ranking(std::int64_t season, std::size_t limit) {
    auto c = lease();
    auto s = c->prepare("SELECT name, rate FROM rankings WHERE season = ?1 ORDER BY rate DESC, seq LIMIT ?2");
    s.bind(1, season).bind(2, static_cast<std::int64_t>(limit));
    std::vector<RankingRow> out;
    while (s.step()) out.push_back({s.text(0), s.integer(1)});
    return out;
}

PurchaseOutcome SqliteStorage::store_purchase(const std::string& id, int kind, const std::string& order_id) {
    return write([&](Connection& c) {
        if (!account_exists(c, id)) return PurchaseOutcome::unknown_account;
        auto s = c.prepare("INSERT INTO purchases(order_id, account, kind, created) VALUES(?1, ?2, ?3, ?4)");
        s.bind(1, order_id).bind(2, id).bind(3, std::int64_t{kind}).bind(4, now_seconds());
        return s.run_allowing_constraint() ? PurchaseOutcome::stored : PurchaseOutcome::duplicate;
    });
}

bool SqliteStorage::set_flags(const std::string& id, const AccountFlags& flags) {
    return write([&](Connection& c) {
        auto s = c.prepare("UPDATE accounts SET can_not = ?2, ban = ?3, trans = ?4, god = ?5 WHERE id = ?1");
        s.bind(1, id).bind(2, std::int64_t{flags.can_not}).bind(3, std::int64_t{flags.ban});
        s.bind(4, std::int64_t{flags.trans}).bind(5, std::int64_t{flags.god}).step();
        return c.changes() > 0;
    });
}

StorageCounts SqliteStorage::counts() {
    auto c = lease();
    return in_transaction(*c, "BEGIN", [&] {
        StorageCounts n;
        auto one = [&](const char* sql) {
            auto s = c->prepare(sql);
            return s.step() ? s.integer(0) : 0;
        };
        n.accounts = one("SELECT count(*) FROM accounts");
        n.uploads = one("SELECT coalesce(sum(posts), 0) FROM uploads");
        n.battles = one("SELECT count(*) FROM battles");
        n.rankings = one("SELECT count(*) FROM rankings");
        n.purchases = one("SELECT count(*) FROM purchases");
        return n;
    });
}

}  // namespace standin
