// The plan search: every sequence of up to four attacks and moves of the CPU seat, breadth first,
// each position weighed as it would stand after the turn end. The only pruning: with more than nine
// attack options at the start, the weakest attacker sits the whole search out.
#include "cpu/opponent.hpp"

namespace cpu {

namespace {

constexpr int k_value_default = -10000;
constexpr int k_ban_attack_options = 9;
constexpr int k_no_ban = -1;

bool is_move(int code) {
    return code >= 5;
}

}  // namespace

int Opponent::evaluate(Board& work, int late_spell) {
    if (late_spell != -1) model_.use_spell_card(work, late_spell, std::nullopt);
    model_.turn_end_effect(work);
    model_.buff_update(work, true);
    return model_.field_value(work);
}

bool Opponent::moves_considered(const Board& root) const {
    const Tables& t = setup_.tables;
    for (int s = 0; s < 2; ++s)
        for (int c = 0; c < k_cells; ++c)
            for (int k : root.at(s, c).skill) {
                const int grant = t.skill(k).move_grant;
                if (grant == 3 || (grant == 2 && s == model_.player()) || (grant == 1 && s == model_.enemy()))
                    return true;
            }
    return false;
}

void Opponent::simulation(const Board* start, PlayKind kind, int first, int end, const std::optional<Target>& target,
                          int free_cell_worth, bool monster_available) {
    const int own = model_.player(), other = model_.enemy();
    model_.sapphire_worth = free_cell_worth;
    model_.monster_available = monster_available;
    max_value = k_value_default;
    max_value_A = {};
    // 2. and 3.: the play; a spell cast after the plan is part of every evaluation instead.
    Board root = copy_field(start ? *start : default_field_);
    Board work = copy_field(root);
    if (kind == PlayKind::spell && first != -1) {
        model_.use_spell_card(work, first, target);
        root = copy_field(work);
    } else if (kind == PlayKind::monster) {
        model_.use_effect_card(work, first, end, target);
        root = copy_field(work);
    }
    const int late = kind == PlayKind::spell && first == -1 ? end : -1;
    // 4. Ending the turn at once is the plan to beat.
    max_value = evaluate(work, late);
    const bool moves = moves_considered(root);

    // The steps one place may take on a board: its attacks (code 3 becomes 4 while the other
    // player has attack), then its moves.
    auto steps_of = [&](const Board& b, int p, auto add) {
        const auto reach = model_.attack_selectable(b, p);
        for (int t = 0; t < 4; ++t)
            if (reach[std::size_t(t)]) add(PlanStep{p, t == 3 && b.at(other, k_player_place).attack > 0 ? 4 : t}, true);
        if (p < k_cells && moves) {
            const auto m = model_.move_selectable(b, p);
            for (int i = 0; i < m.n; ++i) add(PlanStep{p, m.m[std::size_t(i)].code}, false);
        }
    };
    auto run = [&](Board& b, PlanStep s) {
        if (is_move(s.code))
            model_.move_step(b, s.place, s.code - 5);
        else
            model_.attack_step(b, s.place, s.code);
    };
    auto weigh = [&](Board& b, const Plan& plan) {
        const int worth = evaluate(b, late) - (is_move(plan.step[std::size_t(plan.n - 1)].code) ? 1 : 0);
        if (worth > max_value) {
            max_value = worth;
            max_value_A = plan;
        }
    };

    // 6. Level 0, with the ban of the weakest attacker.
    std::vector<PlanStep> first_steps;
    int attack_options = 0;
    std::array<bool, 4> attacking{};
    for (int p = 0; p <= k_player_place; ++p)
        steps_of(root, p, [&](PlanStep s, bool attack) {
            first_steps.push_back(s);
            if (attack) {
                ++attack_options;
                attacking[std::size_t(s.place)] = true;
            }
        });
    int banned = k_no_ban;
    if (attack_options > k_ban_attack_options) {
        int weakest = 1000;
        for (int p = 0; p <= k_player_place; ++p)
            if (attacking[std::size_t(p)] && root.at(own, p).attack < weakest) {
                weakest = root.at(own, p).attack;
                banned = p;
            }
    }
    banned_place = banned;
    level_.clear();
    for (const PlanStep& s : first_steps) {
        if (s.place == banned) continue;
        work = copy_field(root);
        run(work, s);
        const Plan plan = Plan{}.plus(s);
        level_.push_back({plan, copy_field(work)});
        weigh(work, plan);
    }
    // 7. Levels 1 to 3: every continuation of every stored node; the last level is not stored.
    for (int level = 1; level < Plan::k_steps; ++level) {
        next_level_.clear();
        const bool store = level + 1 < Plan::k_steps;
        for (const Node& node : level_)
            for (int p = 0; p <= k_player_place; ++p) {
                if (p == banned) continue;
                std::array<PlanStep, 6> next{};
                int n = 0;
                steps_of(node.board, p, [&](PlanStep s, bool) { next[std::size_t(n++)] = s; });
                for (int i = 0; i < n; ++i) {
                    work = copy_field(node.board);
                    model_.buff_update(work);
                    run(work, next[std::size_t(i)]);
                    const Plan plan = node.plan.plus(next[std::size_t(i)]);
                    if (store) next_level_.push_back({plan, copy_field(work)});
                    weigh(work, plan);
                }
            }
        std::swap(level_, next_level_);
    }
    model_.sapphire_worth = 0;
}

Plan Opponent::to_player_attack_sort(const Plan& plan) {
    Plan out;
    for (int pass = 0; pass < 3; ++pass)
        for (int i = 0; i < plan.n; ++i) {
            const int code = plan.step[std::size_t(i)].code;
            const bool take = pass == 0 ? code != 3 && code != 4 : pass == 1 ? code == 4 : code == 3;
            if (take) out.step[std::size_t(out.n++)] = plan.step[std::size_t(i)];
        }
    return out;
}

}  // namespace cpu
