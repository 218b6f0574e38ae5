#pragma once
// The target classes and the random card pools, by name. A target class is one rule for the places
// an ability may act on; check_target applies it and then, where the class says so, Camo (a hidden
// monster is passed over) and Mark (the marked monsters take every candidate's place). The numbers
// are the classes' own and never change: the abilities of the catalogue name them, and a class
// that is not listed has no candidate.
//
// "Own" and "other" are the turn owner's side and the other one, whatever the acting ability's seat;
// only the classes named "self" take a seat or a place from the acting piece (self).
namespace engine {

enum class Target : int {
    any_place = 0,                   // every occupied place 0-3 of both seats (Camo)
    other_place = 1,                 // as any_place, without the acting piece (Camo)
    other_monster = 2,               // every monster but the acting piece (Camo)
    monster_off_self_seat = 3,       // the monsters of the seat that is not self's (Camo)
    unfaced_enemy = 4,               // the other seat's monsters whose facing own cell is empty (Camo)
    other_non_doll = 5,              // monsters that are no doll, but the acting piece (Camo)
    other_doll = 6,                  // dolls, but the acting piece (Camo)
    another_monster = 8,             // the same set as other_monster, under a number of its own (Camo)
    self_seat_empty_cell = 9,        // the empty cells of self's seat
    empty_cell_beside_self = 10,     // the empty cells beside self in its own row
    other_attack_8_up = 12,          // monsters with attack 8 or more, but the acting piece (Camo)
    other_can_step_aside = 13,       // monsters but the acting piece with an empty cell beside them (Camo)
    own_monster = 17,                // the turn owner's monsters (Camo)
    own_monster_if_self_room = 19,   // own_monster while self's seat has an empty cell, else none (Camo)
    own_place = 20,                  // the turn owner's monsters and its player (Camo)
    monster_or_own_player = 21,      // every monster and the turn owner's player (Camo)
    other_with_shout = 22,           // monsters but the acting piece with a Shout other than 254 (Camo)
    attack_3_down = 23,              // monsters with attack 3 or less (Camo)
    own_empty_cell = 24,             // the turn owner's empty cells
    player = 25,                     // both players (Camo)
    enemy_then_own_stepper = 26,     // the other seat's monsters, then own ones that can step aside (Camo)
    enemy_monster = 27,              // the other seat's monsters (Camo)
    monster_then_own_player = 28,    // every monster (Camo), then the turn owner's player always
    count_monsters = 31,             // counting: the monsters on the board
    count_small_dolls = 32,          // counting: the dolls with attack 3 or less
    own_monster_off_self_cell = 34,  // the turn owner's monsters but the one in self's cell number (Camo)
    list_dolls = 35,                 // listing (effect_array): every doll
    list_own_damaged = 36,           // listing (effect_array): the turn owner's damaged places 0-3
    empty_cell = 37,                 // every empty cell, seat 0 first
    damage_4_up = 38,                // monsters with damage 4 or more (Camo)
    enemy_attack_3_down = 39,        // the other seat's monsters with attack 3 or less (Camo)
    other_attack_5_up = 40,          // monsters with attack 5 or more, but the acting piece (Camo)
    own_empty_cell_or_player = 41,   // the turn owner's empty cells and its player
};

// The random card pools of choose_random, by kind; rarity -1 keeps a card out of every pool.
enum class Pool : int {
    five_cost = 0,    // monsters of cost 5
    doll = 1,         // doll monsters
    one_cost = 2,     // monsters of cost 1
    same_cost = 3,    // monsters of the given card's cost (none: that card)
    spell = 4,        // spells of rarity exactly 0
    same_mana = 5,    // monsters whose cost is the given mana (none: the given card)
    any_monster = 6,  // every monster
    elemental = 7,    // the fixed list of the elementals
};

}  // namespace engine
