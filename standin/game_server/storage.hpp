#pragma once
// Everything the game server keeps, behind one interface: the endpoints speak only to Storage, so a hosted
// deployment can put a database server where the stand-in has its SQLite file. Every call is one atomic
// step (one transaction); implementations must be safe to call from many request threads at once.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace standin {

// Operator flags of an account, as the login reply reports them.
struct AccountFlags {
    bool can_not = false;  // the account may not be used at all
    bool ban = false;      // online battles refused
    bool trans = false;    // the data was moved to another device
    bool god = false;      // the next login restores the account from its last upload
};

struct Account {
    std::string id;
    std::string password_hash;  // libsodium's pwhash string; never the password itself
    std::string name;           // from the latest upload; empty until one came
    AccountFlags flags;
    // The hash of the account's device token (tokens.hpp); empty for an account from before tokens that
    // has not logged in since.
    std::string token_hash;
    // Once the account is moved: the hash of the token its old device held (empty when that device had
    // none), so that the old device still learns at its next login that its data went elsewhere.
    std::optional<std::string> retired_token_hash;
};

// A known player's login as the server answers it.
struct LoginView {
    AccountFlags flags;
    // The last upload's save summary when `god` was set and an upload exists; taking it clears `god`, so a
    // restore happens once.
    std::optional<std::string> restore;
};

enum class MoveOutcome { moved, not_movable, unknown };
struct MoveResult {
    MoveOutcome outcome = MoveOutcome::unknown;
    std::string summary;  // the moved save summary
};

// One stored battle: the form fields of the battle post, every value a text, as replay.php returns them.
using BattleRecord = std::map<std::string, std::string>;

struct RankingSeat {
    std::string id;
    std::string name;
    std::int64_t rate = 0;
};

struct RankingRow {
    std::string name;
    std::int64_t rate = 0;
};

enum class PurchaseOutcome { stored, duplicate, unknown_account };
enum class UploadOutcome { stored, older, unknown_account };

// Row counts, for the operator and the load bench's check that nothing was lost.
struct StorageCounts {
    std::int64_t accounts = 0;
    std::int64_t uploads = 0;  // upload posts stored, over all accounts
    std::int64_t battles = 0;
    std::int64_t rankings = 0;
    std::int64_t purchases = 0;
};

class Storage {
public:
    virtual ~Storage() = default;

    // False when the ID is taken; the caller hashes the password and the token first.
    virtual bool create_account(const std::string& id, const std::string& password_hash,
                                const std::string& token_hash) = 0;
    // Gives an account without a token this one; false when it has one already (or is unknown).
    virtual bool claim_token(const std::string& id, const std::string& token_hash) = 0;
    virtual std::optional<Account> find_account(const std::string& id) = 0;
    // Nullopt for an unknown ID.
    virtual std::optional<LoginView> login(const std::string& id) = 0;
    // Keeps the newest summary (and its non-empty name) of a known account. A summary older than the one kept
    // (summary_is_older) changes nothing: uploads that cross on the way, or a late retry, cannot bring an
    // older save back.
    virtual UploadOutcome store_upload(const std::string& id, const std::string& name, const std::string& summary) = 0;
    virtual std::optional<std::string> latest_upload(const std::string& id) = 0;
    // Hands out the account's last upload, marks the account moved and makes `token_hash` its token (the
    // one before is kept as the retired one); an account already moved, banned, locked or without an
    // upload is not movable. The password is checked before this is called.
    virtual MoveResult move_account(const std::string& id, const std::string& token_hash) = 0;
    // False when either seat names an unknown account.
    virtual bool store_battle(const BattleRecord& record) = 0;
    // Stored battles of that name and kind, oldest first, at most `limit` (the newest ones).
    virtual std::vector<BattleRecord> battles_named(const std::string& name, const std::string& type,
                                                    std::size_t limit) = 0;
    // The seats' ratings after a battle; false when an account is unknown.
    virtual bool store_ranking(std::int64_t season, const std::vector<RankingSeat>& seats) = 0;
    // Highest rating first; equal ratings in the order they were reached.
    virtual std::vector<RankingRow> ranking(std::int64_t season, std::size_t limit) = 0;
    virtual PurchaseOutcome store_purchase(const std::string& id, int kind, const std::string& order_id) = 0;
    // Operator edits (no endpoint sets these flags).
    virtual bool set_flags(const std::string& id, const AccountFlags& flags) = 0;
    virtual StorageCounts counts() = 0;
};

}  // namespace standin
