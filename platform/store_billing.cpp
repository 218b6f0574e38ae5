/*
 * Plays a phone store's part on the desktop: init records the products for sale, purchase and
 * force_consume work out a result from the mode and the held purchases, and answer posts it to the
 * main queue. Where a sheet is set, a purchase can instead wait for the player's choice. A shared
 * flag, cleared by the destructor, keeps late answers from running once the store is gone.
 */
#include "platform/store_billing.hpp"

#include "platform/random_source.hpp"
#include "platform/store_sheet.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace platform {

namespace {

std::int64_t now_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// A token of the kind a store hands out: 32 hex digits of fresh randomness.
std::string fresh_token() {
    static SystemRandomSource random;
    std::string token;
    // Scales the draw to an index into the 16 digits: 0.7 gives int(11.2) = 11, so 'b'.
    for (int i = 0; i < 32; ++i) token += "0123456789abcdef"[int(random.next_double() * 16)];
    return token;
}

}  // namespace

std::optional<StoreStandinMode> store_standin_mode(std::string_view name) {
    if (name == "sandbox") return StoreStandinMode::sandbox;
    if (name == "cancel") return StoreStandinMode::cancel;
    if (name == "fail") return StoreStandinMode::fail;
    if (name == "owned") return StoreStandinMode::owned;
    if (name == "silent") return StoreStandinMode::silent;
    return std::nullopt;
}

StandinStore::StandinStore(StoreStandinMode mode, MainQueue& queue) : mode_(mode), queue_(queue) {}

// Also covers a sheet still open: if it goes away with the store, its cancel reaches the
// purchase's callback, which finds the flag false or expired and returns.
StandinStore::~StandinStore() {
    *alive_ = false;
}

void StandinStore::answer(std::function<void()> call) {
    if (mode_ == StoreStandinMode::silent) return;
    // The lambda owns a share of the flag, so the check stays valid after the store's members are
    // destroyed.
    queue_.post([alive = alive_, call = std::move(call)]() {
        if (*alive) call();
    });
}

StorePurchase StandinStore::make_purchase(const std::string& product_id, const std::string& payload) {
    char order[32];
    // Counted up first, so orders run from SANDBOX.0001; the held purchases made by init take
    // numbers too.
    std::snprintf(order, sizeof order, "SANDBOX.%04d", ++orders_);
    return {"inapp", order, payload, product_id, 0, now_ms(), fresh_token()};
}

void StandinStore::init(std::string, std::vector<std::string> products, std::vector<std::string>, InitCallback done) {
    products_ = std::move(products);
    // The held purchases of the "owned" mode are made once, for the products the game sells.
    if (mode_ == StoreStandinMode::owned && !held_filled_) {
        // Keeps a second init from handing back products that were consumed since.
        held_filled_ = true;
        for (const auto& p : products_) held_[p] = make_purchase(p, "Payload CONSUMABLE");
    }
    if (mode_ == StoreStandinMode::fail) {
        answer([done = std::move(done)]() { done(false, "Billing service unavailable on device.", {}); });
        return;
    }
    answer([done = std::move(done), ids = products_]() { done(true, "Setup successful.", ids); });
}

void StandinStore::purchase(std::string product_id, std::string payload, PurchaseCallback done) {
    StoreResult result;
    // Only ids from the latest init count, so before the first one no product is known.
    const bool known = std::find(products_.begin(), products_.end(), product_id) != products_.end();
    if (mode_ == StoreStandinMode::cancel) {
        result.message = "User canceled.";
    } else if (mode_ == StoreStandinMode::fail) {
        result.message = "Billing service unavailable on device.";
    } else if (!known) {
        result.message = "Item unavailable.";
    } else if (held_.count(product_id)) {
        result.message = std::string(already_owned_message);
    } else if (sheet_) {
        // The player decides on the store's own sheet; the answer follows the choice.
        sheet_->ask(product_id, [this, alive = std::weak_ptr<bool>(alive_), product_id, payload,
                                 done = std::move(done)](bool bought) mutable {
            // The sheet is shared and may outlive the store, so the flag is checked before any
            // member is used.
            if (auto a = alive.lock(); !a || !*a) return;
            StoreResult chosen;
            if (bought) {
                chosen.success = true;
                chosen.purchase = make_purchase(product_id, payload);
                chosen.message = "Success.";
            } else {
                chosen.message = "User canceled.";
            }
            answer([done = std::move(done), chosen = std::move(chosen)]() mutable { done(std::move(chosen)); });
        });
        return;
    } else {
        result.success = true;
        result.purchase = make_purchase(product_id, payload);
        result.message = "Success.";
    }
    answer([done = std::move(done), result = std::move(result)]() mutable { done(std::move(result)); });
}

void StandinStore::force_consume(std::string product_id, ConsumeCallback done) {
    std::optional<StorePurchase> consumed;
    // In fail mode the product stays held and the answer is a failure, as for a product that is
    // not held.
    if (auto it = held_.find(product_id); it != held_.end() && mode_ != StoreStandinMode::fail) {
        consumed = it->second;
        held_.erase(it);
    }
    const bool ok = consumed.has_value();
    answer([done = std::move(done), ok, consumed = std::move(consumed)]() mutable { done(ok, std::move(consumed)); });
}

}  // namespace platform
