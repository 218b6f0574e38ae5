// The other two-legged folk: goblins and imps, brutes, angels, fairies, fiends, the walking
// dead and dolls, each on the shared body with its own proportions and marks.
#include <cmath>

#include "tools/assetgen/humanoid_body.hpp"
#include "tools/assetgen/sdf_shapes.hpp"

namespace assetgen::art {

namespace {

// The name's gear, if any, in place of a plan's own weapon.
Gear named_weapon(const Sitter& s, Gear otherwise) {
    // The first entry that fits the main slot wins, so when a subject lists two weapons the order
    // of its gear list decides. The fallback is returned only when the list holds no weapon, or is
    // empty.
    for (const Gear g : s.subject.gear) {
        if (slot_of(g) == Slot::main) {
            return g;
        }
    }
    return otherwise;
}

// Works like named_weapon but for the head slot, and answers Gear::none when the name gives
// nothing to wear, so the result can be assigned to a plan without a test.
Gear named_headgear(const Sitter& s) {
    for (const Gear g : s.subject.gear) {
        if (slot_of(g) == Slot::head) {
            return g;
        }
    }
    return Gear::none;
}

}  // namespace

// Fills in a Body plan and leaves the drawing to draw_body. Imps take the first branch and each
// other kind the green one. Both branches must set skin, garb, hat and main weapon, because
// skin_set is already true by then and nothing after the branches fills a gap.
Drawn draw_goblin(Figure& f, const Sitter& s, const Materials& m, Dice& d) {
    Body b;
    b.build = Build::small;
    b.long_ears = true;
    b.big_nose = s.subject.kind == Kind::goblin;
    b.skin_set = true;
    b.look.headgear = named_headgear(s);
    if (s.subject.kind == Kind::imp) {
        b.skin = s.colour == "purple" ? rgb(0x9a5ab0) : rgb(0xe05038);
        b.horns = true;
        b.tail = true;
        b.wings = Wings::bat;
        b.glowing_eyes = true;
        b.look.garb = Garb::loincloth;
        b.look.hat = Hat::none;
        // The fallback is an argument, so the die is rolled even when the name already supplies a
        // weapon. The draws that follow in draw_body therefore start from the same point of the
        // dice sequence with or without named gear. Moving the roll behind a test would change
        // pictures.
        b.look.main = named_weapon(s, d.chance(0.5F) ? Gear::trident : Gear::fireball);
    } else {
        static const Color greens[] = {rgb(0x7ab040), rgb(0x98b048), rgb(0x6aa068)};
        // This branch takes four draws in a fixed order: skin, garb, hat, weapon. Adding, dropping
        // or swapping one shifts all later draws, those inside draw_body included. The bounds 3
        // and 4 given to pick are the lengths of the two arrays and must change with them.
        b.skin = greens[d.pick(3)];
        b.look.garb = d.chance(0.5F) ? Garb::rags : Garb::tunic;
        b.look.hat = d.chance(0.4F) ? Hat::headband : Hat::none;
        static const Gear picks[] = {Gear::dagger, Gear::club, Gear::spear, Gear::axe};
        b.look.main = named_weapon(s, picks[d.pick(4)]);
        // Tested on the final weapon, so a club from the name and a club from the dice both give
        // the heavier build.
        if (b.look.main == Gear::club) {
            b.look.bulk = 1.1F;
        }
        if (s.has(Gear::fists)) {
            b.look.off = Gear::fists;
        }
    }
    return draw_body(f, b, s, m, d);
}

// Sets the traits shared by all brutes first, lets the switch override them by kind, draws the
// body, and then lays on the extras. Those extras test name and motif rather than kind, so one
// brute can carry several of them. The plan b must stay unchanged after draw_body, since the crack
// colour is taken from its skin.
Drawn draw_brute(Figure& f, const Sitter& s, const Materials& m, Dice& d) {
    Body b;
    b.build = Build::hulking;
    b.skin_set = true;
    b.look.headgear = named_headgear(s);
    b.look.garb = Garb::loincloth;
    b.look.hat = Hat::none;
    b.look.main = named_weapon(s, Gear::club);
    switch (s.subject.kind) {
        case Kind::oni:
            b.skin = s.colour == "blue" ? rgb(0x5a78d0) : rgb(0xd84a38);
            b.horns = true;
            b.tusks = true;
            b.look.hat = Hat::hair;
            b.glowing_eyes = s.has(Motif::blood);
            break;
        case Kind::titan:
            b.skin = rgb(0xf07030);
            b.glowing_eyes = true;
            // Both hands hold fire whatever the name says: this overwrites the weapon that
            // named_weapon chose above the switch.
            b.look.main = Gear::fireball;
            b.look.off = Gear::fireball;
            break;
        case Kind::giant:
            b.skin = s.has(Motif::stone) ? rgb(0xa8a098) : (s.has(Motif::leaf) ? rgb(0x8a6a40) : rgb(0xd8a878));
            b.look.hat = Hat::hair;
            b.look.beard = true;
            b.look.garb = s.has(Motif::stone) ? Garb::loincloth : Garb::tunic;
            b.look.main = named_weapon(s, d.chance(0.5F) ? Gear::club : Gear::hammer);
            // The name tests come after the weapon and garb are picked, so they override both. A
            // Pauper ends with rags and coins; a Standing Stone giant has empty hands and keeps
            // the garb already chosen, which is why the middle line falls back to b.look.garb.
            if (s.name.find("Standing Stone") != std::string::npos || s.name.find("Pauper") != std::string::npos) {
                b.look.main = Gear::none;  // it carries a stone of its own, or begs
                b.look.garb = s.name.find("Pauper") != std::string::npos ? Garb::rags : b.look.garb;
                b.look.off = s.name.find("Pauper") != std::string::npos ? Gear::coins : Gear::none;
            }
            break;
        default:  // ogre
            b.skin = rgb(0xa8a060);
            b.tusks = true;
            b.big_nose = true;
            break;
    }
    const Drawn out = draw_body(f, b, s, m, d);
    // The mane hangs on the head position that draw_body returns, so it can only be drawn
    // afterwards. The five flames stand half a head radius apart, from one side of the head to the
    // other: i = 0 gives head.x - head_r, i = 2 the centre and i = 4 head.x + head_r. Odd flames
    // are taller, 1.5 against 1.2 radii.
    if (s.subject.kind == Kind::titan) {
        // A mane of fire.
        for (int i = 0; i < 5; ++i) {
            const float x = out.head.x - out.head_r + static_cast<float>(i) * out.head_r * 0.5F;
            draw_flame(f, x, out.head.y - out.head_r * 0.4F, out.head_r * (1.2F + 0.3F * static_cast<float>(i % 2)),
                       rgb(0xff8a20), rgb(0xfff0a0));
        }
    }
    if (s.name.find("Standing Stone") != std::string::npos) {
        // A standing stone borne on the shoulder.
        f.add(f.poly({{10.0F, -30.0F}, {13.0F, -58.0F}, {21.0F, -60.0F}, {24.0F, -32.0F}}), darker(m.stone, 0.1F));
        f.mark(f.poly(star_polygon({17.0F, -45.0F}, 2.5F, 1.0F, 4, 0.0F)), m.glow);
    }
    if (s.name.find("Citadel") != std::string::npos) {
        // A citadel's tower on its back.
        f.add(f.box(-16.0F, -46.0F, 12.0F, 22.0F, 0.5F), rgb(0xd8ccb0));
        for (const float x : {-20.0F, -16.0F, -12.0F}) {
            f.add(f.box(x, -59.0F, 3.0F, 4.0F, 0.3F), rgb(0xd8ccb0));
        }
        f.mark(f.box(-16.0F, -47.0F, 3.0F, 5.0F, 1.2F), rgb(0x100810));
        f.add(f.capsule(-16.0F, -61.0F, -16.0F, -70.0F, 0.5F), m.wood);
        f.add(f.poly({{-15.5F, -70.0F}, {-9.0F, -68.0F}, {-15.5F, -66.0F}}), m.cloth);
    }
    if (s.has(Motif::stone) || s.has(Motif::leaf)) {
        // Cracks of stone or the moss of a rooted giant across the chest.
        const Color c = s.has(Motif::stone) ? darker(b.skin, 0.35F) : rgb(0x4a8a30);
        f.mark(f.capsule(-6.0F, -30.0F, -2.0F, -25.0F, 0.5F), c);
        f.mark(f.capsule(-2.0F, -25.0F, -4.0F, -20.0F, 0.5F), c);
        f.mark(f.capsule(5.0F, -33.0F, 8.0F, -28.0F, 0.5F), c);
    }
    return out;
}

// The plan is built in layers, and later ones win: the common angel, then the goddess, then the
// armed archangel. The halo is fixed, so headgear from the name is not looked up here. Skin is not
// set either, unlike in the other plans.
Drawn draw_angel(Figure& f, const Sitter& s, const Materials& m, Dice& d) {
    Body b;
    b.build = Build::slender;
    b.wings = s.subject.kind == Kind::seraph ? Wings::six : Wings::feathered;
    b.look.garb = Garb::robe;
    b.look.hat = Hat::long_hair;
    b.look.headgear = Gear::halo;
    b.look.main = named_weapon(s, d.chance(0.5F) ? Gear::sword : Gear::staff);
    b.look.stole = true;
    // A goddess gives up wings and halo and always bears a staff and a flower, even if her name
    // supplied a weapon. The weapon roll above has still been made for her.
    if (s.subject.kind == Kind::goddess) {
        b.wings = Wings::none;
        b.look.garb = Garb::dress;
        b.look.headgear = s.has(Motif::leaf) ? Gear::thorn_crown : Gear::crown;
        b.look.main = Gear::staff;
        b.look.off = Gear::flower;
        b.look.cape = true;
    }
    // The goddess is excluded because armour and shield would overwrite the dress and flower just
    // set. A seraph of cost 5 or more does get them and keeps its six wings and its hovering.
    if (s.cost >= 5 && s.subject.kind != Kind::goddess) {
        b.look.garb = Garb::armour;  // an archangel goes armed
        b.look.off = Gear::shield;
    }
    b.hover = s.subject.kind == Kind::seraph;
    return draw_body(f, b, s, m, d);
}

// The shell goes into the figure before the body; the crown, sparkles and twin go in after it. The
// dice are used in that order too: one roll for the wings, then those of draw_body, then two for
// each sparkle.
Drawn draw_fairy(Figure& f, const Sitter& s, const Materials& m, Dice& d) {
    Body b;
    b.build = Build::small;
    b.wings = d.chance(0.5F) ? Wings::gossamer : Wings::butterfly;
    b.hover = true;
    b.long_ears = s.subject.kind == Kind::sprite;
    b.look.garb = Garb::dress;
    b.look.hat = Hat::long_hair;
    b.look.headgear = named_headgear(s);
    b.look.main = named_weapon(s, Gear::wand);
    b.skin_set = true;
    // The default skin, replaced below for nixies and nymphs. The twin at the end is painted with
    // b.skin as well, so the pair match.
    b.skin = rgb(0xf6dcc8);
    if (s.subject.kind == Kind::nixie) {
        b.skin = rgb(0xc8e4f0);
        b.look.main = named_weapon(s, Gear::orb);
    } else if (s.subject.kind == Kind::nymph) {
        b.skin = rgb(0xd8ecc0);
        b.look.main = named_weapon(s, Gear::flower);
    }
    if (s.name.find("Shell") != std::string::npos) {
        // A nymph of the shore rides in an open shell.
        const Color shell = mix(rgb(0xf0d8c8), s.palette.light, 0.25F);
        // The box cuts away the upper part of the ellipse, down to y = 1, and leaves an open bowl.
        f.add(cut(f.ellipse(0.0F, 2.0F, 15.0F, 11.0F), f.box(0.0F, -6.0F, 34.0F, 14.0F, 0.0F)), shell);
        for (int i = 0; i < 5; ++i) {
            // The ribs fan out over the lower half, from 0.15 pi to 0.85 pi, where the sine is
            // positive and y therefore points down. For i = 0 the angle is 27 degrees and the rib
            // ends near (11.6, 5.5); for i = 2 it is 90 degrees and the rib runs straight down to
            // (0, 11).
            const float a = pi * (0.15F + 0.7F * static_cast<float>(i) / 4.0F);
            f.mark(f.capsule(0.0F, 0.0F, std::cos(a) * 13.0F, std::sin(a) * 10.0F + 1.0F, 0.4F), darker(shell, 0.25F));
        }
    }
    const Drawn out = draw_body(f, b, s, m, d);
    // The element it belongs to crowns it: a flame, a drop, a leaf, a star.
    const Point top{out.head.x - out.head_r * 0.2F, out.head.y - out.head_r * 1.05F};
    switch (element_of(s)) {
        case Element::fire:
            draw_flame(f, top.x, top.y + 2.0F, out.head_r * 1.1F, rgb(0xff8a20), rgb(0xfff0a0));
            break;
        case Element::water:
        case Element::frost:
            // Circle and triangle are united into one shape before being added, so the drop is a
            // single form rather than a ball with a separate tip.
            f.add(united(f.circle(top.x, top.y - 1.5F, 2.2F),
                         f.poly({{top.x - 2.0F, top.y - 2.0F}, {top.x, top.y - 7.0F}, {top.x + 2.0F, top.y - 2.0F}})),
                  lighter(m.glow, 0.2F), Finish::glossy);
            break;
        case Element::earth:
            f.add(f.ellipse(top.x + 1.0F, top.y - 2.0F, 2.0F, 4.0F, 0.6F), rgb(0x6ac040));
            f.add(f.ellipse(top.x - 2.0F, top.y - 2.0F, 1.8F, 3.5F, -0.6F), rgb(0x5aa838));
            break;
        default:
            f.add(f.poly(star_polygon({top.x, top.y - 2.5F}, 3.2F, 1.3F, 5, 0.0F)), lighter(m.glow, 0.4F),
                  Finish::glow);
            break;
    }
    // A trail of sparkles.
    for (int i = 0; i < 5; ++i) {
        // The trail drifts left and down with i, and the dice scatter it: the first sparkle lies
        // around (-14, -6), the last around (-22, 4), each within 3 units across and 2 down.
        // Keeping x and y in separate statements fixes the order of the two rolls.
        const float x = -14.0F + d.range(-3.0F, 3.0F) - static_cast<float>(i) * 2.0F;
        const float y = -6.0F + static_cast<float>(i) * 2.5F + d.range(-2.0F, 2.0F);
        f.mark(f.poly(star_polygon({x, y}, 1.8F, 0.6F, 4, 0.0F)), with_alpha(lighter(m.glow, 0.6F), 0.9F));
    }
    if (s.subject.twin) {
        // A second, smaller twin beside the first.
        f.add(f.circle(-17.0F, -30.0F, 5.5F), b.skin);
        // The hair is a circle slightly larger than the head, with an ellipse cut out to the lower
        // right for the face. The eyes sit inside that opening. All twin coordinates are fixed and
        // do not follow the first fairy's head.
        f.add(cut(f.circle(-17.3F, -30.4F, 5.9F), f.ellipse(-14.5F, -28.0F, 5.0F, 4.4F)), m.hair);
        f.mark(f.circle(-15.6F, -29.5F, 0.8F), rgb(0x1a1018));
        f.mark(f.circle(-13.4F, -29.5F, 0.8F), rgb(0x1a1018));
        f.add(f.poly({{-20.0F, -25.0F}, {-14.0F, -25.0F}, {-12.0F, -15.0F}, {-22.0F, -15.0F}}), m.cloth2);
    }
    return out;
}

Drawn draw_fiend(Figure& f, const Sitter& s, const Materials& m, Dice& d) {
    Body b;
    b.build = Build::hulking;
    b.wings = Wings::bat;
    b.horns = true;
    b.tail = true;
    b.glowing_eyes = true;
    b.skin_set = true;
    b.skin = s.colour == "purple" ? rgb(0x6a3a80) : rgb(0xa02830);
    b.look.garb = Garb::loincloth;
    b.look.hat = Hat::none;
    b.look.claws = true;
    // A fiend may end up with no main weapon, which leaves its claws to show; the coins in the
    // other hand are always there.
    b.look.main = named_weapon(s, d.chance(0.5F) ? Gear::trident : Gear::none);
    b.look.off = Gear::coins;
    return draw_body(f, b, s, m, d);
}

// Since skin_set is true for all of them, each case has to supply a skin. Ghouls and corpses
// ignore a weapon in the name and go bare-clawed; only the skeleton consults named_weapon and
// rolls the dice, once, for its buckler.
Drawn draw_undead(Figure& f, const Sitter& s, const Materials& m, Dice& d) {
    Body b;
    b.glowing_eyes = true;
    b.skin_set = true;
    b.look.headgear = named_headgear(s);
    switch (s.subject.kind) {
        case Kind::skeleton:
            b.look.garb = Garb::bones;
            b.look.hat = Hat::skull;
            b.skin = m.bone;
            b.look.main = named_weapon(s, s.has(Motif::curse) ? Gear::staff : Gear::sword);
            b.look.off = d.chance(0.5F) ? Gear::buckler : Gear::none;
            break;
        case Kind::ghoul:
            b.build = Build::gaunt;
            b.look.garb = Garb::loincloth;
            b.look.hat = Hat::none;
            b.look.hunched = true;
            b.look.claws = true;
            b.long_ears = true;
            b.skin = rgb(0x98a898);
            b.look.main = Gear::none;
            break;
        default:  // corpse
            b.build = Build::gaunt;
            b.look.garb = Garb::rags;
            b.look.hat = Hat::hair;
            b.look.hunched = true;
            b.look.claws = true;
            b.skin = rgb(0x90a880);
            b.look.main = Gear::none;
            break;
    }
    const Drawn out = draw_body(f, b, s, m, d);
    if (s.has(Motif::thorn)) {
        // Bound in briars.
        f.mark(f.chain({{-8.0F, -28.0F}, {0.0F, -24.0F}, {8.0F, -27.0F}, {4.0F, -18.0F}, {-6.0F, -16.0F}}, 0.6F, 0.6F),
               rgb(0x4a6a28));
        // Five thorns, 3 units apart from x = -6 to 6. The remainder of i by 2 puts every other
        // one 3 units lower, and each tip rises 2.5 above its base.
        for (int i = 0; i < 5; ++i) {
            const float x = -6.0F + static_cast<float>(i) * 3.0F;
            f.mark(f.poly({{x, -25.0F + static_cast<float>(i % 2) * 3.0F},
                           {x + 0.8F, -27.5F + static_cast<float>(i % 2) * 3.0F},
                           {x + 1.4F, -25.0F + static_cast<float>(i % 2) * 3.0F}}),
                   rgb(0x5a7a30));
        }
    }
    return out;
}

// Three separate figures share this function. The practice dummy and the scarecrow are drawn shape
// by shape, return early and never touch the dice or draw_body, so they must fill in the head
// position and radius themselves. Only the true doll uses a Body plan.
Drawn draw_doll(Figure& f, const Sitter& s, const Materials& m, Dice& d) {
    if (s.subject.kind == Kind::scarecrow && s.subject.word == "Decoy") {
        // A wooden practice dummy: a post, a target on its chest, a bucket for a helm.
        const Color wood = lighter(m.wood, 0.15F);
        f.add(f.box(0.0F, -1.5F, 16.0F, 3.0F, 1.0F), darker(m.wood, 0.2F));
        f.add(f.capsule(0.0F, -2.0F, 0.0F, -34.0F, 1.6F), m.wood);
        f.add(f.capsule(-13.0F, -27.0F, 13.0F, -27.0F, 1.6F), m.wood);
        f.add(f.box(0.0F, -20.0F, 16.0F, 18.0F, 4.0F), wood);
        // The rings are full discs laid from largest to smallest; in another order the big one
        // would hide the rest. The test colours 6.5 and 2.1 red and leaves 4.3 cream.
        for (const float r : {6.5F, 4.3F, 2.1F}) {
            f.mark(f.circle(0.5F, -20.0F, r), r > 5.0F || r < 3.0F ? rgb(0xd83030) : rgb(0xf4ecd8));
        }
        f.add(f.box(0.5F, -37.0F, 11.0F, 9.0F, 1.5F), m.steel, Finish::metal);
        f.add(f.ellipse(0.5F, -32.5F, 7.5F, 1.6F), m.steel, Finish::metal);
        f.mark(f.box(2.0F, -37.5F, 7.0F, 1.4F, 0.5F), rgb(0x100810));
        for (const float x : {-9.0F, 9.0F}) {
            f.mark(f.capsule(x, -24.0F, x + 1.0F, -19.0F, 0.5F), rgb(0xe0c060));
        }
        Drawn out;
        out.head = {0.5F, -37.0F};
        out.head_r = 6.0F;
        return out;
    }
    if (s.subject.kind == Kind::scarecrow) {
        // A sack head on a pole with a crossbar, stuffed with straw.
        const Color straw = rgb(0xe0c060);
        const Color sack = rgb(0xd8c090);
        f.add(f.capsule(0.0F, -40.0F, 0.0F, 0.0F, 1.3F), m.wood);
        f.add(f.capsule(-15.0F, -30.0F, 15.0F, -30.0F, 1.2F), m.wood);
        f.add(f.poly({{-8.0F, -32.0F}, {8.0F, -32.0F}, {9.0F, -14.0F}, {-9.0F, -14.0F}}), m.cloth2);
        for (int i = 0; i < 5; ++i) {
            const float x = -7.0F + static_cast<float>(i) * 3.5F;
            f.add(
                f.poly({{x - 1.0F, -14.5F}, {x + 0.3F, -9.0F - static_cast<float>(i % 2) * 2.0F}, {x + 1.5F, -14.5F}}),
                straw);
        }
        // Sleeve and straw hand are written once for the right and mirrored by multiplying each x
        // by side.
        for (const float side : {-1.0F, 1.0F}) {
            f.add(f.capsule(side * 8.0F, -30.0F, side * 14.0F, -30.5F, 2.4F), m.cloth);
            f.add(f.poly({{side * 15.0F, -33.0F}, {side * 19.0F, -31.0F}, {side * 15.5F, -27.5F}}), straw);
        }
        f.mark(f.box(2.0F, -24.0F, 4.0F, 4.0F, 0.5F), m.trim);
        f.add(f.circle(0.5F, -39.0F, 7.5F), sack);
        f.mark(f.capsule(-5.5F, -42.0F, 6.0F, -43.0F, 0.5F), darker(sack, 0.35F));
        f.add(f.poly({{-8.0F, -41.0F}, {9.0F, -42.0F}, {6.0F, -49.0F}, {-4.0F, -48.0F}}), darker(straw, 0.25F));
        f.add(f.ellipse(0.5F, -41.5F, 11.0F, 2.0F), darker(straw, 0.25F));
        // Stitched eyes and mouth.
        for (const float x : {-1.5F, 3.5F}) {
            f.mark(f.capsule(x - 1.2F, -39.5F, x + 1.2F, -37.5F, 0.45F), m.ink);
            f.mark(f.capsule(x - 1.2F, -37.5F, x + 1.2F, -39.5F, 0.45F), m.ink);
        }
        f.mark(f.capsule(-2.0F, -34.5F, 4.5F, -34.5F, 0.4F), m.ink);
        for (int i = 0; i < 4; ++i) {
            const float x = -1.5F + static_cast<float>(i) * 2.0F;
            f.mark(f.capsule(x, -35.5F, x, -33.5F, 0.3F), m.ink);
        }
        Drawn out;
        // Centre and radius repeat the sack circle drawn above and have to be changed together
        // with it.
        out.head = {0.5F, -39.0F};
        out.head_r = 7.5F;
        return out;
    }
    Body b;
    b.doll = true;
    b.skin_set = true;
    // Mud is tested before brass, so a doll with both motifs gets clay skin. With neither it is
    // pale.
    b.skin = s.has(Motif::mud) ? rgb(0xa07850) : (s.has(Motif::brass) ? rgb(0xd8a850) : rgb(0xf8f0ec));
    b.look.garb = s.has(Motif::mud) ? Garb::rags : Garb::dress;
    b.look.hat = Hat::long_hair;
    b.look.headgear = named_headgear(s);
    b.look.main = named_weapon(s, Gear::none);
    // Switched off because this function ties its own ribbon once the head position is known.
    b.look.ribbons = false;
    const Drawn out = draw_body(f, b, s, m, d);
    // A ribbon tied at the side of the hair, and a lace collar.
    const Point h = out.head;
    const float r = out.head_r;
    // The bow is measured in head radii from the returned head, so it keeps its place and
    // proportions at any head size. The collar below does the same, centred 1.08 radii under the
    // head's centre, just past the chin.
    const Point knot{h.x - r * 0.75F, h.y - r * 0.55F};
    f.add(f.ellipse(knot.x - r * 0.32F, knot.y - r * 0.12F, r * 0.36F, r * 0.2F, -0.5F), m.trim);
    f.add(f.ellipse(knot.x + r * 0.2F, knot.y - r * 0.3F, r * 0.3F, r * 0.18F, 0.7F), m.trim);
    f.add(f.circle(knot.x, knot.y - r * 0.15F, r * 0.14F), darker(m.trim, 0.15F));
    f.mark(f.ellipse(h.x, h.y + r * 1.08F, r * 0.8F, r * 0.22F), rgb(0xf8f4f0));
    if (s.has(Motif::brass)) {
        // Cogs turning at its side.
        f.add(f.poly(star_polygon({-13.0F, -20.0F}, 4.2F, 3.0F, 8, 0.2F)), m.gold, Finish::metal);
        f.mark(f.circle(-13.0F, -20.0F, 1.2F), darker(m.gold, 0.4F));
    }
    return out;
}

}  // namespace assetgen::art
