// Which places an ability may act on, with the two targeting keywords: Camo hides a piece from
// targeted abilities, Mark draws every targeted ability to the marked monsters. Also the
// neighbour lists, the candidates of random effects and the random card pools.
#include "engine/Ability.hpp"
#include "engine/random_draw.hpp"

#include "app/S_d.hpp"
#include "app/tables.hpp"
#include "kit/card_face.hpp"

#include <algorithm>

namespace engine {

using battle::B_d;

namespace {

// Place 3 is the player's place, so this answers for the cells 0 to 2 and for the player alike.
bool occupied(int seat, int place) {
    return B_d::piece_at(seat, place) != nullptr;
}

// other_can_step_aside's test: a monster that can step to an empty cell beside it in its own row.
bool can_step_sideways(int seat, int cell) {
    // The middle cell has two neighbours and one empty is enough; cells 0 and 2 have only cell 1
    // beside them.
    if (cell == 1) return !occupied(seat, 0) || !occupied(seat, 2);
    return !occupied(seat, 1);
}

// A piece whose only Shout is borrowed_shout does not count as having one.
bool has_shout(const battle::Monster_sprite& m) {
    return std::any_of(m.skill.begin(), m.skill.end(),
                       [](int s) { return s != skill::borrowed_shout && timing_of_skill(s) == timing::shout; });
}

}  // namespace

// Each class feeds its candidates through add, which fills select_array, count and single_target
// together; the counting classes set only count and the listing classes only effect_array. The
// order of the scan matters, because the first place accepted becomes single_target. The leading
// bool has no influence on the result.
TargetResult Ability::check_target(bool, Target target_class, std::optional<std::array<int, 2>> self) {
    TargetResult r;
    const int owner = B_d::turn_owner();
    const int other = 1 - owner;
    const int self_seat = self ? (*self)[0] : -1;
    const int self_place = self ? (*self)[1] : -1;
    // With no self given this is false everywhere, so the classes that leave out the acting piece
    // then leave out nothing.
    auto is_self = [&](int seat, int place) { return self && seat == self_seat && place == self_place; };

    // One flag governs both keywords: while it is true, add passes over Camo pieces and the Mark
    // pass at the end may run. Classes that offer empty cells must clear it before they return to
    // the common end, or a marked monster would take the place of the cells.
    bool camo_rule = true;
    // A place is taken at most once, so count always equals the number of true flags in
    // select_array even if a class scans the same place twice. Places outside 0 to 3 and bad seats
    // are dropped without a word.
    auto add = [&](int seat, int place, bool ignore_camo = false) {
        if (!battle::valid_seat(seat) || place < 0 || place > 3) return;
        if (camo_rule && !ignore_camo)
            if (auto p = B_d::piece_at(seat, place); p && p->has_skill(skill::camouflage)) return;
        auto& cell = r.select_array.places[std::size_t(seat)][std::size_t(place)];
        if (cell) return;
        cell = true;
        ++r.count;
        // Only the first accepted place is kept, also when more follow. ask_target offers it as
        // the place that stands when an answer was not among the candidates.
        if (!r.single_target) r.single_target = std::array{seat, place};
    };
    // Every monster passing the test, seats in turn order, cells ascending.
    auto monsters = [&](const std::function<bool(int seat, int cell, const battle::Monster_sprite&)>& ok) {
        for_each_monster([&](int seat, int cell, const battle::Monster_spritePtr& m) {
            if (ok(seat, cell, *m)) add(seat, cell);
        });
    };
    auto empty_cells = [&](int seat) {
        if (!battle::valid_seat(seat)) return;
        for (int cell = 0; cell < 3; ++cell)
            if (!occupied(seat, cell)) add(seat, cell);
    };
    auto not_self = [&](int seat, int cell, const battle::Monster_sprite&) { return !is_self(seat, cell); };
    auto any = [](int, int, const battle::Monster_sprite&) { return true; };

    switch (target_class) {
        case Target::any_place:
        case Target::other_place:
            for (int i = 0; i < 2; ++i)
                for (int place = 0; place < 4; ++place)
                    if (occupied(stocking(i), place) &&
                        !(target_class == Target::other_place && is_self(stocking(i), place)))
                        add(stocking(i), place);
            break;
        case Target::other_monster:
        case Target::another_monster:
            monsters(not_self);
            break;
        case Target::monster_off_self_seat:
            // Without self there is no seat to be off, so the class is empty rather than both
            // seats' monsters.
            monsters([&](int seat, int, const battle::Monster_sprite&) { return self && seat != self_seat; });
            break;
        case Target::unfaced_enemy:
            monsters([&](int seat, int cell, const battle::Monster_sprite&) {
                // The two rows face each other mirrored: cell 0 faces cell 2, 1 faces 1 and 2
                // faces 0. An enemy in cell 0 is thus a candidate when the owner's cell 2 is
                // empty.
                return seat == other && !occupied(owner, 2 - cell);
            });
            break;
        case Target::other_non_doll:
            monsters([&](int s, int c, const battle::Monster_sprite& m) { return !is_self(s, c) && !m.doll; });
            break;
        case Target::other_doll:
            monsters([&](int s, int c, const battle::Monster_sprite& m) { return !is_self(s, c) && m.doll; });
            break;
        case Target::self_seat_empty_cell:
            camo_rule = false;
            // Without self the seat is -1, which empty_cells rejects, so nothing is offered.
            empty_cells(self_seat);
            break;
        case Target::empty_cell_beside_self:
            camo_rule = false;
            if (self && battle::valid_seat(self_seat)) {
                // Self in an outer cell has cell 1 as its one neighbour. Any other place, such as
                // the player's place 3, matches neither branch and yields no candidate.
                if (self_place == 0 || self_place == 2) {
                    if (!occupied(self_seat, 1)) add(self_seat, 1);
                } else if (self_place == 1) {
                    for (int cell : {0, 2})
                        if (!occupied(self_seat, cell)) add(self_seat, cell);
                }
            }
            break;
        case Target::other_attack_8_up:
            monsters([&](int s, int c, const battle::Monster_sprite& m) { return !is_self(s, c) && m.attack >= 8; });
            break;
        case Target::other_can_step_aside:
            monsters(
                [&](int s, int c, const battle::Monster_sprite&) { return !is_self(s, c) && can_step_sideways(s, c); });
            break;
        case Target::own_monster:
            monsters([&](int s, int, const battle::Monster_sprite&) { return s == owner; });
            break;
        case Target::own_monster_if_self_room: {
            bool room = false;
            // Room is looked for on self's seat but the candidates come from the turn owner's, and
            // the two differ when the acting piece belongs to the other side.
            if (battle::valid_seat(self_seat))
                for (int cell = 0; cell < 3; ++cell) room = room || !occupied(self_seat, cell);
            if (room) monsters([&](int s, int, const battle::Monster_sprite&) { return s == owner; });
            break;
        }
        case Target::own_place:
            for (int place = 0; place < 4; ++place)
                if (occupied(owner, place)) add(owner, place);
            break;
        case Target::monster_or_own_player:
            // Scan order: the turn owner's player comes after its own monsters and before the other
            // seat's, which matters for the first candidate a choice falls back to.
            for (int i = 0; i < 2; ++i) {
                const int seat = stocking(i);
                for (int place = 0; place < 4; ++place)
                    if (occupied(seat, place) && (place < 3 || seat == owner)) add(seat, place);
            }
            break;
        case Target::other_with_shout:
            monsters([&](int s, int c, const battle::Monster_sprite& m) { return !is_self(s, c) && has_shout(m); });
            break;
        case Target::attack_3_down:
            monsters([](int, int, const battle::Monster_sprite& m) { return m.attack <= 3; });
            break;
        case Target::own_empty_cell:
            camo_rule = false;
            empty_cells(owner);
            break;
        case Target::player:
            // The Camo rule stays on here, so a single marked monster anywhere on the board
            // replaces both players as the candidate.
            for (int i = 0; i < 2; ++i)
                if (occupied(stocking(i), 3)) add(stocking(i), 3);
            break;
        case Target::enemy_then_own_stepper:
            // Two passes rather than one test, so that the enemies are added first: an own monster
            // becomes the first candidate only when no enemy was accepted.
            monsters([&](int s, int, const battle::Monster_sprite&) { return s == other; });
            monsters(
                [&](int s, int c, const battle::Monster_sprite&) { return s == owner && can_step_sideways(s, c); });
            break;
        case Target::enemy_monster:
            monsters([&](int s, int, const battle::Monster_sprite&) { return s == other; });
            break;
        case Target::monster_then_own_player:
            monsters(any);
            // The last argument lets the player in even under Camo. Mark still applies afterwards
            // and can remove the player again.
            if (occupied(owner, 3)) add(owner, 3, true);
            break;
        case Target::count_monsters:
        case Target::count_small_dolls:
            camo_rule = false;
            for (int seat = 0; seat < 2; ++seat)
                for (int cell = 0; cell < 3; ++cell)
                    if (auto m = monster_at(seat, cell);
                        m && (target_class == Target::count_monsters || (m->doll && m->attack <= 3)))
                        ++r.count;
            // Leaves before the Mark pass, which would overwrite the count. select_array and
            // single_target stay empty, so this result is a number and not a choice.
            return r;
        case Target::own_monster_off_self_cell:
            // Only the cell number is compared, not the seat: with self in cell 1 of either seat,
            // the owner's cell 1 is left out. Without self the number is -1 and no cell is left
            // out.
            monsters([&](int s, int c, const battle::Monster_sprite&) { return s == owner && c != self_place; });
            break;
        case Target::list_dolls:
            for (int i = 0; i < 2; ++i)
                for (int cell = 0; cell < 3; ++cell)
                    if (auto m = monster_at(stocking(i), cell); m && m->doll)
                        r.effect_array.push_back({stocking(i), cell});
            // count stays 0 for the listing classes; a caller has to read effect_array, which
            // neither Camo nor Mark has touched.
            return r;
        case Target::list_own_damaged:
            // Place 3 is included, so a damaged player is listed after the damaged monsters.
            for (int place = 0; place < 4; ++place)
                if (auto p = B_d::piece_at(owner, place); p && p->damage != 0) r.effect_array.push_back({owner, place});
            return r;
        case Target::empty_cell:
            camo_rule = false;
            // Seats go by number and not by turn, so the first candidate is seat 0's lowest empty
            // cell whoever is playing.
            empty_cells(0);
            empty_cells(1);
            break;
        case Target::damage_4_up:
            monsters([](int, int, const battle::Monster_sprite& m) { return m.damage >= 4; });
            break;
        case Target::enemy_attack_3_down:
            monsters([&](int s, int, const battle::Monster_sprite& m) { return s == other && m.attack <= 3; });
            break;
        case Target::other_attack_5_up:
            monsters([&](int s, int c, const battle::Monster_sprite& m) { return !is_self(s, c) && m.attack >= 5; });
            break;
        case Target::own_empty_cell_or_player:
            camo_rule = false;
            empty_cells(owner);
            // Added last and without an occupied test: the player is the first candidate only when
            // all three cells are full. With two empty cells count is 3.
            add(owner, 3);
            break;
        default:
            // Returns ahead of the Mark pass, which would otherwise give an unlisted class the
            // marked monsters as candidates.
            return r;
    }

    if (!camo_rule) return r;
    bool marked = false;
    // Both seats are searched, so one marked monster on either side is enough to redirect the
    // ability.
    for (int seat = 0; seat < 2; ++seat)
        for (int cell = 0; cell < 3; ++cell)
            if (auto m = monster_at(seat, cell); m && m->has_skill(skill::mark)) marked = true;
    if (!marked) return r;
    // Count, flags and first candidate are all started afresh, since the marked monsters need not
    // have passed the class's own test. With attack_3_down and one marked monster of attack 9,
    // that monster ends as the sole candidate, even if nothing had matched before.
    r = TargetResult{};
    // Cleared before the rescan so that a monster with both Mark and Camo is still added.
    camo_rule = false;
    monsters([](int, int, const battle::Monster_sprite& m) { return m.has_skill(skill::mark); });
    return r;
}

// The centre itself is never in the list and need not be occupied; neighbours without a monster
// are dropped at the end.
PlaceList Ability::around_effect(int seat, int cell, bool living_only) {
    PlaceList out;
    if (!battle::valid_seat(seat) || cell < 0 || cell > 2) return out;
    PlaceList near;
    if (cell == 1) {
        // From the middle every other cell of the board is a neighbour, five in all.
        for (int s = 0; s < 2; ++s)
            for (int c = 0; c < 3; ++c)
                if (!(s == seat && c == cell)) near.push_back({s, c});
    } else {
        // An outer cell touches the middle of its own row, the middle of the other row and the
        // cell facing it. For seat 0, cell 0 these are (0,1), (1,1) and (1,2).
        near = {{seat, 1}, {1 - seat, 1}, {1 - seat, 2 - cell}};
    }
    for (const auto& [s, c] : near)
        if (auto m = monster_at(s, c); m && (!living_only || m->remaining() > 0)) out.push_back({s, c});
    return out;
}

// Filter 0 leaves the dolls out, any other value keeps them. monster_at is used without a null
// test because around_effect lists only cells that hold a monster.
PlaceList Ability::limit_around_effect(int seat, int cell, int filter) {
    PlaceList out;
    for (const auto& p : around_effect(seat, cell))
        if (filter != 0 || !monster_at(p[0], p[1])->doll) out.push_back(p);
    return out;
}

// Seat -1 takes both sides. Camo and Mark play no part here, and the list runs by seat number, not
// by turn. Monsters with nothing remaining or already flagged dead are left out, while a player is
// tested only for presence.
PlaceList Ability::random_effect(bool with_players, int seat) {
    PlaceList out;
    for (int s = 0; s < 2; ++s) {
        if (seat != -1 && s != seat) continue;
        for (int cell = 0; cell < 3; ++cell)
            if (auto m = monster_at(s, cell); m && m->remaining() > 0 && !m->dead) out.push_back({s, cell});
        if (with_players && occupied(s, 3)) out.push_back({s, 3});
    }
    return out;
}

// Builds the pool in ascending card number and draws one index from it, so the same card table and
// the same draw give the same card.
int Ability::choose_random(Pool kind, int card_number, int mana) {
    std::vector<int> pool;
    if (kind == Pool::elemental) {
        pool = {102, 103, 104, 105, 106, 231};
    } else {
        const int n = int(app::S_d::card_data().size());
        // A card number outside the table gives cost -1 instead of reading a row that does not
        // exist.
        const int given_cost = card_number >= 0 && card_number < n ? kit::card_row_values(card_number).cost : -1;
        for (int c = 0; c < n; ++c) {
            const auto row = kit::card_row_values(c);
            const bool monster = row.type == "monster";
            const bool pooled = row.rarity >= 0;
            bool fits = false;
            switch (kind) {
                case Pool::five_cost:
                    fits = monster && row.cost == 5 && pooled;
                    break;
                case Pool::doll:
                    fits = monster && row.doll && pooled;
                    break;
                case Pool::one_cost:
                    fits = monster && row.cost == 1 && pooled;
                    break;
                case Pool::same_cost:
                    fits = monster && row.cost == given_cost && pooled;
                    break;
                case Pool::spell:
                    fits = row.type == "spell" && row.rarity == 0;
                    break;
                case Pool::same_mana:
                    fits = monster && row.cost == mana && pooled;
                    break;
                case Pool::any_monster:
                    fits = monster && pooled;
                    break;
                default:
                    break;
            }
            if (fits) pool.push_back(c);
        }
        // Only these two kinds fall back to the given card; any other empty pool ends in the 0
        // returned below.
        if (pool.empty() && (kind == Pool::same_cost || kind == Pool::same_mana) && card_number >= 0)
            pool.push_back(card_number);
    }
    const int i = rule_draw(int(pool.size()));
    return pool.empty() ? 0 : pool[std::size_t(i)];
}

}  // namespace engine
