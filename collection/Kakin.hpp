#pragma once
// The store purchase of the four crystal packs: one object for the run (S_d::kakin), which
// initialises the store's billing with the build's key and product ids, starts purchases and
// hands each result to the shop scene that registered last.
//
// Every answer of the store goes through settle, the one place that credits: an order is credited
// exactly once, however often and in whatever form the store reports it (a paid result, a late
// one after the shop stopped waiting for 60 s, a held purchase consumed on Android), by a ledger
// of the credited order ids that is saved in the same commit as the crystals and the count.
#include "platform/clock.hpp"
#include "platform/random_source.hpp"
#include "platform/store_billing.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace collection {

class Shopping;

// Crystals of pack kind 1 to 4 (60, 140, 270, 450); 0 for any other kind.
int crystal_pack_amount(int kind);
// The purchase report's text before scrambling: the id, the kind and the order id, joined by blanks.
std::string purchase_report_text(const std::string& id, int kind, const std::string& order_id);
// The trace lines of a purchase record (never its token).
std::vector<std::string> purchase_trace_lines(const platform::StorePurchase& purchase);

// What the store said of one order.
enum class StoreAnswer {
    paid,      // a purchase went through
    consumed,  // a purchase the store held from earlier was consumed (Android)
    not_paid,  // failed, cancelled or never answered
};

// What settling a store answer did, for the shop to show.
enum class Settlement {
    credited,          // a paid order, credited now
    recovered,         // a held earlier purchase whose order was never credited: credited now
    already_credited,  // the order was credited before (or the store did not say which): nothing more
    not_paid,          // nothing to credit
};

// The saved ledger of credited order ids; at most k_ledger_size, the oldest go first.
inline constexpr std::size_t k_ledger_size = 1000;
std::vector<std::string> credited_orders();

class Kakin {
public:
    // Seconds that a store request may go unanswered before the shop stops waiting.
    static constexpr double k_answer_seconds = 60;

    // Null billing: the platform's (S_d::store_billing).
    explicit Kakin(std::shared_ptr<platform::StoreBilling> billing = nullptr);
    ~Kakin();
    Kakin(const Kakin&) = delete;
    Kakin& operator=(const Kakin&) = delete;

    // The run's one purchase object, made with the platform's billing when there is none yet.
    static std::shared_ptr<Kakin> ensure();

    // Credits the store's answer on order `order_id` of pack kind 1 to 4 unless the ledger holds the
    // order: the count (archive entry 5 + kind), the crystals and the ledger in one save, then one
    // report to purchase.php, whose answer is not read.
    static Settlement settle(StoreAnswer answer, int kind, const std::string& order_id);

    // The scene that receives the results from now on (each new shop scene registers).
    void set_shopping(Shopping* scene);
    // Starts a consumable purchase of pack kind 1 to 4.
    void pay(int kind);

    // The store's callbacks.
    void onInitResult(bool success, const std::string& message, const std::vector<std::string>& products);
    void onPurchaseResult(platform::StoreResult result);
    void onResult(bool consumed, std::optional<platform::StorePurchase> purchase);

    // The registered scene, while it lives.
    Shopping* shopping() const;
    int syurui = 0;
    // Product ids by kind: item_ on Android and the desktop, sitem_ on iOS.
    std::array<std::string, 4> item;
    std::array<std::string, 4> sitem;

    // A purchase waits for the store.
    bool waiting() const { return request_ != 0; }

private:
    // Settles the answer to the purchase under way and hands the outcome to the registered scene.
    void deliver(StoreAnswer answer, int kind, const std::string& order_id);
    // Settles an answer that came after the shop stopped waiting for it.
    void settle_late(StoreAnswer answer, int kind, const std::string& order_id);
    void arm_watchdog();
    void give_up();
    void finish_request();

    std::weak_ptr<Shopping*> shopping_;
    std::shared_ptr<platform::StoreBilling> billing_;
    std::shared_ptr<Kakin*> token_;
    // The purchase under way (0: none); answers of older ones are late.
    std::uint64_t request_ = 0;
    std::uint64_t next_request_ = 0;
    platform::DelayedCallId watchdog_{};
    platform::Clock* watchdog_clock_ = nullptr;
};

}  // namespace collection
