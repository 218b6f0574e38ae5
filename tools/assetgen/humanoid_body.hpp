#pragma once

#include "tools/assetgen/art_paint.hpp"

// The two-armed, two-legged body that people, goblins, brutes, angels, fairies, fiends, the
// walking dead and dolls share; each plan sets its proportions, skin and extras.
namespace assetgen::art {

enum class Garb { armour, chain, robe, tunic, dress, cloak, bare, apron, motley, coat, rags, loincloth, bones };

enum class Hat {
    none,
    hair,
    long_hair,
    helm,
    great_helm,
    winged_helm,
    kettle_helm,
    horned_helm,
    hood,
    wizard_hat,
    witch_hat,
    mitre,
    veil,
    cap,
    wide_hat,
    jester_hat,
    plague_mask,
    bald,
    headband,
    feathers,
    goggles,
    skullcap,
    skull,
    capirote,  // an inquisitor's tall pointed hood
    laurel,
};

// What a person wears and holds.
struct Look {
    Garb garb = Garb::tunic;
    Hat hat = Hat::hair;
    Gear main = Gear::none;
    Gear off = Gear::none;
    Gear headgear = Gear::none;
    bool cape = false;
    bool plume = false;
    bool beard = false;
    bool quiver = false;
    bool pack = false;
    bool hunched = false;
    bool blindfold = false;
    bool stole = false;
    bool walking_staff = false;
    bool beads = false;
    bool mask = false;
    bool ermine = false;
    bool tabard = false;
    bool glasses = false;
    bool juggles = false;
    bool ribbons = false;
    bool shadow_face = false;
    bool skull_staff = false;
    bool high_collar = false;
    bool claws = false;
    bool praying = false;  // both hands together before the chest
    bool singing = false;  // mouth open, notes about
    bool choir = false;    // two more singers behind
    bool frown = false;
    bool breathes_fire = false;
    float bulk = 1.0F;
    // The garment's colour: the card's own, or the white of the church, a monk's brown, a
    // thief's dark.
    enum class Cloth { colour, white, brown, dark } cloth = Cloth::colour;
};

enum class Build { person, small, hulking, slender, gaunt };
enum class Wings { none, feathered, six, bat, gossamer, butterfly };

struct Body {
    Look look;
    Build build = Build::person;
    Wings wings = Wings::none;
    bool skin_set = false;
    Color skin;
    bool long_ears = false;
    bool horns = false;
    bool tail = false;
    bool tusks = false;
    bool big_nose = false;
    bool glowing_eyes = false;
    bool doll = false;
    bool hover = false;  // no legs to stand on: the robe or body fades to a wisp
};

// The role's look with the name's gear put in.
Look humanoid_look(const Sitter& s, Dice& d);
Drawn draw_body(Figure& f, const Body& body, const Sitter& s, const Materials& m, Dice& d);

}  // namespace assetgen::art
