#pragma once

#include <cstdint>
#include <string>

#include "tools/assetgen/art_kit.hpp"
#include "tools/assetgen/art_subjects.hpp"
#include "tools/assetgen/shapes.hpp"

// The painters of the card pictures share these: who sits for the picture, the materials its
// colour and words give, and one drawing function per body plan.
namespace assetgen::art {

// Where the card's art window puts a figure: standing on the ground line or hovering mid-air.
// The card shows the 80 by 74 window at the picture's (window_x, window_y).
inline constexpr float window_w = 80.0F;
inline constexpr float window_h = 74.0F;
inline constexpr float ground_y = 67.0F;
inline constexpr float hover_y = 41.0F;

struct Sitter {
    Subject subject;
    std::string name;  // the English name, for the few words a painter reads itself
    std::string colour;
    Palette palette;
    int cost = 0;
    int attack = 0;
    int health = 0;
    std::uint32_t seed = 0;
    bool has(Motif m) const { return subject.has(m); }
    bool has(Gear g) const { return subject.has(g); }
};

// The colours of what things are made of, from the card's colour and its name's materials.
struct Materials {
    Color cloth;   // garments in the card's colour
    Color cloth2;  // a second, darker garment colour
    Color trim;    // borders and bands
    Color steel;
    Color gold;
    Color wood;
    Color leather;
    Color bone;
    Color stone;
    Color skin;
    Color hair;
    Color glow;  // magic, eyes and flames of the colour
    Color ink;   // outlines
};
Materials materials_for(const Sitter& s, Dice& d);
// The light of a colour's magic: eyes, orbs and flames that are not of an element.
Color colour_glow(const std::string& colour);

// What a painter leaves for the marks every plan may wear (crowns, halos, riders' lances).
struct Drawn {
    Point head{0.0F, -40.0F};
    float head_r = 8.0F;
    bool has_head = true;
    bool hovering = false;
};

// One per plan; each adds its parts to the figure in back-to-front order.
Drawn draw_humanoid(Figure& f, const Sitter& s, const Materials& m, Dice& d);
Drawn draw_goblin(Figure& f, const Sitter& s, const Materials& m, Dice& d);
Drawn draw_brute(Figure& f, const Sitter& s, const Materials& m, Dice& d);
Drawn draw_angel(Figure& f, const Sitter& s, const Materials& m, Dice& d);
Drawn draw_fairy(Figure& f, const Sitter& s, const Materials& m, Dice& d);
Drawn draw_fiend(Figure& f, const Sitter& s, const Materials& m, Dice& d);
Drawn draw_undead(Figure& f, const Sitter& s, const Materials& m, Dice& d);
Drawn draw_doll(Figure& f, const Sitter& s, const Materials& m, Dice& d);
Drawn draw_beast(Figure& f, const Sitter& s, const Materials& m, Dice& d);
Drawn draw_reptile(Figure& f, const Sitter& s, const Materials& m, Dice& d);
Drawn draw_toad(Figure& f, const Sitter& s, const Materials& m, Dice& d);
Drawn draw_tortoise(Figure& f, const Sitter& s, const Materials& m, Dice& d);
Drawn draw_crab(Figure& f, const Sitter& s, const Materials& m, Dice& d);
Drawn draw_bird(Figure& f, const Sitter& s, const Materials& m, Dice& d);
Drawn draw_bat(Figure& f, const Sitter& s, const Materials& m, Dice& d);
Drawn draw_dragon(Figure& f, const Sitter& s, const Materials& m, Dice& d);
Drawn draw_serpent(Figure& f, const Sitter& s, const Materials& m, Dice& d);
Drawn draw_insect(Figure& f, const Sitter& s, const Materials& m, Dice& d);
Drawn draw_spirit(Figure& f, const Sitter& s, const Materials& m, Dice& d);
Drawn draw_elemental(Figure& f, const Sitter& s, const Materials& m, Dice& d);
Drawn draw_golem(Figure& f, const Sitter& s, const Materials& m, Dice& d);
Drawn draw_structure(Figure& f, const Sitter& s, const Materials& m, Dice& d);
Drawn draw_plant(Figure& f, const Sitter& s, const Materials& m, Dice& d);
Drawn draw_slime(Figure& f, const Sitter& s, const Materials& m, Dice& d);
Drawn draw_object(Figure& f, const Sitter& s, const Materials& m, Dice& d);

// Whether a plan's figure hovers (its frame's origin is then mid-air, not on the ground).
bool hovers(Kind kind);

// Held things, drawn at a hand (figure coordinates) with the item's axis turned from upright.
void draw_gear(Figure& f, Gear gear, Point hand, float turn, const Materials& m, const Sitter& s, Dice& d);
// Worn on a head of the given centre and radius.
void draw_headgear(Figure& f, Gear gear, Point head, float r, const Materials& m);

// A little flame of the given height, its base at (x, y).
void draw_flame(Figure& f, float x, float y, float height, const Color& outer, const Color& inner);

// The element an elemental, sprite or spirit is of: from its name, else its colour.
enum class Element { fire, water, earth, air, light, shadow, storm, poison, frost };
Element element_of(const Sitter& s);

// The backdrop of a colour and the motifs of a name, drawn first; the haze in front, last.
void paint_backdrop(Canvas& out, const Sitter& s, Dice& d, float window_x, float window_y);
void paint_foreground(Canvas& out, const Sitter& s, Dice& d, float window_x, float window_y);

}  // namespace assetgen::art
