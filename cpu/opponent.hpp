#pragma once
// The CPU opponent's decision for one request, on the board the request carries: the action to
// take next (an action request) or the target of the pending effect (a target request). It tries
// every play open to it, lets the plan search find the best attacks and moves after each, prices
// what the play spends and sends only the first step; the battle asks again after that step.
#include "cpu/host.hpp"
#include "cpu/model.hpp"

#include <optional>
#include <vector>

namespace cpu {

// One plan step of the CPU seat: place 0-2 a cell, 3 its player; code 0-2 attack that cell of
// the other seat, 3 its player, 4 its player while it has attack, 5-7 move to own cell code - 5.
struct PlanStep {
    int place = 0;
    int code = 0;
    bool operator==(const PlanStep&) const = default;
};

struct Plan {
    static constexpr int k_steps = 4;
    std::array<PlanStep, k_steps> step{};
    int n = 0;

    bool empty() const { return n == 0; }
    bool operator==(const Plan& other) const {
        if (n != other.n) return false;
        for (int i = 0; i < n; ++i)
            if (!(step[std::size_t(i)] == other.step[std::size_t(i)])) return false;
        return true;
    }
    Plan plus(PlanStep s) const {
        Plan out = *this;
        out.step[std::size_t(out.n++)] = s;
        return out;
    }
};

// What a search is asked to play first.
enum class PlayKind { none, spell, monster };

class Opponent {
public:
    // The received board is recomputed at once (attack and health rebuilt, the dying marked).
    Opponent(const Setup& setup, const Request& request);

    // The answer to an action request.
    ReplyRecord execute();
    // The answer to a target request.
    ReplyRecord effect_execute();

    int evaluations() const { return model_.ai_count; }
    Model& model() { return model_; }
    const Board& default_field() const { return default_field_; }

    // ------------------------------------------------------------ the plan search
    // From start (or the received board): apply the play, then find the best plan of up to four
    // attacks and moves; leaves the worth in max_value and the plan in max_value_A.
    //   spell:   first = the card cast before the plan (or -1), end = the card cast after it (or -1)
    //   monster: first = the ability id, end = the CPU cell of its monster
    void simulation(const Board* start, PlayKind kind = PlayKind::none, int first = -1, int end = -1,
                    const std::optional<Target>& target = std::nullopt, int free_cell_worth = 0,
                    bool monster_available = false);
    int max_value = 0;
    Plan max_value_A;
    // The place the last search left out (its weakest attacker), -1 for none.
    int banned_place = -1;

    // ------------------------------------------------------------ fixed rules
    struct Summon {
        int id = -1;  // the card instance id, -2 the sapphire's doll, -1 no summon
        int cell = 0;
        bool operator==(const Summon&) const = default;
    };
    // The default summon (posi -1), or where the playable card of that index would go.
    Summon summon(int posi = -1) const;
    // The candidate targets of an ability fired from a place.
    std::vector<Target> make_effect_choice_A(int ability, int source) const;
    // The Shout (or, once awakened, resonance) ability of a card, -1 for none.
    int sakebi(int card) const;
    // Whether a monster (or the sapphire's doll) can still be summoned after spending this much.
    bool check_monster_playable(int mana_spent, int soul_spent) const;
    // The order in which a plan's steps are sent: attacks on monsters and moves, then attacks on an
    // armed player, then the other attacks on the player.
    static Plan to_player_attack_sort(const Plan& plan);

    // The soft budget of evaluations per action request: tested between card costs only.
    static constexpr int k_evaluation_budget = 10000;

private:
    int evaluate(Board& work, int late_spell);
    bool moves_considered(const Board& root) const;

    const Setup& setup_;
    const Request& req_;
    Model model_;
    Board default_field_;
    // The search's stored nodes, two levels at a time, kept between searches.
    struct Node {
        Plan plan;
        Board board;
    };
    std::vector<Node> level_, next_level_;
};

}  // namespace cpu
