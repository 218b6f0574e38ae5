// The two plan steps of the search: an attack of a CPU place with the exchange of blows, and a
// move of a CPU monster with its price and what moving sets off. Each ends with the death resolution.
#include "cpu/model.hpp"

#include "cpu/skills.hpp"

namespace cpu {

// Plays one attack by place a of the CPU seat. Codes 0 to 2 strike that cell of the other seat,
// and 3 and 4 both strike the other player. The order is fixed: skill changes first, then the
// rebuild of the attack values, then both blows, then the deaths.
void Model::attack_step(Board& b, int a, int code) const {
    const int own = player(), other = enemy();
    const int t = code == 4 ? k_player_place : code;
    const bool from_cell = a < k_player_place, at_cell = t < k_player_place;
    Place& attacker = b.at(own, a);
    if (from_cell && attacker.skill.has(199)) attacker.turn_buff[0] += 3;
    if (at_cell) {
        Place& d = b.at(other, t);
        // Cells face each other mirrored: own cell 0 faces cell 2 and own cell 1 faces cell 1. The
        // player place never matches, as 2 - t is at most 2.
        const bool faces = a == 2 - t;
        if (faces && d.skill.has(200)) d.last_buff[1] += 3;
        if (faces && d.skill.has(117)) {
            attacker.attack_default = 0;
            attacker.turn_buff[0] = 0;
            attacker.last_buff[0] = 0;
        }
        // This sets the value rather than lowering it, so it replaces whatever stood there,
        // including the zero written just above.
        if (from_cell && d.skill.has(221)) attacker.last_buff[0] = -1;
    }
    // The blows below read the attack values, so they must be rebuilt after the buff changes
    // above.
    buff_update(b);
    const Place& d = b.at(other, t);
    // Copied before the first blow, because d refers to the live board. The answering blow uses
    // the attack noted here, so a defender with attack 4 still deals 4 when the first blow is
    // lethal.
    const int noted_damage = d.damage, d_attack = d.attack, d_piece = d.piece;
    if (from_cell) {
        attacker.action_count += 1;
        damage(b, attacker.attack, other, t, combat, attacker.piece);
    } else {
        damage(b, attacker.attack, other, t, player_combat);
        attacker.attack = 0;  // the player attacks once
    }
    if (d_attack > 0) {
        if (at_cell) {
            damage(b, d_attack, own, a, combat, d_piece);
        } else {
            damage(b, d_attack, own, a, player_combat);
            b.at(other, k_player_place).attack = 0;
        }
    }
    // Skill 62 gives the action back only if the blow really added damage to the defending cell. A
    // blow that was fully absorbed still costs the action.
    if (from_cell && at_cell && attacker.skill.has(62) && b.at(other, t).damage > noted_damage)
        attacker.action_count -= 1;
    // Holders of 206 other than the target each add 1 straight to the attacking place's damage,
    // without passing through damage(). When the target is the player, all three cells count.
    for (int c = 0; c < k_cells; ++c)
        if (c != t && !b.at(other, c).empty && b.at(other, c).skill.has(206)) b.at(own, a).damage += 1;
    death_check(b);
}

// Moves the CPU's monster from one cell to another. The worth of the move is booked in the seat's
// bonus counter, next to the effects that moving sets off. m refers to the cell being left, so
// everything that reads or changes it has to come before move_field.
void Model::move_step(Board& b, int from, int to) const {
    const int own = player(), other = enemy();
    Place& m = b.at(own, from);
    m.action_count += 1;
    const Place& ef = b.at(other, 2 - from);
    const Place& ed = b.at(other, 2 - to);
    int& bonus = b.bonus[std::size_t(own)];
    // Leaving the cell opens the way to what stood facing it, unless a summon can still fill it.
    if (!monster_available && !m.skill.has(skill::taunt) && !m.skill.has(142) && !m.skill.has(250) && !ef.empty) {
        // The price compares the enemy faced before (ef) with the one faced after (ed). Leaving an
        // attack of 5 to face a 2 costs 6, and the reverse gains 6. With no enemy ahead the cost
        // is 3 * 5 = 15, or 100 when the own player has less than 5 remaining.
        if (!ed.empty)
            bonus -= 2 * (ef.attack - ed.attack);
        else if (b.at(own, k_player_place).remaining() < ef.attack)
            bonus -= 100;
        else
            bonus -= 3 * ef.attack;
    }
    if (m.skill.has(190)) b.draw[std::size_t(own)] += 1;
    // The loss of 1 falls on the monsters of both seats, the mover included; only dolls are
    // spared.
    if (m.skill.has(196))
        for (auto& side : b.f)
            for (int c = 0; c < k_cells; ++c)
                if (!side[std::size_t(c)].empty && !side[std::size_t(c)].doll) side[std::size_t(c)].last_buff[0] -= 1;
    if (m.skill.has(142)) bonus += 12;
    if (m.skill.has(248)) bonus += 10;
    if (m.skill.has(250)) bonus += 60;
    if (m.skill.has(252)) bonus += 10;
    if (m.skill.has(280)) m.last_buff[0] += 1;
    if (m.skill.has(289))
        for (int s = 0; s < 2; ++s)
            for (int c = 0; c < k_cells; ++c)
                if (!(s == own && c == from) && !b.at(s, c).empty) damage(b, 2, s, c, effect);
    // The bonus grows by the value of the other seat's dolls and shrinks by that of the own ones.
    if (m.skill.has(318)) {
        int dolls = 0;
        for (int c = 0; c < k_cells; ++c) {
            if (!b.at(other, c).empty && b.at(other, c).doll) dolls += monster_value(b, other, c);
            if (!b.at(own, c).empty && b.at(own, c).doll) dolls -= monster_value(b, own, c);
        }
        bonus += dolls;
    }
    // The monster facing the destination is taken off by marking its cell empty, with no damage
    // dealt, so the cell is already empty when the 356 damage and the death check run.
    if (m.skill.has(328) && !ed.empty && ed.attack <= 3) b.at(other, 2 - to).empty = true;
    if (m.skill.has(356))
        for (int c = 0; c < k_cells; ++c)
            if (!b.at(other, c).empty) damage(b, 1, other, c, effect);
    move_field(b, own, from, own, to);
    death_check(b);
}

}  // namespace cpu
