// The CPU opponent's work on one core: the evaluation of a board, one model step (an attack with
// its exchange of blows and the death resolution after it), the board copy, a whole search node
// (copy, step, end-of-turn evaluation; the aim is under 5 microseconds), one plan search and one
// whole action choice on a mid-battle snapshot.
#include "app/S_d.hpp"
#include "app/embedded_files.hpp"
#include "app/tables.hpp"
#include "cpu/model.hpp"
#include "cpu/opponent.hpp"
#include "cpu/request.hpp"

#include <benchmark/benchmark.h>

namespace {

nlohmann::json rows(const app::Table& table) {
    auto out = nlohmann::json::array();
    for (const auto& row : table) out.push_back(row.to_json());
    return out;
}

// The shipped tables and a mid-battle board: three monsters a side with a few skills each.
struct Fixture {
    cpu::Setup setup;
    cpu::Request request;

    Fixture() {
        auto tables = app::parse_all_tables([](std::string_view n) { return std::string(app::embedded_file(n)); });
        setup.player = 1;
        setup.gem = 2;
        setup.tables = *cpu::read_tables(rows(tables.skill_data), rows(tables.card_data));
        auto monster = [](int attack, int health, std::initializer_list<int> skills, int piece) {
            cpu::Place p;
            p.empty = false;
            p.attack_default = attack;
            p.health_default = health;
            p.turn_count = 1;
            p.piece = piece;
            p.card = 40 + piece;
            for (int k : skills) p.skill.push(k);
            return p;
        };
        auto& b = request.field;
        b.at(0, 0) = monster(3, 4, {2}, 1);
        b.at(0, 1) = monster(5, 5, {10, 82}, 2);
        b.at(0, 2) = monster(2, 3, {97}, 3);
        b.at(1, 0) = monster(4, 3, {8}, 4);
        b.at(1, 1) = monster(3, 6, {226, 229}, 5);
        b.at(1, 2) = monster(2, 2, {1}, 6);
        for (int s = 0; s < 2; ++s) {
            b.at(s, 3).empty = false;
            b.at(s, 3).health = 30;
            b.at(s, 3).damage = 7;
        }
        request.hand[0] = {1, 2, 3, 4};
        request.hand[1] = {1, 2, 3};
        request.deck_length = {12, 11};
        request.now_turn = 5;
        request.mana = {6, 6};
        request.gem_cost = {2, 2};
        request.gem_available = {true, true};
        request.gem_enable = {{0, 0}, {0, 1}, {0, 2}, {0, 3}};
        // Three monsters and two spells of the shipped table, with their live costs.
        for (auto [id, card, monster] :
             {std::tuple{20, 9, true}, {21, 100, true}, {22, 195, true}, {23, 340, false}, {24, 321, false}}) {
            cpu::HandEntry e{id, monster, setup.tables.card(card).cost, card, !monster, {}};
            if (!monster) e.targets = {{0, 0}, {0, 1}, {0, 2}, {0, 3}};
            request.hand_enable.push_back(e);
            if (monster) request.monster_cost.push_back({card, e.cost, 0});
        }
        request.field.at(1, 2).empty = true;  // a free cell for the summons
        cpu::Model(setup, request).buff_update(request.field);
    }
};

void BM_FieldValue(benchmark::State& state) {
    Fixture f;
    cpu::Model model(f.setup, f.request);
    for (auto _ : state) benchmark::DoNotOptimize(model.field_value(f.request.field));
    state.counters["evaluations_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FieldValue);

void BM_BoardCopy(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        cpu::Board copy = cpu::copy_field(f.request.field);
        benchmark::DoNotOptimize(copy);
    }
    state.counters["bytes"] = double(sizeof(cpu::Board));
}
BENCHMARK(BM_BoardCopy);

// The CPU's cell 0 attacks the other seat's cell 1, on a copy.
void BM_ModelStep(benchmark::State& state) {
    Fixture f;
    cpu::Model model(f.setup, f.request);
    cpu::Board work;
    for (auto _ : state) {
        work = f.request.field;
        model.attack_step(work, 0, 1);
        benchmark::DoNotOptimize(work);
    }
    state.counters["steps_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ModelStep);

// A search node: a fresh copy, the step, the end-of-turn recomputation and the evaluation.
void BM_Node(benchmark::State& state) {
    Fixture f;
    cpu::Model model(f.setup, f.request);
    for (auto _ : state) {
        cpu::Board work = cpu::copy_field(f.request.field);
        model.buff_update(work);
        model.attack_step(work, 0, 1);
        model.turn_end_effect(work);
        model.buff_update(work, true);
        benchmark::DoNotOptimize(model.field_value(work));
    }
    state.counters["nodes_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Node);

// One plan search from the snapshot, with its evaluations per search.
void BM_Search(benchmark::State& state) {
    Fixture f;
    long long evaluations = 0;
    for (auto _ : state) {
        cpu::Opponent o(f.setup, f.request);
        o.simulation(nullptr);
        evaluations += o.evaluations();
        benchmark::DoNotOptimize(o.max_value);
    }
    state.counters["evaluations"] = double(evaluations) / double(state.iterations());
}
BENCHMARK(BM_Search)->Unit(benchmark::kMicrosecond);

// Whole action choices on the fixture's snapshot, with the evaluations each made.
void execute_repeatedly(benchmark::State& state, const Fixture& f) {
    long long evaluations = 0;
    for (auto _ : state) {
        cpu::Opponent o(f.setup, f.request);
        benchmark::DoNotOptimize(o.execute());
        evaluations += o.evaluations();
    }
    state.counters["evaluations"] = double(evaluations) / double(state.iterations());
}

// One whole action choice: the baseline, the Force trials, every card on every target.
void BM_Execute(benchmark::State& state) {
    execute_repeatedly(state, Fixture{});
}
BENCHMARK(BM_Execute)->Unit(benchmark::kMillisecond);

// A crowded turn: three monsters a side that may all act, an armed player on each side, the Force
// on eight targets and three targeted spells of one cost on eight targets each. The budget is only
// tested between costs, so this shows how far one request can go past it.
void BM_CrowdedExecute(benchmark::State& state) {
    Fixture f;
    auto& b = f.request.field;
    for (int c = 0; c < cpu::k_cells; ++c) {
        b.at(1, c).empty = false;
        b.at(1, c).attack_default = 3 + c;
        b.at(1, c).health_default = 6;
        b.at(1, c).turn_count = 1;
        b.at(1, c).piece = 30 + c;
        b.at(1, c).skill.clear();
        b.at(0, c).skill.clear();
    }
    b.at(1, 3).attack = 2;
    b.at(0, 3).attack = 1;
    f.request.gem_enable.clear();
    for (int s = 0; s < 2; ++s)
        for (int p = 0; p < 4; ++p) f.request.gem_enable.push_back({s, p});
    f.request.hand_enable.clear();
    for (int id = 0; id < 3; ++id) {
        cpu::HandEntry e{40 + id, false, 2, 340, true, f.request.gem_enable};
        f.request.hand_enable.push_back(e);
    }
    cpu::Model(f.setup, f.request).buff_update(b);
    execute_repeatedly(state, f);
}
BENCHMARK(BM_CrowdedExecute)->Unit(benchmark::kMillisecond);

}  // namespace
