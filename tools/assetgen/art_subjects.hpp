#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/assetgen/game_data.hpp"

// What a card's picture shows, read from the card's English name: the body plan and kind of
// creature its nouns name, the gear its role and words give it, the motifs its adjectives
// bring, and for spells the family of the effect they cast. Every build paints from the same
// table rows (the Japanese one included), so both show the same pictures.
namespace assetgen::art {

// The body plans: each is drawn by a painter of its own.
enum class Plan {
    humanoid,
    goblin,
    brute,
    angel,
    fairy,
    fiend,
    undead,
    doll,
    beast,
    reptile,
    toad,
    tortoise,
    crab,
    bird,
    bat,
    dragon,
    serpent,
    insect,
    spirit,
    elemental,
    golem,
    structure,
    plant,
    slime,
    object,
};

// The kind of creature within its plan: the painter's choice of shapes.
enum class Kind {
    // humanoid
    knight,
    paladin,
    guard,
    sentinel,
    soldier,
    lancer,
    swordsman,
    berserker,
    brawler,
    general,
    squire,
    shieldbearer,
    archer,
    hunter,
    gunner,
    mage,
    sage,
    seer,
    witch,
    priest,
    bishop,
    monk,
    nun,
    rogue,
    royal,
    merchant,
    traveller,
    beggar,
    bard,
    herald,
    scholar,
    alchemist,
    smith,
    jester,
    dancer,
    puppeteer,
    reaper,
    necromancer,
    plague_doctor,
    vampire,
    shaman,
    gatherer,
    grave_robber,
    // goblin
    goblin,
    imp,
    // brute
    ogre,
    oni,
    giant,
    titan,
    // angel
    angel,
    seraph,
    goddess,
    // fairy
    sprite,
    nixie,
    nymph,
    // fiend
    fiend,
    // undead
    skeleton,
    corpse,
    ghoul,
    // doll
    doll,
    scarecrow,
    // beast
    wolf,
    hound,
    cat,
    bear,
    boar,
    deer,
    bull,
    rhino,
    rat,
    hare,
    squirrel,
    chimera,
    behemoth,
    // reptile
    crocodile,
    salamander,
    chameleon,
    // toad, tortoise, crab
    toad,
    tortoise,
    crab,
    // bird, bat
    raven,
    owl,
    heron,
    vulture,
    bat,
    // dragon
    dragon,
    drake,
    wyvern,
    whelp,
    hatchling,
    // serpent
    serpent,
    viper,
    // insect
    beetle,
    moth,
    spider,
    larva,
    // spirit
    ghost,
    wraith,
    banshee,
    shade,
    wisp,
    djinn,
    // elemental
    elemental,
    miasma,
    // golem
    golem,
    colossus,
    statue,
    living_armour,
    // structure
    wall,
    fortress,
    monolith,
    gravestone,
    mausoleum,
    fount,
    // plant
    treant,
    sapling,
    seed,
    sprout,
    flower,
    mushroom,
    vine,
    // slime
    slime,
    maw,
    bog,
    // object
    bell,
    lantern,
    coffin,
    chest,
    purse,
    barrel,
    clock,
    mirror,
    card,
    relic,
    vessel,
    gift,
    shard,
    egg,
    idol,
};

Plan plan_of(Kind kind);
std::string_view plan_name(Plan plan);
std::string_view kind_name(Kind kind);
const std::vector<Plan>& all_plans();

// Things held or worn: a role brings its own, a word of the name may change them.
enum class Gear {
    none,
    sword,
    greatsword,
    axe,
    hammer,
    club,
    spear,
    lance,
    trident,
    bow,
    sling,
    gun,
    staff,
    wand,
    scythe,
    shovel,
    dagger,
    whip,
    fists,
    fireball,
    bomb,
    rocket,
    torch,
    lantern,
    candle,
    bell,
    horn,
    banner,
    lute,
    book,
    scroll,
    quill,
    flask,
    orb,
    gem,
    mirror,
    key,
    coins,
    basket,
    flower,
    strings,
    dummy,
    egg,
    crosier,
    sceptre,
    censer,
    shield,
    tower_shield,
    buckler,
    // worn on the head
    crown,
    thorn_crown,
    halo,
};

enum class Slot { main, off, head };
Slot slot_of(Gear gear);
std::string_view gear_name(Gear gear);

// Settings and materials the adjectives of a name bring.
enum class Motif {
    fire,
    frost,
    water,
    mist,
    moor,
    grave,
    holy,
    stone,
    iron,
    brass,
    rust,
    crystal,
    porcelain,
    thorn,
    leaf,
    blood,
    storm,
    abyss,
    curse,
    gold,
    soul,
    echo,
    night,
    bone,
    mud,
    straw,
};
std::string_view motif_name(Motif motif);

// One row of the name table. Rank orders the nouns of a name: a creature (3) over a growth or
// brood (2) over a role, form or thing (1); at equal rank the later noun, the head of an English
// compound, wins. A noun that acts on what comes before it ("Doll Hunter", "Drake Nest Keeper")
// makes those words its object, not its body; a rider's object is its mount.
struct SubjectWord {
    std::string_view word;
    Kind kind;
    int rank = 1;
    bool acts_on_object = false;
    Gear gear = Gear::none;  // what the word adds when another noun is the body ("Wolf King")
};
const std::vector<SubjectWord>& subject_words();

struct GearWord {
    std::string_view word;
    Gear gear;
};
const std::vector<GearWord>& gear_words();

struct MotifWord {
    std::string_view word;
    Motif motif;
};
const std::vector<MotifWord>& motif_words();

// The words of a name as the tables see them: split at blanks and hyphens (a hyphenated word
// also stands whole), possessives dropped. Words after "of", "in" or "the" are the name's tail.
struct NameWords {
    std::vector<std::string> head;  // whole words and their hyphen parts, in order
    std::vector<std::string> tail;
};
NameWords split_name(std::string_view name_en);

// How the name's adjectives say the creature holds itself ("Galloping", "Sleeping", "Raging"...).
enum class Pose { stand, run, rest, low, rear, crouch, alert };
std::string_view pose_name(Pose pose);

struct PoseWord {
    std::string_view word;
    Pose pose;
};
const std::vector<PoseWord>& pose_words();

struct Subject {
    Kind kind = Kind::chimera;
    Pose pose = Pose::stand;
    std::string word;  // the noun the plan was chosen by; empty when the fallback chose it
    std::vector<Gear> gear;
    std::vector<Motif> motifs;
    bool mounted = false;  // a rider on its mount ("Boar Rider"): kind is the mount
    bool twin = false;     // two of what it holds ("Twin-Axe", "Twin Orb")
    bool doll = false;     // the card is a doll: drawn jointed, wound up
    Plan plan() const { return plan_of(kind); }
    bool has(Gear g) const;
    bool has(Motif m) const;
};

// The fallback for a name no word maps: by the card's colour, and a doll stays a doll.
Kind fallback_kind(const std::string& colour, bool doll);
Subject monster_subject(const CardInfo& card);

// Spells: the family of the effect their first skill casts, read from its English text.
enum class SpellFamily {
    damage,
    blast,  // damage to many
    heal,
    draw,
    buff,
    debuff,
    summon,
    destroy,
    bounce,
    exile,
    control,
    transform,
    silence,
    move,
    stealth,
    growth,  // mana or soul
    extra_turn,
};
std::string_view family_name(SpellFamily family);

// The thing a spell's picture centres on, from its name's words (or its family's own).
enum class SpellAgent {
    bolt,
    meteor,
    breath,
    arrow,
    hammer,
    flames,
    eruption,
    fog,
    wave,
    tome,
    hand,
    shield,
    sword,
    skull,
    scythe,
    chains,
    mask,
    seal,
    portal,
    sprout,
    crystal,
    hourglass,
    heart,
    sun,
    scissors,
    colossus,
    wisp,
    golem,
    mirror,
    moon,
    pact,
    cards,
    beam,
};
std::string_view agent_name(SpellAgent agent);

struct SpellSubject {
    SpellFamily family = SpellFamily::buff;
    SpellAgent agent = SpellAgent::seal;
    std::string word;  // the name's word that chose the agent; empty when the family's own
    std::vector<Motif> motifs;
    bool has(Motif m) const;
};
SpellSubject spell_subject(const CardInfo& card, const GameData& data);
SpellFamily spell_family(std::string_view effect_text_en);

}  // namespace assetgen::art
