// People: one body drawn in the garb, headwear and gear of its role, standing three heads tall
// so a face and what it holds read at card size.
#include <cmath>

#include "tools/assetgen/art_paint.hpp"
#include "tools/assetgen/humanoid_body.hpp"
#include "tools/assetgen/sdf_shapes.hpp"

namespace assetgen::art {

namespace {

// Picks the fixed starting look of a role. Each case assigns a whole Look from garb, hat, main
// hand and off hand, which resets the other fields to their defaults, so flags such as cape or
// beard must be set after that assignment. The result is a base layer: vary, touch_by_words and
// the name's gear all write over it later.
Look look_of(Kind kind, Dice& d) {
    Look l;
    switch (kind) {
        case Kind::knight:
            l = {Garb::armour, Hat::helm, Gear::sword, Gear::shield};
            l.cape = true;
            l.plume = true;
            break;
        case Kind::paladin:
            // This draw comes from the Dice that vary and draw_body also receive, so adding or
            // moving a draw here can shift the choices made after it.
            l = {Garb::armour, Hat::winged_helm, d.chance(0.5F) ? Gear::hammer : Gear::sword, Gear::shield};
            l.cape = true;
            break;
        case Kind::guard:
            l = {Garb::chain, Hat::kettle_helm, Gear::spear, Gear::shield};
            break;
        case Kind::sentinel:
            l = {Garb::armour, Hat::great_helm, Gear::spear, Gear::tower_shield};
            break;
        case Kind::soldier:
            l = {Garb::chain, Hat::helm, Gear::sword, Gear::buckler};
            break;
        case Kind::lancer:
            l = {Garb::chain, Hat::helm, Gear::spear, Gear::none};
            l.plume = true;
            break;
        case Kind::swordsman:
            l = {Garb::coat, Hat::headband, Gear::greatsword, Gear::none};
            break;
        case Kind::berserker:
            l = {Garb::bare, Hat::horned_helm, Gear::axe, Gear::none};
            // Bulk set here is a starting point. A berserker falls to the default case of vary,
            // which scales 1.12 by 0.94 to 1.06 and so gives about 1.05 to 1.19.
            l.bulk = 1.12F;
            break;
        case Kind::brawler:
            l = {Garb::bare, Hat::headband, Gear::fists, Gear::fists};
            l.bulk = 1.1F;
            break;
        case Kind::general:
            l = {Garb::armour, Hat::helm, Gear::sword, Gear::none};
            l.cape = true;
            l.plume = true;
            break;
        case Kind::squire:
            l = {Garb::tunic, Hat::hair, Gear::sword, Gear::buckler};
            break;
        case Kind::shieldbearer:
            l = {Garb::armour, Hat::kettle_helm, Gear::sword, Gear::tower_shield};
            break;
        case Kind::archer:
            l = {Garb::tunic, Hat::hood, Gear::bow, Gear::none};
            l.quiver = true;
            break;
        case Kind::hunter:
            l = {Garb::tunic, Hat::cap, Gear::bow, Gear::none};
            l.quiver = true;
            l.cape = true;
            break;
        case Kind::gunner:
            l = {Garb::coat, Hat::wide_hat, Gear::gun, Gear::none};
            break;
        case Kind::mage:
            l = {Garb::robe, Hat::wizard_hat, Gear::staff, Gear::none};
            break;
        case Kind::sage:
            l = {Garb::robe, Hat::hood, Gear::staff, Gear::book};
            l.beard = true;
            break;
        case Kind::seer:
            l = {Garb::robe, Hat::hood, Gear::none, Gear::orb};
            l.blindfold = true;
            break;
        case Kind::witch:
            l = {Garb::dress, Hat::witch_hat, Gear::wand, Gear::flask};
            break;
        case Kind::priest:
            l = {Garb::robe, Hat::skullcap, Gear::censer, Gear::book};
            l.stole = true;
            l.cloth = Look::Cloth::white;
            break;
        case Kind::bishop:
            l = {Garb::robe, Hat::mitre, Gear::crosier, Gear::book};
            l.stole = true;
            l.cloth = Look::Cloth::white;
            break;
        case Kind::monk:
            l = {Garb::robe, Hat::bald, Gear::none, Gear::none};
            // The roles with a walking staff all leave the main hand at Gear::none. humanoid_look
            // drops the staff again when the name brings something for that hand.
            l.walking_staff = true;
            l.beads = true;
            l.cloth = Look::Cloth::brown;
            break;
        case Kind::nun:
            l = {Garb::robe, Hat::veil, Gear::candle, Gear::book};
            l.cloth = Look::Cloth::white;
            break;
        case Kind::rogue:
            l = {Garb::cloak, Hat::hood, Gear::dagger, Gear::dagger};
            l.mask = true;
            l.cloth = Look::Cloth::dark;
            break;
        case Kind::royal:
            l = {Garb::robe, Hat::long_hair, Gear::sceptre, Gear::orb};
            l.cape = true;
            l.ermine = true;
            break;
        case Kind::merchant:
            l = {Garb::coat, Hat::wide_hat, Gear::none, Gear::coins};
            l.pack = true;
            l.bulk = 1.1F;
            break;
        case Kind::traveller:
            l = {Garb::cloak, Hat::wide_hat, Gear::none, Gear::none};
            l.walking_staff = true;
            l.pack = true;
            break;
        case Kind::beggar:
            l = {Garb::rags, Hat::hood, Gear::none, Gear::coins};
            l.walking_staff = true;
            l.hunched = true;
            break;
        case Kind::bard:
            l = {Garb::tunic, Hat::cap, Gear::lute, Gear::none};
            l.cape = true;
            break;
        case Kind::herald:
            l = {Garb::tunic, Hat::cap, Gear::horn, Gear::none};
            l.tabard = true;
            break;
        case Kind::scholar:
            l = {Garb::robe, Hat::hair, Gear::quill, Gear::book};
            l.beard = d.chance(0.5F);
            l.glasses = true;
            break;
        case Kind::alchemist:
            l = {Garb::apron, Hat::goggles, Gear::flask, Gear::flask};
            break;
        case Kind::smith:
            l = {Garb::apron, Hat::bald, Gear::hammer, Gear::none};
            l.bulk = 1.12F;
            l.beard = true;
            break;
        case Kind::jester:
            l = {Garb::motley, Hat::jester_hat, Gear::none, Gear::none};
            l.juggles = true;
            break;
        case Kind::dancer:
            l = {Garb::dress, Hat::long_hair, Gear::none, Gear::none};
            l.ribbons = true;
            break;
        case Kind::puppeteer:
            l = {Garb::dress, Hat::long_hair, Gear::strings, Gear::none};
            break;
        case Kind::reaper:
            l = {Garb::cloak, Hat::hood, Gear::scythe, Gear::none};
            l.shadow_face = true;
            l.cloth = Look::Cloth::dark;
            break;
        case Kind::necromancer:
            l = {Garb::robe, Hat::hood, Gear::staff, Gear::book};
            l.shadow_face = true;
            l.skull_staff = true;
            l.cloth = Look::Cloth::dark;
            break;
        case Kind::plague_doctor:
            l = {Garb::coat, Hat::plague_mask, Gear::none, Gear::lantern};
            l.walking_staff = true;
            l.cloth = Look::Cloth::dark;
            break;
        case Kind::vampire:
            l = {Garb::coat, Hat::hair, Gear::none, Gear::none};
            l.cape = true;
            l.high_collar = true;
            l.claws = true;
            break;
        case Kind::shaman:
            l = {Garb::tunic, Hat::feathers, Gear::staff, Gear::none};
            l.tabard = true;
            break;
        case Kind::gatherer:
            l = {Garb::tunic, Hat::hair, Gear::none, Gear::basket};
            break;
        case Kind::grave_robber:
            l = {Garb::cloak, Hat::hood, Gear::shovel, Gear::lantern};
            l.cloth = Look::Cloth::dark;
            break;
        // A kind without a case of its own still gets a complete look, a tunic and a sword, so
        // callers need no check for an unknown role.
        default:
            l = {Garb::tunic, Hat::hair, Gear::sword, Gear::none};
            break;
    }
    return l;
}

// Names the off-hand pieces that count as shields when humanoid_look decides on a mirror or a twin
// weapon. A mirror is not one of them, and a new kind of shield has to be added here to be kept in
// those two places.
bool is_shield(Gear g) {
    return g == Gear::shield || g == Gear::tower_shield || g == Gear::buckler;
}

// Within a role, the art number's own choice among the role's usual things.
void vary(Look& l, Kind kind, Dice& d) {
    // The roles listed here vary in dress and gear and keep the bulk look_of gave them; the others
    // vary only in bulk, through the default case. Assignments such as the knight's plume replace
    // the value from look_of, so the true set there does not survive a failed draw.
    switch (kind) {
        case Kind::knight:
        case Kind::general:
            l.plume = d.chance(0.7F);
            l.cape = d.chance(0.75F);
            if (d.chance(0.3F)) {
                l.hat = Hat::great_helm;
            }
            break;
        case Kind::guard:
        case Kind::soldier:
            l.hat = d.chance(0.5F) ? Hat::kettle_helm : Hat::helm;
            l.plume = d.chance(0.3F);
            if (d.chance(0.4F)) {
                // Swaps to the other of the two shields: a guard starts with a shield and may get
                // a buckler, a soldier starts with a buckler and may get a shield.
                l.off = l.off == Gear::shield ? Gear::buckler : Gear::shield;
            }
            l.cape = d.chance(0.3F);
            break;
        case Kind::mage:
            if (d.chance(0.35F)) {
                // Both hands change together: the staff gives way to a wand, and the off hand,
                // empty until now, takes a book.
                l.main = Gear::wand;
                l.off = Gear::book;
            }
            l.beard = d.chance(0.4F);
            l.cape = d.chance(0.3F);
            break;
        case Kind::priest: {
            static const Hat hats[] = {Hat::skullcap, Hat::hood, Hat::bald, Hat::hair};
            // The result of pick is used as an index, so its argument must stay equal to the
            // number of hats in the array.
            l.hat = hats[d.pick(4)];
            break;
        }
        case Kind::rogue:
            l.mask = d.chance(0.6F);
            if (d.chance(0.4F)) {
                l.hat = Hat::headband;
                l.garb = Garb::tunic;
                // The cloak has just been exchanged for a tunic, so a cape is added. The dark
                // cloth chosen in look_of stays.
                l.cape = true;
            }
            break;
        case Kind::royal:
            l.hat = d.chance(0.5F) ? Hat::long_hair : Hat::hair;
            // Only a royal with short hair can have a beard. The && skips the second draw for long
            // hair, so the number of draws taken here depends on the hat; with even odds for the
            // hat, about 0.5 x 0.6 = 30% end up bearded.
            l.beard = l.hat == Hat::hair && d.chance(0.6F);
            break;
        case Kind::merchant:
            l.hat = d.chance(0.6F) ? Hat::wide_hat : Hat::cap;
            break;
        default:
            l.bulk *= d.range(0.94F, 1.06F);
            break;
    }
}

// What a name's words change of its role's look: the choir sings, the inquisitor hoods, the
// greedy grow fat.
void touch_by_words(Look& l, const Sitter& s) {
    // The chain below compares the subject's word exactly, capitals included, and at most one
    // branch runs. The tests after it stand alone and look at the full name, the kind or a motif,
    // so several can apply and a later one overwrites an earlier one. Nothing here draws from the
    // Dice, so the same Sitter changes the look in the same way each time.
    const std::string& w = s.subject.word;
    if (w == "Choir" || w == "Chanter" || w == "Warchanter") {
        l.singing = true;
        // All three words sing, but only "Choir" sets this flag, and only "Warchanter" swaps the
        // book for a horn.
        l.choir = w == "Choir";
        l.main = Gear::none;
        l.off = w == "Warchanter" ? Gear::horn : Gear::book;
    } else if (w == "Inquisitor") {
        l.hat = Hat::capirote;
        l.main = Gear::torch;
        l.off = Gear::none;
        l.cloth = Look::Cloth::dark;
    } else if (w == "Acolyte" || w == "Novice") {
        // One branch serves two looks: an Acolyte prays hooded with empty hands, a Novice stands
        // bareheaded with a candle.
        l.praying = w == "Acolyte";
        l.hat = w == "Novice" ? Hat::hair : Hat::hood;
        l.main = w == "Novice" ? Gear::candle : Gear::none;
        l.off = Gear::none;
    } else if (w == "Parson") {
        l.hat = Hat::wide_hat;
        l.main = Gear::book;
        l.off = Gear::none;
        l.frown = true;
        l.cloth = Look::Cloth::dark;
    } else if (w == "Emissary") {
        l.hat = Hat::hood;
        l.main = Gear::scroll;
        l.off = Gear::none;
    } else if (w == "Martyr") {
        // Headgear is a field apart from hat, so the halo is added and the role's hat stays.
        l.headgear = Gear::halo;
        l.praying = true;
        l.main = Gear::none;
        l.off = Gear::none;
    } else if (w == "Healer") {
        l.hat = Hat::hood;
        l.main = Gear::flask;
        l.off = Gear::none;
    } else if (w == "Maiden") {
        l.hat = Hat::laurel;
        l.garb = Garb::dress;
        l.main = Gear::flower;
        l.off = Gear::none;
    } else if (w == "Saint") {
        l.headgear = Gear::halo;
    } else if (w == "Tender") {
        l.hat = Hat::wide_hat;
        l.garb = Garb::apron;
        l.main = Gear::flower;
        l.off = Gear::basket;
        // Set outright because the role may already have chosen another cloth, as priest and nun
        // do with white.
        l.cloth = Look::Cloth::colour;
    } else if (w == "Lancer") {
        l.main = Gear::lance;
        l.cape = true;
    } else if (w == "Pikeman" || w == "Spearman") {
        l.hat = Hat::kettle_helm;
    } else if (w == "Caster" || w == "Apprentice") {
        l.main = Gear::wand;
        l.off = Gear::book;
        l.bulk *= w == "Apprentice" ? 0.9F : 1.0F;
    } else if (w == "Adept" || w == "Mystic") {
        l.main = Gear::none;
        l.off = Gear::orb;
        // An Adept keeps whatever hat the role and vary settled on; only a Mystic is hooded.
        l.hat = w == "Mystic" ? Hat::hood : l.hat;
    } else if (w == "Brigand") {
        l.main = Gear::axe;
        l.hat = Hat::headband;
        l.garb = Garb::tunic;
    } else if (w == "Thief" || w == "Stealer") {
        l.off = Gear::coins;
    } else if (w == "Hexer") {
        l.hat = Hat::hood;
        l.off = Gear::dummy;
    } else if (w == "Pilgrim") {
        l.hat = Hat::hood;
        // Takes away the pack that look_of gives a traveller or merchant, while a traveller's
        // walking staff stays.
        l.pack = false;
    } else if (w == "Courier") {
        l.hat = Hat::cap;
        l.garb = Garb::tunic;
        l.off = Gear::scroll;
    } else if (w == "Librarian" || w == "Archivist") {
        l.main = Gear::book;
        l.pack = false;
    } else if (w == "Duelist") {
        l.main = Gear::sword;
        l.hat = Hat::cap;
    } else if (w == "Sentry") {
        l.hat = Hat::kettle_helm;
        l.off = Gear::lantern;
    } else if (w == "Professor") {
        l.glasses = true;
        l.hat = Hat::cap;
        l.main = Gear::book;
        l.off = Gear::none;
    } else if (w == "Thinker") {
        l.hat = Hat::bald;
        // Multiplies instead of assigning, so the bulk from the role and from vary still shows in
        // the result.
        l.bulk *= 1.25F;
        l.main = Gear::none;
    }
    // This is a substring search, so "Duelist" matches as well as "Duel". It applies to guards
    // alone and puts a sword in place of the shield, giving one in each hand.
    if (s.name.find("Duel") != std::string::npos && s.subject.kind == Kind::guard) {
        l.main = Gear::sword;
        l.off = Gear::sword;
    }
    // Runs after the duel test and writes the off hand again: a guard whose name holds both words
    // ends with one sword and a tower shield.
    if (s.name.find("Aegis") != std::string::npos) {
        l.off = Gear::tower_shield;
    }
    if (s.name.find("Breathing") != std::string::npos) {
        l.breathes_fire = true;
    }
    if (s.subject.kind == Kind::knight) {
        // Knights by their adjectives: a stance with both hands on the sword, a proud lance,
        // bog iron's mace, a withered knight's horned helm, a strider's spear, an avenger's axe.
        const NameWords words = split_name(s.name);
        // The adjectives are applied in name order, so the last one to write a field wins. With
        // "Stance" before "Proud" the greatsword becomes a lance, while the off hand stays empty.
        for (const std::string& a : words.head) {
            if (a == "Stance") {
                l.main = Gear::greatsword;
                l.off = Gear::none;
            } else if (a == "Proud") {
                l.plume = true;
                l.cape = true;
                l.main = Gear::lance;
            } else if (a == "Bog") {
                l.main = Gear::hammer;
                l.hat = Hat::great_helm;
            } else if (a == "Withering") {
                l.hat = Hat::horned_helm;
            } else if (a == "Strider") {
                l.main = Gear::spear;
            }
        }
        // Comes after the loop so that the noun beats the adjectives: a "Proud" Avenger keeps the
        // plume and cape but carries an axe, not a lance.
        if (w == "Avenger") {
            l.main = Gear::axe;
            l.hat = Hat::great_helm;
        }
    }
    if (s.has(Motif::gold) && (s.subject.kind == Kind::royal || s.subject.kind == Kind::merchant)) {
        // Works on top of the role's own bulk: a merchant at 1.1 comes to 1.1 x 1.2 = 1.32.
        l.bulk *= 1.2F;  // the greedy and the generous alike grow stout on gold
        l.off = Gear::coins;
    }
}

}  // namespace

// Builds the look in layers, each free to overwrite the one before: role, chance, words of the
// name, named gear, then twinning. The order carries the priorities, so moving a step changes
// which source wins a hand or a hat.
Look humanoid_look(const Sitter& s, Dice& d) {
    Look l = look_of(s.subject.kind, d);
    vary(l, s.subject.kind, d);
    touch_by_words(l, s);
    // The name's own gear takes the place of the role's in the same hand.
    for (const Gear g : s.subject.gear) {
        // Skips the assignment only while the off hand holds a shield, which then stays in place.
        // With any other off hand the mirror is placed by its slot like the rest of the gear.
        if (g == Gear::mirror && is_shield(l.off)) {
            continue;  // a mirror knight's shield is the mirror
        }
        // Gear is sorted by the slot it belongs to, and when the name brings two pieces for one
        // slot the later one stays.
        switch (slot_of(g)) {
            case Slot::head:
                l.headgear = g;
                break;
            case Slot::off:
                l.off = g;
                break;
            case Slot::main:
                // The break leaves only the switch: the bow or gun stays in the main hand, and the
                // loop goes on to the next piece of gear.
                if (g == Gear::torch && (l.main == Gear::bow || l.main == Gear::gun)) {
                    break;  // a pyre hunter's arrows burn instead
                }
                l.main = g;
                // The main hand is now taken, so a monk named with a main-hand piece carries that
                // in place of the walking staff.
                l.walking_staff = false;
                break;
        }
    }
    // A twin holds the main weapon in both hands, as a lancer with an empty off hand gets two
    // spears. A shield is never replaced, so a squire keeps the buckler. The slot test stops a
    // piece that was put in the main hand but belongs elsewhere from being doubled.
    if (s.subject.twin && slot_of(l.main) == Slot::main && l.main != Gear::none && !is_shield(l.off)) {
        l.off = l.main;
    }
    // Covers the opposite case, where the orb is in the off hand: a seer has nothing in the main
    // hand, so the copy above does not run, and the orb is doubled from here.
    if (s.subject.twin && l.off == Gear::orb) {
        l.main = Gear::orb;
    }
    return l;
}

// Settles the look first, then the skin, and hands both to draw_body with the same Dice, so the
// draws for the look come before any made while drawing.
Drawn draw_humanoid(Figure& f, const Sitter& s, const Materials& m, Dice& d) {
    Body body;
    body.look = humanoid_look(s, d);
    if (s.subject.doll) {
        // A wound-up soldier: jointed, porcelain-faced, a key in its back.
        body.doll = true;
        // Raised together with skin wherever this function picks a colour; for other people it is
        // left at its default.
        body.skin_set = true;
        body.skin = s.has(Motif::brass) ? rgb(0xd8a850) : rgb(0xf6ece6);
    }
    if (s.colour == "purple" && (s.subject.kind == Kind::royal || s.subject.kind == Kind::vampire)) {
        // The grave's nobility: pale, with eyes that glow.
        body.skin_set = true;
        // Placed after the doll block, so a purple royal who is also a doll stays jointed but
        // takes this pale skin over the brass or porcelain one.
        body.skin = rgb(0xd8cce0);
        body.glowing_eyes = true;
    }
    return draw_body(f, body, s, m, d);
}

}  // namespace assetgen::art
