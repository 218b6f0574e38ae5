// The card pictures: what each name asks for, and what the painters make of it.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tools/assetgen/art_subjects.hpp"
#include "tools/assetgen/card_art.hpp"
#include "tools/assetgen/game_data.hpp"

namespace assetgen {
namespace {

using namespace art;

CardInfo monster(const std::string& name, const std::string& colour = "grey", int cost = 3) {
    CardInfo card;
    card.name_en = name;
    card.name_ja = "名前";
    card.colour = colour;
    card.cost = cost;
    card.art = 7;
    return card;
}

const GameData& shipped_tables() {
    static const GameData data = load_game_data(VEXMOOR_SOURCE_DIR "/data");
    return data;
}

bool name_has_word(const std::string& name, const std::string& word) {
    const NameWords words = split_name(name);
    const auto has = [&](const std::vector<std::string>& ws) {
        for (std::size_t i = 0; i < ws.size(); ++i) {
            if (ws[i] == word || (i + 1 < ws.size() && ws[i] + " " + ws[i + 1] == word)) {
                return true;
            }
        }
        return false;
    };
    return has(words.head) || has(words.tail);
}

// The figure's ink: how much of the art window it covers and the box it fills.
struct Ink {
    int pixels = 0;
    int left = 1 << 20;
    int top = 1 << 20;
    int right = -1;
    int bottom = -1;
};

Ink ink_of(const Canvas& c) {
    Ink ink;
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            if (c.at(x, y).a > 96) {
                ++ink.pixels;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
        }
    }
    return ink;
}

struct PaintHarness {
    GameData data;
    FontSet fonts{{}};
    PaintReport report;
    PaintContext context{Language::english, fonts, data, report};
};

// The nouns of a name: the body, what it holds, how it stands, and whose words lose.
TEST(MonsterSubject, NamesPickTheirBodyAndGear) {
    struct Case {
        const char* name;
        Kind kind;
        Gear gear;  // Gear::none: nothing asked of the gear
        bool mounted;
    };
    const Case cases[] = {
        {"Goblin Slinger", Kind::goblin, Gear::sling, false},  // a race with a role: the race's body
        {"Wolf King", Kind::wolf, Gear::crown, false},         // a beast crowned
        {"Moth Queen", Kind::moth, Gear::crown, false},
        {"Banner Queen", Kind::royal, Gear::banner, false},       // a word of gear only
        {"Boar Rider", Kind::boar, Gear::lance, true},            // a rider's beast carries it
        {"Drake Nest Keeper", Kind::gatherer, Gear::egg, false},  // a keeper of what comes before
        {"Doll Hunter", Kind::hunter, Gear::none, false},
        {"Wyvern Egg", Kind::egg, Gear::none, false},  // the head noun of the compound
        {"Moth Larva", Kind::larva, Gear::none, false},
        {"Sapling Spirit", Kind::sapling, Gear::none, false},
        {"Angel of Renewal", Kind::angel, Gear::none, false},  // after "of": only the tail
        {"Call of the Wild", Kind::wolf, Gear::none, false},   // a head with no noun: the tail's
        {"The Colossus", Kind::colossus, Gear::none, false},
        {"Goblin Whip-Master", Kind::goblin, Gear::whip, false},  // a hyphenated word stands whole
        {"Raging Great Horn", Kind::bull, Gear::none, false},     // a two-word noun
        {"Swelling Bog Beast", Kind::bog, Gear::none, false},
        {"Mirror Knight", Kind::knight, Gear::mirror, false},
        {"Elemental Vessel", Kind::vessel, Gear::none, false},
        {"Flame Elemental", Kind::elemental, Gear::none, false},
        {"Twin-Axe General", Kind::general, Gear::axe, false},
        {"Wandering Wraith King", Kind::wraith, Gear::crown, false},
        {"Brother in Arms", Kind::soldier, Gear::none, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Subject s = monster_subject(monster(c.name));
        EXPECT_EQ(kind_name(s.kind), kind_name(c.kind));
        EXPECT_FALSE(s.word.empty()) << "chosen by a word";
        if (c.gear != Gear::none) {
            EXPECT_TRUE(s.has(c.gear)) << gear_name(c.gear);
        }
        EXPECT_EQ(s.mounted, c.mounted);
    }
    // Adjectives bring motifs and poses, possessives their noun.
    const Subject soot = monster_subject(monster("Soot Drake"));
    EXPECT_TRUE(soot.has(Motif::fire));
    EXPECT_EQ(monster_subject(monster("Galloping Stag")).pose, Pose::run);
    EXPECT_EQ(monster_subject(monster("Sleeping Bear")).pose, Pose::rest);
    EXPECT_EQ(monster_subject(monster("Warden's Keeper")).kind, Kind::gatherer);
    EXPECT_TRUE(monster_subject(monster("Twin Orb Bearer")).twin);
}

TEST(MonsterSubject, NamesNoWordMapsFallBackByColour) {
    const std::pair<const char*, Kind> cases[] = {
        {"yellow", Kind::soldier}, {"blue", Kind::mage},    {"red", Kind::imp},
        {"green", Kind::chimera},  {"purple", Kind::ghost}, {"grey", Kind::golem},
    };
    for (const auto& [colour, kind] : cases) {
        const Subject s = monster_subject(monster("Zorp Quibble", colour));
        EXPECT_TRUE(s.word.empty()) << colour;
        EXPECT_EQ(kind_name(s.kind), kind_name(kind)) << colour;
        EXPECT_EQ(s.kind, fallback_kind(colour, false));
    }
    CardInfo doll = monster("Zorp Quibble", "blue");
    doll.doll = true;
    EXPECT_EQ(monster_subject(doll).kind, Kind::doll) << "a doll stays a doll";
    EXPECT_EQ(monster_subject(monster("", "red")).kind, Kind::imp) << "a blank name";
}

// Every word of the table chooses its own row, and its picture draws that row's plan: a figure
// inside the art window, unlike the pictures of the other plans.
TEST(MonsterSubject, EveryTableWordDrawsItsPlan) {
    PaintHarness h;
    std::map<Plan, Canvas> plan_figures;
    for (const SubjectWord& row : subject_words()) {
        SCOPED_TRACE(std::string(row.word));
        const CardInfo card = monster(std::string(row.word), "green", 4);
        const Subject s = monster_subject(card);
        EXPECT_EQ(s.word, row.word);
        EXPECT_EQ(kind_name(s.kind), kind_name(row.kind));
        EXPECT_EQ(plan_name(s.plan()), plan_name(plan_of(row.kind)));
        const Canvas figure = paint_monster_figure(h.context, card, 0, 0, 86, 80);
        const Ink ink = ink_of(figure);
        EXPECT_GT(ink.pixels, 80 * 74 / 40) << "a figure to see";
        EXPECT_LT(ink.pixels, 80 * 74 * 3 / 4) << "not a flood";
        plan_figures.emplace(s.plan(), figure);
    }
    // Each plan is a body of its own, not another plan's drawing.
    EXPECT_EQ(plan_figures.size(), all_plans().size()) << "every plan is some word's";
    for (const auto& [a, fa] : plan_figures) {
        for (const auto& [b, fb] : plan_figures) {
            if (a >= b) {
                continue;
            }
            int both = 0;
            int either = 0;
            for (int y = 0; y < fa.height(); ++y) {
                for (int x = 0; x < fa.width(); ++x) {
                    const bool ia = fa.at(x, y).a > 96;
                    const bool ib = fb.at(x, y).a > 96;
                    both += ia && ib ? 1 : 0;
                    either += ia || ib ? 1 : 0;
                }
            }
            EXPECT_LT(static_cast<double>(both) / either, 0.8) << plan_name(a) << " and " << plan_name(b);
        }
    }
}

// Every monster of the shipped table is drawn by a noun of its own name, inside its window.
TEST(MonsterSubject, EveryShippedMonsterMapsByAWordOfItsName) {
    PaintHarness h;
    std::vector<std::string> fell_back;
    std::vector<std::string> cut_off;
    int monsters = 0;
    for (const CardInfo& card : shipped_tables().cards) {
        if (!card.monster) {
            continue;
        }
        ++monsters;
        const Subject s = monster_subject(card);
        if (s.word.empty()) {
            EXPECT_EQ(s.kind, fallback_kind(card.colour, card.doll)) << card.name_en;
            fell_back.push_back(card.name_en);
        } else {
            EXPECT_TRUE(name_has_word(card.name_en, s.word)) << card.name_en << ": " << s.word;
        }
        const Ink ink = ink_of(paint_monster_figure(h.context, card, card.art_x, card.art_y,
                                                    std::max(86, card.art_x + 80), std::max(80, card.art_y + 74)));
        // The card shows the 80 by 74 window; a figure may reach its edge but not run far out.
        if (ink.left < card.art_x - 1 || ink.top < card.art_y - 2 || ink.right > card.art_x + 80 ||
            ink.bottom > card.art_y + 74) {
            cut_off.push_back(card.name_en);
        }
    }
    EXPECT_GT(monsters, 300);
    EXPECT_TRUE(fell_back.empty()) << "add the noun of these names to the table: " << testing::PrintToString(fell_back);
    EXPECT_TRUE(cut_off.empty()) << testing::PrintToString(cut_off);
}

TEST(SpellSubject, TheEffectNamedFirstIsTheFamily) {
    const std::pair<const char*, SpellFamily> cases[] = {
        {"Destroy every monster.", SpellFamily::destroy},
        {"Deal 3 damage to each enemy monster.", SpellFamily::blast},
        {"Deal 4 damage to every character.", SpellFamily::blast},
        {"Deal 2 damage to a monster and heal your player by 2.", SpellFamily::damage},
        {"Heal a monster by 4@ or make a player draw a card.", SpellFamily::heal},
        {"Give a monster -2 attack this turn and deal 2 damage to it.", SpellFamily::debuff},
        {"Give a monster +2/+2 and Armor.", SpellFamily::buff},
        {"Your player gains 3 attack and Heavy Armor this turn.", SpellFamily::buff},
        {"Summon a Wisp in any empty cell.", SpellFamily::summon},
        {"Return a monster to its owner's hand.", SpellFamily::bounce},
        {"Exile a monster with 3 or less attack.", SpellFamily::exile},
        {"Take control of an enemy monster whose front cell is empty@ moving it there.", SpellFamily::control},
        {"Turn a monster into a Porcelain Doll.", SpellFamily::transform},
        {"Remove all skills from an enemy monster and give it +2 attack. Draw a card.", SpellFamily::silence},
        {"Move a monster to an empty cell beside it.", SpellFamily::move},
        {"Give a monster Camouflage and Phantom until the end of next turn.", SpellFamily::stealth},
        {"Gain 1 maximum mana.", SpellFamily::growth},
        {"Pay 2 soul to take an extra turn; without it@ fill your empty cells with Sproutlings.",
         SpellFamily::extra_turn},
        {"", SpellFamily::buff},
    };
    for (const auto& [text, family] : cases) {
        EXPECT_EQ(family_name(spell_family(text)), family_name(family)) << text;
    }
}

TEST(SpellSubject, ShippedSpellsDrawWhatTheirNamesSay) {
    const GameData& data = shipped_tables();
    std::map<std::string, SpellSubject> by_name;
    for (const CardInfo& card : data.cards) {
        if (!card.monster) {
            by_name[card.name_en] = spell_subject(card, data);
        }
    }
    ASSERT_GT(by_name.size(), 30U);
    EXPECT_EQ(by_name["Fire Bolt"].agent, SpellAgent::bolt);
    EXPECT_TRUE(by_name["Fire Bolt"].has(Motif::fire));
    EXPECT_EQ(by_name["Meteor"].agent, SpellAgent::meteor);
    EXPECT_EQ(by_name["Dragon's Breath"].agent, SpellAgent::breath);
    EXPECT_EQ(by_name["Tome of Tides"].family, SpellFamily::draw);
    EXPECT_EQ(by_name["Verdant Growth"].agent, SpellAgent::crystal) << "the first word that names a picture";
    EXPECT_EQ(by_name["Prayer of Dawn"].family, SpellFamily::heal);
    EXPECT_EQ(by_name["Final Dusk"].family, SpellFamily::destroy);
}

// Pictures follow the art number and the English name, never the build: the Japanese build
// shows the very same pixels.
TEST(CardArt, PicturesAreTheSameForEveryBuildAndRun) {
    PaintHarness h;
    CardInfo knight = monster("Halo Knight", "yellow", 4);
    CardInfo spell = monster("Fire Bolt", "red", 2);
    spell.monster = false;
    const Canvas a = paint_monster_art(h.context, knight, 0, 0, 86, 80);
    const Canvas b = paint_spell_art(h.context, spell);
    PaintContext japanese{Language::japanese, h.fonts, h.data, h.report};
    CardInfo renamed = knight;
    renamed.name_ja = "別の名前";
    renamed.number = 99;
    EXPECT_EQ(paint_monster_art(japanese, renamed, 0, 0, 86, 80).pixels(), a.pixels());
    EXPECT_EQ(paint_spell_art(japanese, spell).pixels(), b.pixels());
    // Another art number is another picture of the same subject.
    CardInfo other = knight;
    other.art = 8;
    EXPECT_NE(paint_monster_art(h.context, other, 0, 0, 86, 80).pixels(), a.pixels());
}

}  // namespace
}  // namespace assetgen
