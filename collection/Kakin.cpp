/*
 * Buys crystal packs through the platform's store and books paid orders in the saved data. pay
 * opens a numbered request under a watchdog; the store's answer, a consumed earlier purchase or
 * the timeout ends it in deliver, which settles the order and tells the shop. An answer to a
 * request no longer current goes through settle_late, which can still credit but leaves the
 * current request alone. Both rely on settle, whose ledger of order ids stops a listed order from
 * being credited twice. Callbacks reach the object through token_, which the destructor sets to
 * null.
 */
#include "collection/Kakin.hpp"

#include "collection/Shopping.hpp"
#include "collection/shop_random.hpp"

#include "app/S_d.hpp"
#include "app/account_token.hpp"
#include "app/upload.hpp"
#include "kit/display_loop.hpp"
#include "kit/juggler.hpp"

#include <algorithm>

namespace collection {

namespace {

constexpr const char* k_payload = "Payload CONSUMABLE";
constexpr std::size_t k_billing_key_row_ja = 10;
constexpr std::size_t k_billing_key_row_en = 17;
constexpr std::size_t k_archive_size = 35;
constexpr const char* k_ledger_key = "kakin_order";

// A table with too few rows gives an empty text instead of a read past its end.
std::string config_text(std::size_t row) {
    const app::Table& table = app::S_d::crypt_data();
    return row < table.size() ? table[row].s(1) : std::string();
}

void trace_purchase(const std::optional<platform::StorePurchase>& purchase) {
    if (!purchase) return;
    for (const std::string& line : purchase_trace_lines(*purchase)) app::S_d::add_trace(line);
}

// Sends one settled purchase to the game server. Each missing requirement is traced and ends the
// attempt without a retry; the credit was saved before this is called.
void post_report(const std::string& text) {
    std::string why;
    std::optional<std::string> field = app::scrambled_field(text, shop_random(), &why);
    if (!field) {
        app::S_d::add_trace("purchase report skipped: " + why);
        return;
    }
    if (app::S_d::domain().empty()) {
        app::S_d::add_trace("purchase report skipped: no game server address");
        return;
    }
    platform::HttpClient* http = app::UploadService::client();
    if (!http) {
        app::S_d::add_trace("purchase report skipped: no HTTP service");
        return;
    }
    platform::FormFields fields = {{"all", std::move(*field)}};
    app::add_token(fields);
    // The reply is not read; a failed report changes nothing, the crystals stay credited.
    http->post_form("purchase.php", std::move(fields), [](platform::HttpReply reply) {
        if (!reply.ok) app::S_d::add_trace("purchase report failed: " + reply.error);
    });
}

}  // namespace

// Kinds count from 1, so kind 3 is amounts[2] = 270. Any other kind gives 0, which settle takes as
// no such pack.
int crystal_pack_amount(int kind) {
    static constexpr int amounts[] = {60, 140, 270, 450};
    return kind >= 1 && kind <= 4 ? amounts[kind - 1] : 0;
}

// Three fields parted by spaces, for example "u7 2 A1" for user u7, kind 2 and order A1. Without
// an order id the text ends in a space.
std::string purchase_report_text(const std::string& id, int kind, const std::string& order_id) {
    return id + " " + std::to_string(kind) + " " + order_id;
}

std::vector<std::string> purchase_trace_lines(const platform::StorePurchase& p) {
    const std::string dashes(16, '-');
    return {dashes,
            "Type = " + p.billing_type,
            "orderId = " + p.order_id,
            "Payload = " + p.payload,
            "Id = " + p.product_id,
            "State = " + std::to_string(p.state),
            "Time = " + std::to_string(p.time),
            dashes};
}

// Oldest first, since settle appends. A missing or malformed ledger counts as empty, and entries
// that are not text are skipped.
std::vector<std::string> credited_orders() {
    std::vector<std::string> out;
    const auto saved = app::S_d::load_data(k_ledger_key);
    if (!saved || !saved->is_array()) return out;
    for (const auto& id : *saved)
        if (id.is_string()) out.push_back(id.get<std::string>());
    return out;
}

// Decides whether an answer earns crystals, and saves and reports if so. All refusals return
// before the save, so they leave the stored data as it was.
Settlement Kakin::settle(StoreAnswer answer, int kind, const std::string& order_id) {
    if (answer == StoreAnswer::not_paid) return Settlement::not_paid;
    const int amount = crystal_pack_amount(kind);
    if (amount == 0) {
        app::S_d::add_trace("kakin: no crystal pack of kind " + std::to_string(kind));
        return Settlement::not_paid;
    }
    std::vector<std::string> ledger = credited_orders();
    // A repeated answer for a listed order stops here, before the count, the crystals and the
    // report.
    if (!order_id.empty() && std::find(ledger.begin(), ledger.end(), order_id) != ledger.end()) {
        app::S_d::add_trace("kakin: order " + order_id + " was credited before");
        return Settlement::already_credited;
    }
    if (order_id.empty()) {
        // Without an order id nothing tells a held purchase from one credited long ago.
        if (answer == StoreAnswer::consumed) {
            app::S_d::add_trace("kakin: the store consumed a purchase without naming its order; nothing credited");
            return Settlement::already_credited;
        }
        app::S_d::add_trace("kakin: a paid purchase without an order id; credited, but not in the ledger");
    } else {
        ledger.push_back(order_id);
        // Drops the oldest entries, so repeats are recognised among the latest k_ledger_size
        // orders.
        if (ledger.size() > k_ledger_size) ledger.erase(ledger.begin(), ledger.end() - std::ptrdiff_t(k_ledger_size));
    }
    // The count, the crystals and the ledger in one commit: a crash keeps all or none of them.
    nlohmann::json archive = app::S_d::load_data("archive").value_or(nlohmann::json::array());
    // Anything but an array is replaced by an empty one. Padding with zeros then makes sure the
    // counter's entry exists: kind 2 counts in entry 7, kind 4 in entry 9.
    if (!archive.is_array()) archive = nlohmann::json::array();
    while (archive.size() < k_archive_size) archive.push_back(0);
    nlohmann::json& count = archive[std::size_t(5 + kind)];
    // count refers into archive, so it has to be raised before pairs is built from archive. An
    // entry that is not a number starts again from 0.
    count = (count.is_number() ? count.get<int>() : 0) + 1;
    app::SavePairs pairs = {{"archive", archive}, {"apple", app::S_d::apple_after(amount)}};
    if (!order_id.empty()) pairs.emplace_back(k_ledger_key, ledger);
    app::S_d::save_data(pairs);
    // The report, once: only the settlement that credits sends it.
    const auto id = app::S_d::load_data("id");
    post_report(purchase_report_text(id && id->is_string() ? id->get<std::string>() : "", kind, order_id));
    return answer == StoreAnswer::paid ? Settlement::credited : Settlement::recovered;
}

// Takes the given store or, without one, the app's. token_ is a shared cell holding this object's
// address; callbacks keep weak references to it, so they neither prolong the object's life nor use
// it after its end.
Kakin::Kakin(std::shared_ptr<platform::StoreBilling> billing)
    : billing_(billing ? std::move(billing) : app::S_d::store_billing()), token_(std::make_shared<Kakin*>(this)) {
    // 1. The key and the product ids of the build.
    const bool english = app::S_d::english();
    const std::string key = config_text(english ? k_billing_key_row_en : k_billing_key_row_ja);
    // Both lists are indexed by kind - 1, so kind 2 gives the names ending in 140. pay takes sitem
    // on iOS and item elsewhere.
    for (int k = 1; k <= 4; ++k) {
        const std::string amount = std::to_string(crystal_pack_amount(k));
        item[std::size_t(k - 1)] = (english ? "ostrel.crystal_" : "vexmoor_for_android.crystal_") + amount;
        sitem[std::size_t(k - 1)] = (english ? "ostrel.crystal_" : "vexmoor.crystal_") + amount;
    }
    // 2.
    if (!billing_) {
        app::S_d::add_trace("auto_kakin");
        return;
    }
    billing_->init(key, {item.begin(), item.end()}, {sitem.begin(), sitem.end()},
                   [w = std::weak_ptr<Kakin*>(token_)](bool ok, std::string message, std::vector<std::string> ids) {
                       if (auto t = w.lock(); t && *t) (*t)->onInitResult(ok, message, ids);
                   });
}

Kakin::~Kakin() {
    *token_ = nullptr;
    if (watchdog_clock_) watchdog_clock_->remove_delayed_call(watchdog_);
}

// Creates the object at the first call and hands out the same one afterwards, so a purchase can
// outlast the shop scene that started it.
std::shared_ptr<Kakin> Kakin::ensure() {
    if (!app::S_d::kakin()) app::S_d::set_kakin(std::make_shared<Kakin>());
    return app::S_d::kakin();
}

void Kakin::set_shopping(Shopping* scene) {
    shopping_ = scene ? scene->life() : std::weak_ptr<Shopping*>();
}

// Gives null when no scene is set, when it is gone or when it is already disposed, so callers have
// one check to make.
Shopping* Kakin::shopping() const {
    auto t = shopping_.lock();
    return t && *t && !(*t)->disposed() ? *t : nullptr;
}

void Kakin::onInitResult(bool success, const std::string&, const std::vector<std::string>& products) {
    // 3. Only traced: the packs are offered either way.
    if (!success) {
        app::S_d::add_trace("auto_kakin");
        return;
    }
    for (const std::string& id : products) app::S_d::add_trace("Id = " + id);
}

void Kakin::pay(int kind) {
    // 1. and 2.
    syurui = kind;
    // The id tells this purchase's answer from those of earlier ones. A second pay replaces
    // request_, and the first answer then counts as late.
    const std::uint64_t id = request_ = ++next_request_;
    arm_watchdog();
    if (kind < 1 || kind > 4 || !billing_) {
        app::S_d::add_trace(billing_ ? "kakin: no crystal pack of kind " + std::to_string(kind) : "kakin: no store");
        // The refusal is delivered by a delayed call, so the shop gets it after pay has returned.
        // The id is checked again in case another pay has begun by then.
        kit::juggler().delayed_call(
            0,
            [w = std::weak_ptr<Kakin*>(token_), id]() {
                if (auto t = w.lock(); t && *t && (*t)->request_ == id) (*t)->deliver(StoreAnswer::not_paid, 0, "");
            },
            this);
        return;
    }
    const auto index = std::size_t(kind - 1);
    const std::string product = app::S_d::plathome() == "ios" ? sitem[index] : item[index];
    // kind is captured here because a later pay may have overwritten syurui before a late answer
    // arrives, and the credit must match the pack that was bought.
    billing_->purchase(product, k_payload, [w = std::weak_ptr<Kakin*>(token_), id, kind](platform::StoreResult r) {
        auto t = w.lock();
        if (!t || !*t) return;
        Kakin& self = **t;
        if (self.request_ == id) {
            self.onPurchaseResult(std::move(r));
            return;
        }
        // The shop stopped waiting for this one; a paid purchase is still credited.
        app::S_d::add_trace(std::string("kakin: late answer from the store, ") + (r.success ? "paid" : "not paid"));
        self.settle_late(r.success ? StoreAnswer::paid : StoreAnswer::not_paid, kind,
                         r.purchase ? r.purchase->order_id : "");
    });
}

void Kakin::onPurchaseResult(platform::StoreResult result) {
    // 1.
    if (result.success) {
        trace_purchase(result.purchase);
        deliver(StoreAnswer::paid, syurui, result.purchase ? result.purchase->order_id : "");
        return;
    }
    // 2. Only Android's store holds a consumable from an earlier purchase; elsewhere the message is an
    // ordinary failure.
    if (result.message == platform::StoreBilling::already_owned_message && app::S_d::plathome() == "android" &&
        syurui >= 1 && syurui <= 4) {
        const std::uint64_t id = request_;
        const int kind = syurui;
        // Consuming is a second wait on the store and gets a full time limit of its own. The
        // request id stays the same, so the shop still waits for one answer.
        arm_watchdog();
        billing_->force_consume(item[std::size_t(syurui - 1)],
                                [w = std::weak_ptr<Kakin*>(token_), id, kind](
                                    bool consumed, std::optional<platform::StorePurchase> purchase) {
                                    auto t = w.lock();
                                    if (!t || !*t) return;
                                    Kakin& self = **t;
                                    if (self.request_ == id) {
                                        self.onResult(consumed, std::move(purchase));
                                        return;
                                    }
                                    app::S_d::add_trace("kakin: late consumption by the store");
                                    self.settle_late(consumed ? StoreAnswer::consumed : StoreAnswer::not_paid, kind,
                                                     purchase ? purchase->order_id : "");
                                });
        return;
    }
    // 3.
    trace_purchase(result.purchase);
    deliver(StoreAnswer::not_paid, 0, "");
}

void Kakin::onResult(bool consumed, std::optional<platform::StorePurchase> purchase) {
    if (!consumed) {
        // Still held by the store: the next purchase of the product consumes it.
        app::S_d::add_trace("kakin: the earlier purchase could not be consumed");
        deliver(StoreAnswer::not_paid, 0, "");
        return;
    }
    // A consumed earlier purchase ends as recovered if settle credits it, or as already_credited
    // if the ledger lists its order or the order has no id.
    deliver(StoreAnswer::consumed, syurui, purchase ? purchase->order_id : "");
}

void Kakin::deliver(StoreAnswer answer, int kind, const std::string& order_id) {
    // The request is closed before the shop hears of the outcome. If the shop called pay from its
    // handler, closing afterwards would wipe out that new request and its watchdog.
    finish_request();
    const Settlement outcome = settle(answer, kind, order_id);
    if (Shopping* shop = shopping()) {
        shop->kakin(outcome, kind);
        return;
    }
    // With no shop left to take the outcome, the input lock is released here, or it would stay on.
    app::S_d::set_exe(false);
}

// Does not call finish_request, because another purchase may be waiting. The shop merely refreshes
// its amounts, and does so only if crystals were added.
void Kakin::settle_late(StoreAnswer answer, int kind, const std::string& order_id) {
    const Settlement outcome = settle(answer, kind, order_id);
    if (outcome == Settlement::credited || outcome == Settlement::recovered)
        if (Shopping* shop = shopping()) shop->show_saved_amounts();
}

void Kakin::arm_watchdog() {
    // Removes the earlier timer so that one runs at a time. The clock is remembered so that a
    // later removal goes to the clock that holds the call.
    if (watchdog_clock_) watchdog_clock_->remove_delayed_call(watchdog_);
    watchdog_clock_ = &kit::loop_clock();
    watchdog_ = watchdog_clock_->delayed_call(
        k_answer_seconds,
        [w = std::weak_ptr<Kakin*>(token_)]() {
            if (auto t = w.lock(); t && *t) (*t)->give_up();
        },
        this);
}

void Kakin::give_up() {
    // The call has already fired, so its handle is cleared before deliver reaches finish_request.
    // Should the store still answer later, request_ is 0 by then and the answer goes to
    // settle_late.
    watchdog_ = {};
    if (!waiting()) return;
    app::S_d::add_trace("kakin: the store did not answer within 60 s");
    deliver(StoreAnswer::not_paid, 0, "");
}

void Kakin::finish_request() {
    // 0 means that no request is open; an answer carrying an older id no longer matches.
    request_ = 0;
    if (watchdog_clock_) watchdog_clock_->remove_delayed_call(watchdog_);
    watchdog_ = {};
}

}  // namespace collection
