// Purchases killed mid-save: a child process buys without pause (crystal packs from the store, gold
// and crystal packs, single cards) while the parent kills it with SIGKILL at a random moment, over
// one data folder. The purchases are a fixed sequence, so the parent replays them in a folder of its
// own: after every kill the saved gold, crystals, cards, pack counts and ledger must be exactly the
// state after some number of whole purchases, never one purchase half saved, never fewer purchases
// than a previous trial saw.
#include "collection/Kakin.hpp"
#include "collection/pack_draw.hpp"
#include "collection/shop_purchase.hpp"
#include "tests/support/headless_world.hpp"

#include "app/S_d.hpp"
#include "app/save_store.hpp"
#include "platform/random_source.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

constexpr int k_trials = 400;
// A replay that needs more purchases than this to reach a state has met a state no purchase leaves.
constexpr std::int64_t k_max_ahead = 500;

// Purchase i of the sequence; each is one save of the real shop code.
void purchase(std::int64_t i) {
    static const collection::PackCatalogue catalogue = collection::pack_catalogue();
    const std::int64_t round = i / 3;
    switch (i % 3) {
        case 0:
            collection::Kakin::settle(collection::StoreAnswer::paid, int(round % 4) + 1,
                                      "GPA.KILL-" + std::to_string(i));
            break;
        case 1: {
            platform::SeededRandomSource random(std::uint64_t(i) + 1);
            collection::purchase_pack(round % 2 ? collection::PackKind::crystal : collection::PackKind::gold, catalogue,
                                      collection::pack_settings(), random);
            break;
        }
        default: {
            const auto& cards = catalogue.whole[std::size_t(round % 3)];
            collection::purchase_card(cards[std::size_t(round * 7) % cards.size()]);
            break;
        }
    }
}

// Everything a purchase moves.
json purchase_state() {
    json state = json::object();
    for (const char* key : {"money", "apple", "card", "archive", "kakin_order"})
        state[key] = app::save_store::load_data(key).value_or(json());
    return state;
}

// Tells the parent through `report` when each purchase starts ('s') and when it has finished ('f').
[[noreturn]] void buy_until_killed(std::int64_t from, int report) {
    for (std::int64_t i = from;; ++i) {
        (void)!::write(report, "s", 1);
        purchase(i);
        (void)!::write(report, "f", 1);
    }
}

TEST(PurchaseCrash, AKilledPurchaseIsSavedWholeOrNotAtAll) {
    test_support::load_shipped_tables();
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::path(::testing::TempDir());
    std::string templ = (base / "purchase_crash_XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    const fs::path root = templ, dir = root / "killed", model = root / "replayed";
    app::S_d::set_save_place("0");
    app::Registration r{.id = "K1LLED", .player_name = "Kill", .english = true};
    r.starter.assign(app::S_d::card_data().size(), 1);
    for (const fs::path& d : {dir, model}) {
        app::save_store::set_data_dir(d);
        app::save_store::write_first_save(app::first_save_values(r));
        app::save_store::save_data({{"money", 1000000}, {"apple", 1000000}});
    }

    // The replay: the state after `done` purchases of the sequence.
    std::int64_t done = 0;
    app::save_store::set_data_dir(model);
    json replayed = purchase_state();
    app::save_store::close();

    std::mt19937 random(36);
    std::uniform_int_distribution<int> wait_us(0, 3000);
    int inside = 0;     // kills inside a purchase: between its start and its end
    int mid_write = 0;  // of them, kills that left a temporary file: the save under way was cut off
    for (int trial = 0; trial < k_trials; ++trial) {
        int pipe_fds[2];
        ASSERT_EQ(::pipe2(pipe_fds, O_CLOEXEC), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe_fds[0]);
            ::fcntl(pipe_fds[1], F_SETFL, O_NONBLOCK);
            app::save_store::set_data_dir(dir);
            buy_until_killed(done, pipe_fds[1]);
        }
        ::close(pipe_fds[1]);
        // One whole purchase first, then the kill at a random moment.
        int started = 0, finished = 0;
        for (char byte = 0; finished == 0;) {
            ASSERT_EQ(::read(pipe_fds[0], &byte, 1), 1) << "trial " << trial << ": the child bought nothing";
            (byte == 'f' ? finished : started) += 1;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(wait_us(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "trial " << trial << ": the child ended on its own";
        char bytes[256];
        for (ssize_t n; (n = ::read(pipe_fds[0], bytes, sizeof bytes)) > 0;)
            for (ssize_t k = 0; k < n; ++k) (bytes[k] == 'f' ? finished : started) += 1;
        ::close(pipe_fds[0]);
        if (started > finished) ++inside;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().find(".tmp-") != std::string::npos) ++mid_write;

        app::save_store::set_data_dir(dir);
        const json killed = purchase_state();
        // The same purchases, replayed whole, until they reach what the kill left.
        app::save_store::set_data_dir(model);
        const std::int64_t seen = done;
        while (killed != replayed && done - seen < k_max_ahead) {
            purchase(done++);
            replayed = purchase_state();
        }
        ASSERT_EQ(killed, replayed) << "trial " << trial << ": the saved state is no number of whole purchases after "
                                    << seen;
        app::save_store::close();
    }
    // The kills must really land inside purchases, or the test proves nothing.
    EXPECT_GT(inside, k_trials / 4) << "kills inside a purchase";
    EXPECT_GE(done, k_trials) << "purchases that finished";
    RecordProperty("trials", k_trials);
    RecordProperty("inside_a_purchase", inside);
    RecordProperty("inside_a_save", mid_write);
    RecordProperty("purchases", int(done));
    std::printf("%d trials: %d kills inside a purchase (%d inside its save), %lld whole purchases\n", k_trials, inside,
                mid_write, static_cast<long long>(done));
    app::save_store::close();
    fs::remove_all(root);
}

}  // namespace
