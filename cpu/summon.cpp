// The choices made by fixed rules: the default summon and its cell, the candidate targets of an
// ability and the answer to a target request, a card's Shout, and whether a summon is still open.
#include "cpu/opponent.hpp"

#include "cpu/skills.hpp"

#include <algorithm>

namespace cpu {

namespace {

// Hints of the card table as the default summon reads them.
constexpr int k_ordinary = 0, k_first = 1, k_first_own_target = 2, k_first_enemy_target = 3, k_never_tried = -1;

bool one_of(int v, std::initializer_list<int> list) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

}  // namespace

// The received field comes without rebuilt attack and health, so the copy is updated once here.
// The choices below all read this copy.
Opponent::Opponent(const Setup& setup, const Request& request)
    : setup_(setup), req_(request), model_(setup, request), default_field_(request.field) {
    model_.buff_update(default_field_);
}

// Gives the ability of the first matching skill in the card's own order, or -1 when none matches.
// A resonance skill counts only at jewel level 1.
int Opponent::sakebi(int card) const {
    const int level = req_.gem_level[std::size_t(model_.player())];
    for (int k : setup_.tables.card(card).skills) {
        const SkillInfo& s = setup_.tables.skill(k);
        if (s.timing == skill::timing_shout || (s.timing == skill::timing_resonance && level == 1)) return s.ability;
    }
    return -1;
}

// Asks whether a summon could still be paid for after the given amounts are spent. With 5 mana and
// 2 spent, a cost of 3 passes and 4 does not. The sapphire's jewel is checked on mana alone, while
// a monster needs its soul as well.
bool Opponent::check_monster_playable(int mana_spent, int soul_spent) const {
    const auto seat = std::size_t(model_.player());
    const int mana = req_.mana[seat], soul = req_.soul[seat];
    if (setup_.gem == sapphire && req_.gem_available[seat] && mana >= mana_spent + req_.gem_cost[seat]) return true;
    for (const MonsterCost& m : req_.monster_cost)
        if (mana >= m.cost + mana_spent && soul >= m.soul + soul_spent) return true;
    return false;
}

// Lists the targets an ability may take on the default field. Camouflaged and empty places are
// left out wherever a monster is sought, and an ability not named here gives an empty list. The
// order matters: effect_execute keeps the earlier of two equal targets, and the scan runs by seat
// number, then by cell.
std::vector<Target> Opponent::make_effect_choice_A(int ability, int source) const {
    const Board& b = default_field_;
    const int own = model_.player(), other = model_.enemy();
    std::vector<Target> out;
    auto is_source = [&](int s, int p) { return s == own && p == source; };
    auto visible = [&](int s, int p) { return !b.at(s, p).empty && !b.at(s, p).skill.has(skill::camo); };
    auto cells = [&](auto keep) {
        for (int s = 0; s < 2; ++s)
            for (int c = 0; c < k_cells; ++c)
                if (keep(s, c)) out.push_back({s, c});
    };
    // The engine gives 91 no target and has no ability 308: the CPU is never asked for them.
    if (one_of(ability, {25, 77, 95, 114, 139, 142, 143, 144, 145, 146, 147})) {
        cells([&](int s, int c) { return visible(s, c) && !is_source(s, c); });
    } else if (ability == 104) {
        cells([&](int s, int c) { return visible(s, c) && !is_source(s, c) && b.at(s, c).attack >= 8; });
    } else if (ability == 169) {
        cells([&](int s, int c) { return s == other && visible(s, c); });
    } else if (ability == 236) {
        cells([&](int s, int c) { return s == other && visible(s, c) && b.at(s, c).attack <= 3; });
    } else if (one_of(ability, {20, 233, 251})) {
        // Unlike the other groups, these abilities may also aim at either player, so the loop runs
        // on to the player place.
        for (int s = 0; s < 2; ++s)
            for (int p = 0; p <= k_player_place; ++p)
                if (visible(s, p) && !is_source(s, p)) out.push_back({s, p});
    } else if (ability == 141) {
        // Ability 141 looks for an empty cell, not a monster. An own empty cell facing an enemy
        // monster is returned alone at once.
        for (int c = 0; c < k_cells; ++c)
            if (b.at(own, c).empty && !b.at(other, 2 - c).empty) return {{own, c}};
        // Next comes the enemy cell facing the source, if it is empty: for source 0 that is cell
        // 2. Only when this fails too are all empty cells of both seats offered.
        if (source >= 0 && source < k_cells && b.at(other, 2 - source).empty) return {{other, 2 - source}};
        cells([&](int s, int c) { return b.at(s, c).empty; });
    }
    return out;
}

// Chooses a card and a cell by fixed rules and returns them as a pair. An id of -1 means no summon
// and -2 means the jewel's doll. A valid posi forces that entry of the playable hand, which also
// rules out the doll.
Opponent::Summon Opponent::summon(int posi) const {
    const Board& b = default_field_;
    const int own = model_.player(), other = model_.enemy();
    const int level = req_.gem_level[std::size_t(own)];
    const Tables& t = setup_.tables;
    // Indexed by own cell. It starts with the occupied cells, and later steps add the cells to
    // stay away from, so the order of those steps decides what remains free.
    std::array<bool, 3> blocked{};
    bool own_target = false, enemy_target = false;
    for (int c = 0; c < k_cells; ++c) {
        blocked[std::size_t(c)] = !b.at(own, c).empty;
        own_target = own_target || (!b.at(own, c).empty && !b.at(own, c).skill.has(skill::camo));
        enemy_target = enemy_target || (!b.at(other, c).empty && !b.at(other, c).skill.has(skill::camo));
    }
    int count_118 = 0;
    // Counts the enemy holders of 118. A card whose health is not above this count is passed over:
    // two holders rule out a health of 2.
    for (int c = 0; c < k_cells; ++c) count_118 += !b.at(other, c).empty && b.at(other, c).skill.has(118);
    bool doll_guard = false;
    if (count_118 != 0)
        for (int c = 0; c < k_cells; ++c)
            doll_guard = doll_guard ||
                         (!b.at(own, c).empty &&
                          (b.at(own, c).skill.has(164) || b.at(own, c).skill.has(169) || b.at(own, c).skill.has(324)));
    // 3. The card: the dearest candidate, a held card counting 1.1 less.
    double best_key = -1;
    const HandEntry* pick = nullptr;
    for (const HandEntry& e : req_.hand_enable) {
        const CardInfo& card = t.card(e.card);
        const int h17 = card.first, h18 = card.first_awake, h19 = card.late;
        const bool wants_target = one_of(h17, {k_first_own_target, k_first_enemy_target}) ||
                                  one_of(h18, {k_first_own_target, k_first_enemy_target}) || h17 == k_never_tried;
        bool eligible =
            (h17 == k_ordinary && h18 == k_ordinary) ||
            ((h17 == k_first_own_target || h18 == k_first_own_target) && own_target) ||
            ((h17 == k_first_enemy_target || h18 == k_first_enemy_target || h17 == k_never_tried) && enemy_target);
        // A card is held when it wants a target and neither side offers one, or when its awakened
        // hint is 1 at jewel level 0. It stays a candidate at a lower rank: a held card of cost 4
        // counts 2.9 and loses to a plain one of cost 3.
        const bool held = (wants_target && !own_target && !enemy_target) || (h18 == k_first && level == 0);
        eligible = eligible || held;
        if (h19 == -1 || !e.monster || !eligible || card.health <= count_118) continue;
        const double key = held ? double(e.cost) - 1.1 : double(e.cost);
        // The strict comparison keeps the earlier card on a tie. As the key starts at -1, a held
        // card of cost 0 (-1.1) is never picked.
        if (key > best_key) {
            best_key = key;
            pick = &e;
        }
    }
    if (posi >= 0 && std::size_t(posi) < req_.hand_enable.size()) {
        pick = &req_.hand_enable[std::size_t(posi)];
        best_key = pick->cost;
    }
    const bool sapphire_force = setup_.gem == sapphire && !req_.gem_enable.empty();
    if (!pick && !sapphire_force) return {-1, 0};
    // 6. and 8. The sapphire's doll in place of a cheap card.
    int id = pick ? pick->id : -1, card = pick ? pick->card : -1;
    // At level 1 the doll replaces a card whose key is at most 1, which includes a held card of
    // cost 2 (0.9). It also steps in when no card was found or when the pick is itself a doll
    // card.
    if (posi < 0 && sapphire_force &&
        ((level == 1 && best_key <= 1) || card == req_.sapphire_monster[0] || card == req_.sapphire_monster[1] ||
         !pick)) {
        // At level 0 a single 118 holder is enough to call off the doll, at level 1 it takes two,
        // unless an own 164, 169 or 324 holder stands. The whole summon is dropped then, even if a
        // card had been picked.
        if (level < count_118 && !doll_guard) return {-1, 0};
        id = -2;
        card = req_.sapphire_monster[std::size_t(level == 1)];
    }
    // 7. What a 149 or 236 holder faces is no place for a summon.
    for (int c = 0; c < k_cells; ++c)
        if (!b.at(other, c).empty && (b.at(other, c).skill.has(149) || b.at(other, c).skill.has(236)))
            blocked[std::size_t(2 - c)] = true;
    auto free_count = [&] { return int(std::count(blocked.begin(), blocked.end(), false)); };
    if (free_count() == 0) return {-1, 0};
    // A single free cell is taken at once, so the preferences below matter only with two or more.
    if (free_count() == 1)
        for (int c = 0; c < k_cells; ++c)
            if (!blocked[std::size_t(c)]) return {id, c};
    const int lead = b.at(own, k_player_place).remaining() - b.at(other, k_player_place).remaining();
    // 11. Face a 231 holder, else a 75 holder.
    for (int c = 0; c < k_cells; ++c) {
        const Place& e = b.at(other, c);
        if (e.empty) continue;
        if (e.skill.has(231) && !blocked[std::size_t(2 - c)]) return {id, 2 - c};
        if (e.skill.has(75) && !blocked[std::size_t(2 - c)]) return {id, 2 - c};
    }
    // 12. and 13. Keep away from what hurts the monster facing it, never taking the last free cell.
    auto avoid = [&](int skill_number) {
        // The free cells are counted anew before each block, so one always stays open. Earlier
        // calls therefore weigh more: with cells 0 and 1 free, avoiding cell 1 first means a later
        // number can no longer close cell 0.
        for (int c = 0; c < k_cells; ++c)
            if (!b.at(other, c).empty && b.at(other, c).skill.has(skill_number) && !blocked[std::size_t(2 - c)] &&
                free_count() > 1)
                blocked[std::size_t(2 - c)] = true;
    };
    // Above 8 remaining, 112 is avoided before everything else; otherwise it waits for its turn
    // near the end of the list. For card 82 this is the only avoidance.
    if (b.at(own, k_player_place).remaining() > 8) avoid(112);
    if (card != 82)
        for (int k : {147, 99, 222, 301, 334, 112, 92}) avoid(k);
    // Returns the first unblocked cell in the given order. With last_untested the final entry is
    // accepted even when blocked, so the result always holds a cell.
    auto first_free = [&](std::initializer_list<int> order, bool last_untested = false) -> std::optional<int> {
        const int* last = order.end() - 1;
        for (const int* c = order.begin(); c != order.end(); ++c)
            if (!blocked[std::size_t(*c)] || (last_untested && c == last)) return *c;
        return std::nullopt;
    };
    if (card == 170 || card == 40)
        for (int c : {0, 2})
            if (!blocked[std::size_t(c)] && !b.at(other, c).empty) return {id, c};
    if (card == 133) {
        const int a0 = b.at(other, 0).attack, a1 = b.at(other, 1).attack, a2 = b.at(other, 2).attack;
        std::optional<int> cell;
        // The three sorted cases try the cell facing the strongest attack first. Attacks of 5, 3
        // and 1 in enemy cells 0 to 2 give the order 2, 1, 0, since own cell 2 faces cell 0. Other
        // arrangements, such as 5, 1, 4, start from the middle.
        if (a0 >= a1 && a1 >= a2)
            cell = first_free({2, 1, 0}, true);
        else if (a1 >= a2 && a2 >= a0)
            cell = first_free({1, 0, 2}, true);
        else if (a2 >= a1 && a1 >= a0)
            cell = first_free({0, 1, 2}, true);
        else
            cell = first_free({1, 0, 2}, true);
        return {id, *cell};
    }
    const bool taunt_in_0 = !b.at(other, 0).empty && b.at(other, 0).skill.has(skill::taunt);
    // An enemy taunt in cell 0 faces own cell 2, which is tried first only while the own player
    // has more remaining than the other.
    const auto cell = lead > 0 && taunt_in_0 ? first_free({2, 1, 0}) : first_free({1, 2, 0});
    return {id, cell.value_or(0)};
}

// Answers a target request by running the full plan search once per candidate, with the pending
// ability resolved on it. Each target is thus judged by the best plan that can follow it, not by
// its immediate effect. Each run overwrites max_value, so it is read right after the call, and
// equal values keep the earlier candidate.
ReplyRecord Opponent::effect_execute() {
    const int seat = model_.player();
    const auto candidates = make_effect_choice_A(req_.now_effect[0], req_.now_effect[1]);
    int best = -100000;
    std::optional<Target> choice;
    for (const Target& c : candidates) {
        simulation(nullptr, PlayKind::monster, req_.now_effect[0], req_.now_effect[1], c);
        if (max_value > best) {
            best = max_value;
            choice = c;
        }
    }
    // Without a choice the engine keeps its own target.
    if (!choice) return {6, seat, 0, -1, 0};
    return {6, seat, 0, choice->seat, choice->place};
}

}  // namespace cpu
