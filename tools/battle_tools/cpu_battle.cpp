/*
 * Fills the static S_d and B_d state for a battle against the CPU and takes it down again.
 * plain_monsters picks cards for set_up_cpu_battle; the caller then builds and steps the scene
 * itself, asks local_turn_open whether it may act, and finishes with end_scene.
 */
#include "tools/battle_tools/cpu_battle.hpp"

#include "app/S_d.hpp"
#include "battle/Battle.hpp"
#include "battle/start.hpp"
#include "kit/card_face.hpp"
#include "platform/random_source.hpp"

#include <algorithm>
#include <memory>

namespace battle_tools {

using app::S_d;
using battle::B_d;

std::vector<int> plain_monsters(int max_cost) {
    std::vector<int> out;
    const int n = int(S_d::card_data().size());
    for (int card = 0; card < n; ++card) {
        const auto v = kit::card_row_values(card);
        if (v.monster() && v.cost <= max_cost && v.soul == 0 &&
            std::all_of(v.skill.begin(), v.skill.end(), [](int k) { return k == 0; }))
            out.push_back(card);
    }
    return out;
}

void set_up_cpu_battle(const std::vector<int>& cards, const std::string& local_name, const std::string& cpu_name) {
    S_d::set_ai(true);
    S_d::set_connect_type("cpu");
    S_d::set_replay(false);
    S_d::set_tutorial(false);
    S_d::set_tumemasu(false);
    S_d::set_debug(false);
    S_d::set_marigan(true);
    S_d::set_exe(false);
    S_d::set_option_exe(false);
    // The fixed seeds here and below start each set-up alike; clear_board takes this source out
    // again.
    B_d::set_general_random(std::make_shared<platform::SeededRandomSource>(7));
    battle::reset_state();
    B_d::set_player(0);  // seat 0 opens the battle: the first turn is the local one
    B_d::set_seed(42);
    B_d::set_name({local_name, cpu_name});
    B_d::set_character({0, 1});
    B_d::set_gem({0, 2});
    B_d::set_gem_level({0, 0});
    battle::IntList counts(S_d::card_data().size(), 0);
    // The index wraps: ten cards give the first five three copies each and the rest two. An empty
    // list leaves all counts at zero and avoids a modulo by zero.
    for (int i = 0; i < 25 && !cards.empty(); ++i) ++counts[std::size_t(cards[std::size_t(i) % cards.size()])];
    B_d::set_moto_deck({counts, counts});
}

bool local_turn_open() {
    return !S_d::exe() && !B_d::end() && B_d::turn_owner() == B_d::player() && !B_d::next_function();
}

void clear_board() {
    B_d::drop_battle();
    B_d::set_general_random(nullptr);
}

void end_scene(std::shared_ptr<battle::Battle>& scene) {
    if (scene) {
        scene->dispose();
        scene->remove_from_parent();
        scene.reset();
    }
    // Runs without a scene too, so a board that was set up but never shown is still dropped.
    clear_board();
}

}  // namespace battle_tools
