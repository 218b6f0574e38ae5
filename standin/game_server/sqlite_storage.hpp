#pragma once
// The stand-in's storage: one SQLite file in WAL mode. Reads run on connections of their own beside the
// writer and never wait for it. Writes go through one writing connection, one batch at a time: the first
// request in line runs every write waiting as one transaction (each inside a savepoint of its own, so one
// write's failure undoes only that write) and commits them with one sync, while the writes that come in the
// meantime queue for the next batch; only then do their requests answer. A write is acknowledged once it is
// on disk, and the sync is shared by every request of the batch. No request ever sees
// "database is locked" from a sibling thread; the busy timeout covers another process (an operator's
// sqlite3) holding the file.
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "standin/game_server/storage.hpp"

struct sqlite3;

namespace standin {

class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SqliteStorage final : public Storage {
public:
    // Opens (creating when absent) and migrates the database; throws StorageError, naming the file, when it
    // cannot be opened or written, or holds a schema newer than this program knows.
    explicit SqliteStorage(std::filesystem::path path);
    ~SqliteStorage() override;
    SqliteStorage(const SqliteStorage&) = delete;
    SqliteStorage& operator=(const SqliteStorage&) = delete;

    // The schema version this program writes (PRAGMA user_version).
    static int schema_version();

    bool create_account(const std::string& id, const std::string& password_hash,
                        const std::string& token_hash) override;
    bool claim_token(const std::string& id, const std::string& token_hash) override;
    std::optional<Account> find_account(const std::string& id) override;
    std::optional<LoginView> login(const std::string& id) override;
    UploadOutcome store_upload(const std::string& id, const std::string& name, const std::string& summary) override;
    std::optional<std::string> latest_upload(const std::string& id) override;
    MoveResult move_account(const std::string& id, const std::string& token_hash) override;
    bool store_battle(const BattleRecord& record) override;
    std::vector<BattleRecord> battles_named(const std::string& name, const std::string& type,
                                            std::size_t limit) override;
    bool store_ranking(std::int64_t season, const std::vector<RankingSeat>& seats) override;
    std::vector<RankingRow> ranking(std::int64_t season, std::size_t limit) override;
    PurchaseOutcome store_purchase(const std::string& id, int kind, const std::string& order_id) override;
    bool set_flags(const std::string& id, const AccountFlags& flags) override;
    StorageCounts counts() override;

    class Connection;

    // Writes waiting for the writer at most, in one transaction.
    static constexpr std::size_t k_max_batch = 256;

private:
    // A reading connection from the pool, returned when the lease ends.
    class Lease;
    Lease lease();
    std::unique_ptr<Connection> open_connection();
    void migrate(Connection& c);

    struct Write {
        std::function<void(Connection&)> run;
        std::exception_ptr error;
        // Answered once by whoever holds the writer: true when this request is to run the next batch, false
        // once its batch is committed (error then says how it went). The answering side moves the promise out
        // before it sets it, so the request may return, and its Write go, the moment it is answered; and it
        // answers after letting go of the lock, so a hundred woken requests do not queue on it.
        std::promise<bool> answer;
    };
    // Runs fn(writer connection) inside the next batch; returns once that batch is committed, rethrowing
    // what fn threw or what the commit met.
    template <typename Fn>
    auto write(Fn&& fn);
    void submit(Write& w);
    void run_batch(std::vector<Write*>& batch);

    std::filesystem::path path_;
    std::mutex pool_mutex_;
    std::vector<std::unique_ptr<Connection>> idle_;

    std::unique_ptr<Connection> writer_connection_;
    std::mutex write_mutex_;
    std::deque<Write*> writes_;
    bool committing_ = false;  // a batch is under way on the writer connection
};

}  // namespace standin
