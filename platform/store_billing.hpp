#pragma once
// The phone store's billing of consumable products, as far as the game uses it: initialise with
// the build's key and product ids, buy a consumable, force the consumption of one that the store
// still holds. Every request gets exactly one answer, on the display thread (through the main
// queue), never inside the call that made the request.
//
// The desktop has no store: its stand-in answers as a store in the chosen mode would (a sandbox
// store that completes every purchase by default; see StoreStandinMode).
#include "platform/main_queue.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class StoreSheet;

// What the store keeps of one purchase.
struct StorePurchase {
    std::string billing_type;  // "inapp" for the products sold here
    std::string order_id;
    std::string payload;  // the developer payload given with the purchase
    std::string product_id;
    int state = 0;          // 0 purchased
    std::int64_t time = 0;  // milliseconds since the epoch
    // Proves the purchase to the store. A credential: it is never written to a log or a trace.
    std::string token;
};

struct StoreResult {
    bool success = false;
    std::optional<StorePurchase> purchase;  // may come with a failure too
    std::string message;
};

class StoreBilling {
public:
    // The failure message of a purchase whose product the store still holds from an earlier one.
    static constexpr std::string_view already_owned_message = "Item Already Owned";

    using InitCallback = std::function<void(bool success, std::string message, std::vector<std::string> products)>;
    using PurchaseCallback = std::function<void(StoreResult)>;
    // With success, the purchase that was consumed when the store says which.
    using ConsumeCallback = std::function<void(bool success, std::optional<StorePurchase> consumed)>;

    virtual ~StoreBilling() = default;
    // `products` are the ids of every store but iOS's, `ios_products` the iOS store's.
    virtual void init(std::string key, std::vector<std::string> products, std::vector<std::string> ios_products,
                      InitCallback done) = 0;
    virtual void purchase(std::string product_id, std::string payload, PurchaseCallback done) = 0;
    virtual void force_consume(std::string product_id, ConsumeCallback done) = 0;
};

using StoreBillingPtr = std::shared_ptr<StoreBilling>;

enum class StoreStandinMode {
    sandbox,  // every purchase completes, with an order record (once its sheet, if any, is confirmed)
    cancel,   // the player cancels every purchase
    fail,     // the store is unavailable: initialisation and purchases fail
    owned,    // each product is held from an earlier purchase never consumed; consuming it frees it
    silent,   // nothing is ever answered (a store that hangs)
};

// The setting's names: "sandbox", "cancel", "fail", "owned", "silent".
std::optional<StoreStandinMode> store_standin_mode(std::string_view name);

// The desktop's store. Answers go through `queue`, which must outlive it.
class StandinStore final : public StoreBilling {
public:
    StandinStore(StoreStandinMode mode, MainQueue& queue);
    ~StandinStore() override;

    void init(std::string key, std::vector<std::string> products, std::vector<std::string> ios_products,
              InitCallback done) override;
    void purchase(std::string product_id, std::string payload, PurchaseCallback done) override;
    void force_consume(std::string product_id, ConsumeCallback done) override;

    StoreStandinMode mode() const { return mode_; }
    void set_mode(StoreStandinMode mode) { mode_ = mode; }
    // With a sheet, a sandbox purchase first asks the player on it, as a phone's store does, and is
    // answered as paid or cancelled by the player's choice. Without one it completes at once.
    void set_sheet(std::shared_ptr<StoreSheet> sheet) { sheet_ = std::move(sheet); }
    const std::shared_ptr<StoreSheet>& sheet() const { return sheet_; }
    // Products held unconsumed, with their purchases.
    const std::map<std::string, StorePurchase>& held() const { return held_; }

private:
    StorePurchase make_purchase(const std::string& product_id, const std::string& payload);
    void answer(std::function<void()> call);

    StoreStandinMode mode_;
    MainQueue& queue_;
    std::vector<std::string> products_;
    std::map<std::string, StorePurchase> held_;
    std::shared_ptr<StoreSheet> sheet_;
    bool held_filled_ = false;
    int orders_ = 0;
    // Answers still in the queue do nothing once the store is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
