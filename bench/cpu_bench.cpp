// The CPU opponent's innermost work on one core: the evaluation of a board, one model step (a blow
// and the death resolution after it), the board copy, and a whole search node (copy, step,
// evaluation). The aim for a node is under 5 microseconds.
#include "app/S_d.hpp"
#include "app/embedded_files.hpp"
#include "app/tables.hpp"
#include "cpu/model.hpp"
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

// One blow of the CPU's cell 0 on the other seat's cell 1 and the death resolution after it, on a copy.
void BM_ModelStep(benchmark::State& state) {
    Fixture f;
    cpu::Model model(f.setup, f.request);
    cpu::Board work;
    for (auto _ : state) {
        work = f.request.field;
        model.damage(work, work.at(1, 0).attack, 0, 1, cpu::combat, work.at(1, 0).piece);
        model.damage(work, work.at(0, 1).attack, 1, 0, cpu::combat, work.at(0, 1).piece);
        model.death_check(work);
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
        model.damage(work, work.at(1, 0).attack, 0, 1, cpu::combat, work.at(1, 0).piece);
        model.damage(work, work.at(0, 1).attack, 1, 0, cpu::combat, work.at(0, 1).piece);
        model.death_check(work);
        model.buff_update(work, true);
        benchmark::DoNotOptimize(model.field_value(work));
    }
    state.counters["nodes_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Node);

}  // namespace
