// Crystal packs from the store: the credit, the count and the one report to purchase.php (over
// real HTTP to a local server), cancels, a purchase the store still holds, the trace, and a store
// that does not answer.
#include "shop_fixture.hpp"

#include "app/base645.hpp"
#include "app/upload.hpp"
#include "platform/store_sheet.hpp"

#include "tests/support/form_server.hpp"

#include <chrono>

namespace {

using namespace shop_test;
using namespace std::chrono_literals;

// A store whose answers the test gives, one per request, whenever it likes.
class TestStore final : public platform::StoreBilling {
public:
    // Nothing is answered here. The arguments and the callback are kept, so a test can check what
    // was passed in and later call init_done itself, with failure or with success.
    void init(std::string key, std::vector<std::string> products, std::vector<std::string> ios_products,
              InitCallback done) override {
        this->key = std::move(key);
        this->products = std::move(products);
        this->ios_products = std::move(ios_products);
        init_done = std::move(done);
    }
    // Each request adds to both bought and purchases, but payload keeps only the latest text. The
    // callback waits in purchases until a test answers it, which is how a slow or silent store is
    // played.
    void purchase(std::string product, std::string payload, PurchaseCallback done) override {
        bought.push_back(product);
        this->payload = std::move(payload);
        purchases.push_back(std::move(done));
    }
    void force_consume(std::string product, ConsumeCallback done) override {
        consumed.push_back(product);
        consumes.push_back(std::move(done));
    }
    // The callback leaves the queue before it runs and stays in answered, so pay_again can call
    // the same one later. A purchase must be waiting: front() on an empty vector is undefined, so
    // a tap has to have reached purchase() first.
    void pay_oldest(const std::string& order) {
        answered = std::move(purchases.front());
        purchases.erase(purchases.begin());
        pay_again(order);
    }
    // The last answered request answered once more (a store that calls back twice).
    void pay_again(const std::string& order) {
        // The product is that of the newest request, not of the one being answered. The two agree
        // as long as a test has only one purchase waiting, as the tests here do.
        answered({true,
                  platform::StorePurchase{"inapp", order, payload, bought.back(), 0, 1700000000000, "SECRET-TOKEN"},
                  "ok"});
    }
    // The callback goes into a local, since a consumption is not answered twice here. The order is
    // the caller's choice: one that was credited before, or one the game has never seen.
    void consume_oldest(const std::string& order) {
        auto done = std::move(consumes.front());
        consumes.erase(consumes.begin());
        done(true, platform::StorePurchase{"inapp", order, payload, consumed.back(), 0, 1600000000000, "OLD-TOKEN"});
    }
    // A refusal carries no purchase at all, so the message is the only thing that tells a product
    // already owned from an ordinary failure.
    void refuse_oldest(const std::string& message) {
        auto done = std::move(purchases.front());
        purchases.erase(purchases.begin());
        done({false, std::nullopt, message});
    }

    // bought and consumed are histories that only grow, while purchases and consumes hold just the
    // requests still waiting for an answer.
    std::string key, payload;
    std::vector<std::string> products, ios_products, bought, consumed;
    InitCallback init_done;
    std::vector<PurchaseCallback> purchases;
    PurchaseCallback answered;
    std::vector<ConsumeCallback> consumes;
};

// Adds a local HTTP server and a running upload service to the shop fixture, so a report makes the
// whole trip and is read back as the server received it.
class ShopKakin : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        // A skip in the base SetUp only returns from that function. Without this check the lines
        // below would go on with a fixture that was never finished.
        if (IsSkipped()) return;
        server_ = std::make_unique<test_support::FormServer>("/purchase.php");
        ASSERT_TRUE(server_->running());
        // The address exists only once the server runs, so the domain is set after the check above
        // and before the service that sends the reports is started.
        app::S_d::set_domain(server_->base_url());
        app::UploadService::start(app_->main_queue(), std::make_unique<platform::SeededRandomSource>(3));
    }
    void TearDown() override {
        // The service stops while the server it posts to and the app whose queue it was given
        // still exist. Domain and platform are static state, so they are put back for the tests
        // that follow.
        app::UploadService::stop();
        server_.reset();
        app::S_d::set_domain("");
        app::S_d::set_plathome("desktop");
        ShopTest::TearDown();
    }

    // The reports that reached the server, unscrambled.
    std::vector<std::string> reports() {
        // Reports travel in the background, so the list is read only after the client has gone
        // idle, or after five seconds at most. Reading at once could miss a report still on its
        // way.
        app::UploadService::client()->wait_idle(5s);
        std::vector<std::string> out;
        const auto& table = app::S_d::crypt_data();
        for (const auto& post : server_->posts()) {
            const auto all = post.find("all");
            // A post that lacks the field or cannot be read still takes a place in the list, as a
            // marker text. The comparison then fails showing what arrived, rather than one report
            // fewer.
            out.push_back(
                all == post.end()
                    ? "<no field all>"
                    : app::read_scrambled(all->second, table[7].s(1), table[13].s(1)).value_or("<unreadable>"));
        }
        return out;
    }
    // In the saved archive, entries 6 to 9 count the purchases of packs 1 to 4, so pack 3 is
    // counted in entry 8.
    int archive(int entry) { return app::S_d::load_data("archive").value()[std::size_t(entry)].get<int>(); }

    collection::Shopping& open_store() {
        auto& shop = open_shop();
        tap(buy_button("buy_apple"));
        // The store window needs this time to come in before its money buttons are tapped.
        seconds(0.6);
        return shop;
    }

    std::unique_ptr<test_support::FormServer> server_;
};

TEST_F(ShopKakin, EachPaidPackIsCreditedCountedAndReportedOnce) {
    set_saved("apple", 3);
    auto& shop = open_store();
    const int amounts[] = {60, 140, 270, 450};
    int expected = 3;
    // Pack 3 comes twice in a row to show that crediting goes by order and not by pack. From 3
    // crystals the balance runs 273, 543, 993 and 1053.
    for (int kind : {3, 3, 4, 1}) {
        const platform::Point p = centre_of(button(("money_" + std::to_string(kind)).c_str()));
        // The press is made by hand so that no frame passes between the release and the checks
        // below. They see the purchase still waiting: the lock is on and the window shows the
        // waiting text.
        app_->pointer_down(p.x, p.y);
        frames(1);
        app_->pointer_up(p.x, p.y);  // the store answers on the next frame's drain
        EXPECT_TRUE(app::S_d::exe());
        EXPECT_TRUE(shows(*shop.s_window("kakin_kekka"), "t_server"));
        EXPECT_TRUE(trace_has("buy_ringo"));
        frames(1);
        // Packs are numbered from 1 and the array from 0, so pack 3 reads amounts[2], which is
        // 270.
        expected += amounts[kind - 1];
        EXPECT_FALSE(app::S_d::exe());
        EXPECT_EQ(saved_int("apple"), expected);
        EXPECT_EQ(shop.number_apple->number(), expected);
        EXPECT_TRUE(shows(*shop.s_window("kakin_kekka"), "t_crystal_" + std::to_string(kind)));
        // The result window has to be gone before the next round taps a money button.
        seconds(2.6);
        EXPECT_EQ(shop.s_window("kakin_kekka")->parent(), nullptr);
    }
    EXPECT_EQ(archive(8), 2);
    EXPECT_EQ(archive(9), 1);  // which also stands for the rating prompt already handled
    EXPECT_EQ(archive(6), 1);
    EXPECT_EQ(archive(7), 0);
    // Each report is the player's id, the pack and the order. The two purchases of pack 3 differ
    // only in their order, and both must arrive.
    EXPECT_EQ(reports(), (std::vector<std::string>{"QW3RTY 3 SANDBOX.0001", "QW3RTY 3 SANDBOX.0002",
                                                   "QW3RTY 4 SANDBOX.0003", "QW3RTY 1 SANDBOX.0004"}));
    // The order id goes to the trace, the token never.
    EXPECT_TRUE(trace_has("orderId = SANDBOX.0004"));
    for (const auto& line : app::S_d::for_trace()) EXPECT_EQ(line.find("Token"), std::string::npos) << line;
    // A product left here would still be held by the store, and buying it again would not be an
    // ordinary purchase.
    EXPECT_TRUE(store_->held().empty());
}

// The sandbox store asks on its own sheet first, as a phone's store does: nothing is credited until
// the player buys there, and a cancel there is a cancelled purchase.
TEST_F(ShopKakin, TheSandboxStoreAsksOnItsSheetBeforeAnythingIsCredited) {
    set_saved("apple", 5);
    store_->set_sheet(std::make_shared<platform::StoreSheet>(app_->stage_ptr(), loaded_fonts(), !english()));
    auto& shop = open_store();
    tap(button("money_1"));
    frames(5);
    // The sheet belongs to the store and is used again for the second purchase, so one reference
    // serves the whole test.
    const auto& sheet = *store_->sheet();
    ASSERT_TRUE(sheet.open());
    EXPECT_TRUE(sheet.root()->is_on_stage());
    EXPECT_TRUE(app::S_d::exe());
    EXPECT_EQ(saved_int("apple"), 5);
    // A touch beside the sheet's buttons is taken by its veil: the shop's back button does nothing.
    tap(button("buy_back"));
    EXPECT_TRUE(sheet.open());
    tap(*sheet.cancel_button());
    frames(2);
    EXPECT_FALSE(sheet.open());
    EXPECT_FALSE(app::S_d::exe());
    EXPECT_EQ(saved_int("apple"), 5);
    // The cancel must leave the count alone as well as the crystals; entry 6 belongs to pack 1.
    EXPECT_EQ(archive(6), 0);
    // The cancelled purchase's window gets time to leave before the next pack is tapped.
    seconds(0.5);

    tap(button("money_2"));
    frames(2);
    ASSERT_TRUE(sheet.open());
    tap(*sheet.buy_button());
    frames(2);
    EXPECT_FALSE(sheet.open());
    // The 5 crystals from the start plus 140 for pack 2; the cancelled pack 1 added nothing.
    EXPECT_EQ(saved_int("apple"), 145);
    EXPECT_EQ(archive(7), 1);
    EXPECT_TRUE(shows(*shop.s_window("kakin_kekka"), "t_crystal_2"));
    EXPECT_FALSE(app::S_d::exe());
}

TEST_F(ShopKakin, CancelledPurchaseChangesNothing) {
    set_saved("apple", 7);
    store_->set_mode(platform::StoreStandinMode::cancel);
    auto& shop = open_store();
    // The whole archive is compared, so a count written under any other pack would be noticed too.
    const auto archive_before = app::S_d::load_data("archive").value();
    tap(button("money_2"));
    frames(2);
    EXPECT_FALSE(app::S_d::exe());
    EXPECT_EQ(saved_int("apple"), 7);
    EXPECT_EQ(app::S_d::load_data("archive").value(), archive_before);
    // A cancel clears its window within about a third of a second, whereas the tests give a paid
    // result 2.6 seconds.
    seconds(0.32);
    EXPECT_EQ(shop.s_window("kakin_kekka")->parent(), nullptr);
    EXPECT_TRUE(reports().empty());
}

TEST_F(ShopKakin, AHeldPurchaseIsConsumedAndCreditedNeverLost) {
    app::S_d::set_plathome("android");
    // In this mode the store answers the purchase as already owned. The shop then has the product
    // consumed and credits it from that second answer, showing t_crystal_0 instead of the pack's
    // own text.
    store_->set_mode(platform::StoreStandinMode::owned);
    auto& shop = open_store();
    tap(button("money_1"));
    frames(3);  // already owned, then the consumption's answer
    EXPECT_FALSE(app::S_d::exe());
    EXPECT_TRUE(store_->held().find("vexmoor_for_android.crystal_60") == store_->held().end());
    EXPECT_EQ(saved_int("apple"), 60);
    EXPECT_EQ(archive(6), 1);
    EXPECT_TRUE(shows(*shop.s_window("kakin_kekka"), "t_crystal_0"));
    seconds(1.32);
    EXPECT_EQ(shop.s_window("kakin_kekka")->parent(), nullptr);
    ASSERT_EQ(reports().size(), 1u);
    // rfind from position 0 is a prefix test: id and pack are fixed here, while the number the
    // sandbox gives the order is left open.
    EXPECT_EQ(reports()[0].rfind("QW3RTY 1 SANDBOX.", 0), 0u);
    // The product is free again: the next purchase is an ordinary one.
    tap(button("money_1"));
    frames(2);
    EXPECT_EQ(saved_int("apple"), 120);
}

TEST_F(ShopKakin, OffAndroidTheHeldMessageIsAnOrdinaryFailure) {
    for (const char* platform : {"ios", "desktop"}) {
        app::S_d::set_plathome(platform);
        auto store = std::make_shared<TestStore>();
        app::S_d::set_store_billing(store);
        // A Kakin is built on one store. The one from the previous round has to go, or the
        // requests would not reach the store made for this round.
        app::S_d::set_kakin(nullptr);
        open_store();
        tap(button("money_2"));
        // Only ios takes its name from the ios list; desktop asks for the android product. Index 1
        // of either list is the 140 pack.
        ASSERT_EQ(store->bought,
                  std::vector<std::string>{std::string(platform) == "ios" ? "vexmoor.crystal_140"
                                                                          : "vexmoor_for_android.crystal_140"});
        EXPECT_EQ(store->payload, "Payload CONSUMABLE");
        store->refuse_oldest(std::string(platform::StoreBilling::already_owned_message));
        // The same message that leads to a consumption on android must not start one here, so the
        // purchase simply ends, uncredited and with the lock released.
        EXPECT_TRUE(store->consumed.empty()) << platform;
        EXPECT_FALSE(app::S_d::exe());
        EXPECT_EQ(saved_int("apple"), 0);
        seconds(0.5);
    }
}

// Whatever the store reports and however often, an order is credited once: a second answer to one
// request, a held purchase consumed whose order was credited before, and one that never was.
TEST_F(ShopKakin, EachOrderIsCreditedExactlyOnce) {
    // Only on android does the already-owned message lead to a consumption, which the second and
    // third purchases below depend on.
    app::S_d::set_plathome("android");
    auto store = std::make_shared<TestStore>();
    app::S_d::set_store_billing(store);
    auto& shop = open_store();
    tap(button("money_1"));
    store->pay_oldest("GPA.1");
    EXPECT_EQ(saved_int("apple"), 60);
    store->pay_again("GPA.1");  // the same answer, late
    EXPECT_EQ(saved_int("apple"), 60);
    EXPECT_EQ(archive(6), 1);
    seconds(2.6);

    // The store still held GPA.1 (credited, never consumed): consumed, shown as delivered, not paid twice.
    tap(button("money_1"));
    store->refuse_oldest(std::string(platform::StoreBilling::already_owned_message));
    ASSERT_EQ(store->consumed.size(), 1u);
    store->consume_oldest("GPA.1");
    EXPECT_FALSE(app::S_d::exe());
    EXPECT_EQ(saved_int("apple"), 60);
    EXPECT_EQ(archive(6), 1);
    EXPECT_TRUE(shows(*shop.s_window("kakin_kekka"), "t_crystal_0"));
    seconds(1.4);

    // A held purchase never credited (the game stopped before its answer): credited now, once.
    tap(button("money_3"));
    store->refuse_oldest(std::string(platform::StoreBilling::already_owned_message));
    store->consume_oldest("GPA.2");
    // The 60 of GPA.1 plus 270 for pack 3. The order comes only with the consumption, so the
    // ledger can be asked no earlier than that.
    EXPECT_EQ(saved_int("apple"), 330);
    EXPECT_EQ(archive(8), 1);
    EXPECT_EQ(shop.number_apple->number(), 330);
    EXPECT_TRUE(shows(*shop.s_window("kakin_kekka"), "t_crystal_0"));
    seconds(1.4);
    // A recovered order is reported like a paid one, while the repeated answer and the second
    // consumption of GPA.1 send nothing.
    EXPECT_EQ(reports(), (std::vector<std::string>{"QW3RTY 1 GPA.1", "QW3RTY 3 GPA.2"}));

    // The ledger is in the save: a new run refuses the same orders.
    app::save_store::close();
    EXPECT_EQ(collection::credited_orders(), (std::vector<std::string>{"GPA.1", "GPA.2"}));
    EXPECT_EQ(collection::Kakin::settle(collection::StoreAnswer::paid, 3, "GPA.2"),
              collection::Settlement::already_credited);
    EXPECT_EQ(saved_int("apple"), 330);
}

TEST_F(ShopKakin, SettleCreditsOnlyWhatTheLedgerLacks) {
    using collection::Settlement;
    using collection::StoreAnswer;
    // One answer from the store, with the outcome settle must return and the crystals it must add.
    struct Case {
        StoreAnswer answer;
        int kind;
        const char* order;
        Settlement outcome;
        int crystals;
    };
    // The rows share one save and run in order: the second GPA.A is refused only because the first
    // was credited, and GPA.OLD because it is put in the ledger here.
    set_saved("kakin_order", nlohmann::json::array({"GPA.OLD"}));
    // An empty order cannot be looked up. A paid answer is credited all the same, but a consumed
    // one is taken as already credited. Pack 5 lies outside 1 to 4 and counts as not paid.
    for (const Case& c : {Case{StoreAnswer::paid, 2, "GPA.A", Settlement::credited, 140},
                          {StoreAnswer::paid, 2, "GPA.A", Settlement::already_credited, 0},
                          {StoreAnswer::consumed, 4, "GPA.OLD", Settlement::already_credited, 0},
                          {StoreAnswer::consumed, 4, "GPA.B", Settlement::recovered, 450},
                          {StoreAnswer::consumed, 1, "", Settlement::already_credited, 0},
                          {StoreAnswer::paid, 1, "", Settlement::credited, 60},
                          {StoreAnswer::paid, 5, "GPA.C", Settlement::not_paid, 0},
                          {StoreAnswer::not_paid, 1, "GPA.D", Settlement::not_paid, 0}}) {
        // The balance carries over from row to row, reaching 140, 590 and 650, so each row is
        // judged by its difference.
        const int before = saved_int("apple");
        EXPECT_EQ(collection::Kakin::settle(c.answer, c.kind, c.order), c.outcome) << c.order << " " << c.kind;
        EXPECT_EQ(saved_int("apple") - before, c.crystals) << c.order << " " << c.kind;
    }
    // Orders stand in the sequence they were credited. Empty and unpaid ones are never written, so
    // GPA.C and GPA.D are missing.
    EXPECT_EQ(collection::credited_orders(), (std::vector<std::string>{"GPA.OLD", "GPA.A", "GPA.B"}));
    // The ledger keeps the newest orders.
    nlohmann::json full = nlohmann::json::array();
    // The ledger is filled exactly to its limit, so one more order has to push out the oldest,
    // GPA.N0, and leave GPA.N1 in front.
    for (std::size_t i = 0; i < collection::k_ledger_size; ++i) full.push_back("GPA.N" + std::to_string(i));
    set_saved("kakin_order", full);
    collection::Kakin::settle(StoreAnswer::paid, 1, "GPA.NEW");
    const auto ledger = collection::credited_orders();
    // The size is asserted first because front() and back() need a ledger that is not empty.
    ASSERT_EQ(ledger.size(), collection::k_ledger_size);
    EXPECT_EQ(ledger.front(), "GPA.N1");
    EXPECT_EQ(ledger.back(), "GPA.NEW");
}

TEST_F(ShopKakin, ProductIdsAndKeyByBuild) {
    for (bool english : {false, true}) {
        app::S_d::set_english(english);
        auto store = std::make_shared<TestStore>();
        // Building a Kakin is enough to call init on its store, so no shop has to be opened here.
        collection::Kakin kakin(store);
        EXPECT_EQ(store->key, app::S_d::crypt_data()[english ? 17 : 10].s(1));
        // The lists follow the pack order, so index 3 is pack 4 with 450 crystals and index 0 is
        // pack 1 with 60.
        EXPECT_EQ(store->products[3], english ? "ostrel.crystal_450" : "vexmoor_for_android.crystal_450");
        EXPECT_EQ(store->ios_products[0], english ? "ostrel.crystal_60" : "vexmoor.crystal_60");
        // Initialisation is only traced, either way.
        store->init_done(false, "no", {});
        EXPECT_TRUE(trace_has("auto_kakin"));
        store->init_done(true, "", {"ostrel.crystal_60"});
        EXPECT_TRUE(trace_has("Id = ostrel.crystal_60"));
    }
    // The language is shared state, so the loop's last value must not stay behind for other tests.
    app::S_d::set_english(false);
}

TEST_F(ShopKakin, AStoreThatNeverAnswersFreesTheShopAndALatePaymentStillCounts) {
    set_saved("apple", 5);
    auto store = std::make_shared<TestStore>();
    app::S_d::set_store_billing(store);
    auto& shop = open_store();
    tap(button("money_2"));
    // The two waits put the limit between 59.9 and 60.1 seconds: the lock still holds after the
    // first and is free after the second.
    seconds(59.9);
    EXPECT_TRUE(app::S_d::exe());
    seconds(0.2);
    EXPECT_FALSE(app::S_d::exe());
    EXPECT_TRUE(trace_has("did not answer"));
    seconds(0.32);
    EXPECT_EQ(shop.s_window("kakin_kekka")->parent(), nullptr);
    EXPECT_EQ(saved_int("apple"), 5);
    // The payment went through after all.
    store->pay_oldest("GPA.LATE");
    // Giving up frees the screen but does not void the request. Its callback still credits, 5 +
    // 140 = 145, and also counts, reports and updates the number on show.
    EXPECT_EQ(saved_int("apple"), 145);
    EXPECT_EQ(archive(7), 1);
    EXPECT_EQ(shop.number_apple->number(), 145);
    EXPECT_EQ(reports(), std::vector<std::string>{"QW3RTY 2 GPA.LATE"});
    // A late payment must not take the lock again, since the player may be doing something else by
    // then.
    EXPECT_FALSE(app::S_d::exe());
    for (const auto& line : app::S_d::for_trace()) EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
}

TEST(ShopReport, ReportTextIsIdKindAndOrderIdInThatOrder) {
    EXPECT_EQ(collection::purchase_report_text("Ab12Cd", 4, "GPA.33"), "Ab12Cd 4 GPA.33");
    // The last field is the token. Its text occurs in none of the other fields, so finding it in a
    // line can only mean that the token was written out.
    const auto lines = collection::purchase_trace_lines({"inapp", "GPA.33", "Payload CONSUMABLE", "p", 0, 12, "tok"});
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines.front(), "----------------");
    EXPECT_EQ(lines[2], "orderId = GPA.33");
    for (const auto& line : lines) EXPECT_EQ(line.find("tok"), std::string::npos);
    // Pack 0 does not exist and is worth nothing, so a wrong number gives no crystals.
    EXPECT_EQ(collection::crystal_pack_amount(0), 0);
    EXPECT_EQ(collection::crystal_pack_amount(3), 270);
}

}  // namespace
