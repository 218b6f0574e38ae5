#pragma once
// The stand-in's storage: one SQLite file in WAL mode. Readers never wait for the writer; writers take one
// in-process lock and then an immediate transaction, so no request ever sees "database is locked" from a
// sibling thread, and the busy timeout covers another process (an operator's sqlite3) holding the file.
#include <filesystem>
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
    // Opens (creating when absent) and migrates the database; throws StorageError when the file cannot be
    // opened or holds a schema newer than this program knows.
    explicit SqliteStorage(std::filesystem::path path);
    ~SqliteStorage() override;
    SqliteStorage(const SqliteStorage&) = delete;
    SqliteStorage& operator=(const SqliteStorage&) = delete;

    // The schema version this program writes (PRAGMA user_version).
    static int schema_version();

    bool create_account(const std::string& id, const std::string& password_hash) override;
    std::optional<Account> find_account(const std::string& id) override;
    std::optional<LoginView> login(const std::string& id) override;
    bool store_upload(const std::string& id, const std::string& name, const std::string& summary) override;
    std::optional<std::string> latest_upload(const std::string& id) override;
    MoveResult move_account(const std::string& id) override;
    bool store_battle(const BattleRecord& record) override;
    std::vector<BattleRecord> battles_named(const std::string& name, const std::string& type,
                                            std::size_t limit) override;
    bool store_ranking(std::int64_t season, const RankingSeat& seat0, const RankingSeat& seat1) override;
    std::vector<RankingRow> ranking(std::int64_t season, std::size_t limit) override;
    PurchaseOutcome store_purchase(const std::string& id, int kind, const std::string& order_id) override;
    bool set_flags(const std::string& id, const AccountFlags& flags) override;
    StorageCounts counts() override;

    class Connection;

private:
    // A connection from the pool, returned when the lease ends.
    class Lease;
    Lease lease();
    std::unique_ptr<Connection> open_connection();
    void migrate(Connection& c);

    std::filesystem::path path_;
    std::mutex pool_mutex_;
    std::vector<std::unique_ptr<Connection>> idle_;
    // One writer at a time inside this process.
    std::mutex write_mutex_;
};

}  // namespace standin
