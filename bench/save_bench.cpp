// save_data of a whole, well-filled save: every key re-encoded into its slot and committed to disk, as a
// data transfer or a first login does; and of one currency, the common case after a battle or a purchase.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "app/S_d.hpp"
#include "app/save_store.hpp"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

constexpr int k_cards = 300;

// A player some months in: full decks, every list at its limit, ten stored replays of a long battle.
app::SavePairs full_save() {
    std::vector<int> counts(k_cards);
    for (int i = 0; i < k_cards; ++i) counts[i] = i % 4;
    json values = app::first_save_values({.id = "Q2w3E4", .player_name = "ファースト", .starter = counts});
    json decks = json::array();
    for (int d = 0; d < 8; ++d) decks.push_back(json::array({d % 5, counts, "デッキ " + std::to_string(d)}));
    values["deck"] = decks;
    json present = json::array(), news = json::array(), replay = json::array();
    for (int i = 0; i < 10; ++i) {
        present.push_back(json::array({100 - i, "Login bonus for the new season", 50}));
        news.push_back(
            json::array({200 - i, 4, 12, "Balance changes", "news/pic_" + std::to_string(i) + ".png", true}));
        json phase = json::array({json::array({1, 2, 3}), json::array({4, 5})});
        for (int r = 0; r < 120; ++r) phase.push_back(json::array({1 + r % 7, r % 2, r, r % 3, r % 5}));
        replay.push_back({{"id", "R" + std::to_string(i)},
                          {"seed", 4321 + i},
                          {"phase", phase},
                          {"p0_deck", counts},
                          {"p1_deck", counts},
                          {"win", i % 2}});
    }
    values["present"] = present;
    values["news"] = news;
    values["replay"] = replay;
    app::SavePairs pairs;
    for (const auto& [key, value] : values.items()) pairs.emplace_back(key, value);
    return pairs;
}

class TempStore {
public:
    TempStore() {
        std::string templ = (fs::temp_directory_path() / "save_bench_XXXXXX").string();
        if (::mkdtemp(templ.data())) dir_ = templ;
        app::save_store::set_data_dir(dir_);
        app::S_d::set_save_place("0");
    }
    ~TempStore() {
        app::save_store::close();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

private:
    fs::path dir_;
};

void BM_SaveDataFullSave(benchmark::State& state) {
    TempStore store;
    const app::SavePairs pairs = full_save();
    for (auto _ : state) app::save_store::save_data(pairs);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pairs.size()));
}
BENCHMARK(BM_SaveDataFullSave)->Unit(benchmark::kMillisecond);

void BM_ChangeMoneyInAFullSave(benchmark::State& state) {
    TempStore store;
    app::save_store::save_data(full_save());
    for (auto _ : state) app::save_store::change_money(1);
}
BENCHMARK(BM_ChangeMoneyInAFullSave)->Unit(benchmark::kMillisecond);

}  // namespace
