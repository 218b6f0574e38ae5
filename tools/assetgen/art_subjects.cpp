/*
 * Turns a card's English name into a description of what its picture shows: a body, gear, motifs
 * and a pose for a monster, an effect family and a central picture for a spell. split_name cuts
 * the name into words, and monster_subject and spell_subject look those words up in fixed tables
 * without regard to letter case. A spell's family comes from the text of its first skill, and a
 * word of its name can replace the picture that family gives. The tables are not modified after
 * they are built, so lookups can return pointers straight into them. The arrays of names are
 * indexed by enumerator value and must follow the order of their enumerations.
 */
#include "tools/assetgen/art_subjects.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace assetgen::art {

namespace {

// Ties a kind to its printable name and to its plan, the body shape that several kinds share.
// plan_of and kind_name find a row by position, so the kind field serves the reader of the table
// and takes no part in the lookup.
struct KindInfo {
    Kind kind;
    std::string_view name;
    Plan plan;
};

// In the order of the enumeration, so a kind is its own index.
constexpr std::array kinds{
    KindInfo{Kind::knight, "knight", Plan::humanoid},
    KindInfo{Kind::paladin, "paladin", Plan::humanoid},
    KindInfo{Kind::guard, "guard", Plan::humanoid},
    KindInfo{Kind::sentinel, "sentinel", Plan::humanoid},
    KindInfo{Kind::soldier, "soldier", Plan::humanoid},
    KindInfo{Kind::lancer, "lancer", Plan::humanoid},
    KindInfo{Kind::swordsman, "swordsman", Plan::humanoid},
    KindInfo{Kind::berserker, "berserker", Plan::humanoid},
    KindInfo{Kind::brawler, "brawler", Plan::humanoid},
    KindInfo{Kind::general, "general", Plan::humanoid},
    KindInfo{Kind::squire, "squire", Plan::humanoid},
    KindInfo{Kind::shieldbearer, "shieldbearer", Plan::humanoid},
    KindInfo{Kind::archer, "archer", Plan::humanoid},
    KindInfo{Kind::hunter, "hunter", Plan::humanoid},
    KindInfo{Kind::gunner, "gunner", Plan::humanoid},
    KindInfo{Kind::mage, "mage", Plan::humanoid},
    KindInfo{Kind::sage, "sage", Plan::humanoid},
    KindInfo{Kind::seer, "seer", Plan::humanoid},
    KindInfo{Kind::witch, "witch", Plan::humanoid},
    KindInfo{Kind::priest, "priest", Plan::humanoid},
    KindInfo{Kind::bishop, "bishop", Plan::humanoid},
    KindInfo{Kind::monk, "monk", Plan::humanoid},
    KindInfo{Kind::nun, "nun", Plan::humanoid},
    KindInfo{Kind::rogue, "rogue", Plan::humanoid},
    KindInfo{Kind::royal, "royal", Plan::humanoid},
    KindInfo{Kind::merchant, "merchant", Plan::humanoid},
    KindInfo{Kind::traveller, "traveller", Plan::humanoid},
    KindInfo{Kind::beggar, "beggar", Plan::humanoid},
    KindInfo{Kind::bard, "bard", Plan::humanoid},
    KindInfo{Kind::herald, "herald", Plan::humanoid},
    KindInfo{Kind::scholar, "scholar", Plan::humanoid},
    KindInfo{Kind::alchemist, "alchemist", Plan::humanoid},
    KindInfo{Kind::smith, "smith", Plan::humanoid},
    KindInfo{Kind::jester, "jester", Plan::humanoid},
    KindInfo{Kind::dancer, "dancer", Plan::humanoid},
    KindInfo{Kind::puppeteer, "puppeteer", Plan::humanoid},
    KindInfo{Kind::reaper, "reaper", Plan::humanoid},
    KindInfo{Kind::necromancer, "necromancer", Plan::humanoid},
    KindInfo{Kind::plague_doctor, "plague doctor", Plan::humanoid},
    KindInfo{Kind::vampire, "vampire", Plan::humanoid},
    KindInfo{Kind::shaman, "shaman", Plan::humanoid},
    KindInfo{Kind::gatherer, "gatherer", Plan::humanoid},
    KindInfo{Kind::grave_robber, "grave robber", Plan::humanoid},
    KindInfo{Kind::goblin, "goblin", Plan::goblin},
    KindInfo{Kind::imp, "imp", Plan::goblin},
    KindInfo{Kind::ogre, "ogre", Plan::brute},
    KindInfo{Kind::oni, "oni", Plan::brute},
    KindInfo{Kind::giant, "giant", Plan::brute},
    KindInfo{Kind::titan, "titan", Plan::brute},
    KindInfo{Kind::angel, "angel", Plan::angel},
    KindInfo{Kind::seraph, "seraph", Plan::angel},
    KindInfo{Kind::goddess, "goddess", Plan::angel},
    KindInfo{Kind::sprite, "sprite", Plan::fairy},
    KindInfo{Kind::nixie, "nixie", Plan::fairy},
    KindInfo{Kind::nymph, "nymph", Plan::fairy},
    KindInfo{Kind::fiend, "fiend", Plan::fiend},
    KindInfo{Kind::skeleton, "skeleton", Plan::undead},
    KindInfo{Kind::corpse, "corpse", Plan::undead},
    KindInfo{Kind::ghoul, "ghoul", Plan::undead},
    KindInfo{Kind::doll, "doll", Plan::doll},
    KindInfo{Kind::scarecrow, "scarecrow", Plan::doll},
    KindInfo{Kind::wolf, "wolf", Plan::beast},
    KindInfo{Kind::hound, "hound", Plan::beast},
    KindInfo{Kind::cat, "cat", Plan::beast},
    KindInfo{Kind::bear, "bear", Plan::beast},
    KindInfo{Kind::boar, "boar", Plan::beast},
    KindInfo{Kind::deer, "deer", Plan::beast},
    KindInfo{Kind::bull, "bull", Plan::beast},
    KindInfo{Kind::rhino, "rhino", Plan::beast},
    KindInfo{Kind::rat, "rat", Plan::beast},
    KindInfo{Kind::hare, "hare", Plan::beast},
    KindInfo{Kind::squirrel, "squirrel", Plan::beast},
    KindInfo{Kind::chimera, "chimera", Plan::beast},
    KindInfo{Kind::behemoth, "behemoth", Plan::beast},
    KindInfo{Kind::crocodile, "crocodile", Plan::reptile},
    KindInfo{Kind::salamander, "salamander", Plan::reptile},
    KindInfo{Kind::chameleon, "chameleon", Plan::reptile},
    KindInfo{Kind::toad, "toad", Plan::toad},
    KindInfo{Kind::tortoise, "tortoise", Plan::tortoise},
    KindInfo{Kind::crab, "crab", Plan::crab},
    KindInfo{Kind::raven, "raven", Plan::bird},
    KindInfo{Kind::owl, "owl", Plan::bird},
    KindInfo{Kind::heron, "heron", Plan::bird},
    KindInfo{Kind::vulture, "vulture", Plan::bird},
    KindInfo{Kind::bat, "bat", Plan::bat},
    KindInfo{Kind::dragon, "dragon", Plan::dragon},
    KindInfo{Kind::drake, "drake", Plan::dragon},
    KindInfo{Kind::wyvern, "wyvern", Plan::dragon},
    KindInfo{Kind::whelp, "whelp", Plan::dragon},
    KindInfo{Kind::hatchling, "hatchling", Plan::dragon},
    KindInfo{Kind::serpent, "serpent", Plan::serpent},
    KindInfo{Kind::viper, "viper", Plan::serpent},
    KindInfo{Kind::beetle, "beetle", Plan::insect},
    KindInfo{Kind::moth, "moth", Plan::insect},
    KindInfo{Kind::spider, "spider", Plan::insect},
    KindInfo{Kind::larva, "larva", Plan::insect},
    KindInfo{Kind::ghost, "ghost", Plan::spirit},
    KindInfo{Kind::wraith, "wraith", Plan::spirit},
    KindInfo{Kind::banshee, "banshee", Plan::spirit},
    KindInfo{Kind::shade, "shade", Plan::spirit},
    KindInfo{Kind::wisp, "wisp", Plan::spirit},
    KindInfo{Kind::djinn, "djinn", Plan::spirit},
    KindInfo{Kind::elemental, "elemental", Plan::elemental},
    KindInfo{Kind::miasma, "miasma", Plan::elemental},
    KindInfo{Kind::golem, "golem", Plan::golem},
    KindInfo{Kind::colossus, "colossus", Plan::golem},
    KindInfo{Kind::statue, "statue", Plan::golem},
    KindInfo{Kind::living_armour, "living armour", Plan::golem},
    KindInfo{Kind::wall, "wall", Plan::structure},
    KindInfo{Kind::fortress, "fortress", Plan::structure},
    KindInfo{Kind::monolith, "monolith", Plan::structure},
    KindInfo{Kind::gravestone, "gravestone", Plan::structure},
    KindInfo{Kind::mausoleum, "mausoleum", Plan::structure},
    KindInfo{Kind::fount, "fount", Plan::structure},
    KindInfo{Kind::treant, "treant", Plan::plant},
    KindInfo{Kind::sapling, "sapling", Plan::plant},
    KindInfo{Kind::seed, "seed", Plan::plant},
    KindInfo{Kind::sprout, "sprout", Plan::plant},
    KindInfo{Kind::flower, "flower", Plan::plant},
    KindInfo{Kind::mushroom, "mushroom", Plan::plant},
    KindInfo{Kind::vine, "vine", Plan::plant},
    KindInfo{Kind::slime, "slime", Plan::slime},
    KindInfo{Kind::maw, "maw", Plan::slime},
    KindInfo{Kind::bog, "bog", Plan::slime},
    KindInfo{Kind::bell, "bell", Plan::object},
    KindInfo{Kind::lantern, "lantern", Plan::object},
    KindInfo{Kind::coffin, "coffin", Plan::object},
    KindInfo{Kind::chest, "chest", Plan::object},
    KindInfo{Kind::purse, "purse", Plan::object},
    KindInfo{Kind::barrel, "barrel", Plan::object},
    KindInfo{Kind::clock, "clock", Plan::object},
    KindInfo{Kind::mirror, "mirror", Plan::object},
    KindInfo{Kind::card, "card", Plan::object},
    KindInfo{Kind::relic, "relic", Plan::object},
    KindInfo{Kind::vessel, "vessel", Plan::object},
    KindInfo{Kind::gift, "gift", Plan::object},
    KindInfo{Kind::shard, "shard", Plan::object},
    KindInfo{Kind::egg, "egg", Plan::object},
    KindInfo{Kind::idol, "idol", Plan::object},
};
// This compares the number of rows with the last enumerator, so a kind added without a row stops
// the build. It does not compare the order: two rows swapped by mistake would still compile, and
// each of those kinds would then get the other's name and plan. A kind added after idol needs this
// line changed too.
static_assert(kinds.size() == static_cast<std::size_t>(Kind::idol) + 1, "every kind has its row");

// Indexed by the value of a Plan, reading row by row from left to right. all_plans also takes its
// length from here, so this array decides how many plans are listed.
constexpr std::array plan_names{
    "humanoid", "goblin",    "brute",    "angel",     "fairy", "fiend", "undead", "doll",    "beast",
    "reptile",  "toad",      "tortoise", "crab",      "bird",  "bat",   "dragon", "serpent", "insect",
    "spirit",   "elemental", "golem",    "structure", "plant", "slime", "object",
};
static_assert(plan_names.size() == static_cast<std::size_t>(Plan::object) + 1, "every plan has its name");

// Indexed by the value of a Gear. Entry 0 is the name for no gear, so real items start at 1; a new
// item goes in at the same place here as in the enumeration.
constexpr std::array gear_names{
    "none",   "sword",    "greatsword",   "axe",     "hammer",  "club",        "spear",  "lance",   "trident",
    "bow",    "sling",    "gun",          "staff",   "wand",    "scythe",      "shovel", "dagger",  "whip",
    "fists",  "fireball", "bomb",         "rocket",  "torch",   "lantern",     "candle", "bell",    "horn",
    "banner", "lute",     "book",         "scroll",  "quill",   "flask",       "orb",    "gem",     "mirror",
    "key",    "coins",    "basket",       "flower",  "strings", "dummy",       "egg",    "crosier", "sceptre",
    "censer", "shield",   "tower shield", "buckler", "crown",   "thorn crown", "halo",
};
static_assert(gear_names.size() == static_cast<std::size_t>(Gear::halo) + 1, "every gear has its name");

// Indexed by the value of a Motif. Unlike gear there is no entry for "none": a subject without a
// motif simply has an empty list.
constexpr std::array motif_names{
    "fire",  "frost", "water",   "mist",      "moor",  "grave", "holy",  "stone", "iron",
    "brass", "rust",  "crystal", "porcelain", "thorn", "leaf",  "blood", "storm", "abyss",
    "curse", "gold",  "soul",    "echo",      "night", "bone",  "mud",   "straw",
};
static_assert(motif_names.size() == static_cast<std::size_t>(Motif::straw) + 1, "every motif has its name");

// Works byte by byte on a copy, so the length does not change; same_word relies on that when it
// compares sizes first.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        // std::tolower is undefined for negative values other than EOF, and a plain char can be
        // negative for bytes above 127, such as those of a curly apostrophe in UTF-8. Going
        // through unsigned char keeps the argument in range.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// The size test comes first because it is cheap and spares the two copies lower makes when the
// lengths differ. The whole word has to match, so "Knights" does not match "Knight".
bool same_word(std::string_view a, std::string_view b) {
    return a.size() == b.size() && lower(a) == lower(b);
}

// Scans from the top and stops at the first match, so if a noun were listed twice the upper row
// would count. The pointer leads into the static table and stays valid after the call; nullptr
// means the word is not a known noun.
const SubjectWord* find_subject(std::string_view word) {
    for (const SubjectWord& row : subject_words()) {
        if (same_word(row.word, word)) {
            return &row;
        }
    }
    return nullptr;
}

// The same scan for any row type that has a word member; it serves the gear, motif and pose tables
// and the local table in spell_subject. The result points into the caller's vector, so that vector
// must outlive it and must not grow meanwhile. The callers here pass static tables.
template <typename Row>
const Row* find_row(const std::vector<Row>& rows, std::string_view word) {
    for (const Row& row : rows) {
        if (same_word(row.word, word)) {
            return &row;
        }
    }
    return nullptr;
}

// Keeps the list free of duplicates and in the order of first mention. Dropping Gear::none here
// lets callers pass a row's gear without checking whether the noun brings any.
void add_once(std::vector<Gear>& gear, Gear g) {
    if (g != Gear::none && std::find(gear.begin(), gear.end(), g) == gear.end()) {
        gear.push_back(g);
    }
}

// The motif version has no empty value to filter. First mention fixes the order, so in "Frost
// Flame" frost comes before fire, and a second fire word after that adds nothing.
void add_once(std::vector<Motif>& motifs, Motif m) {
    if (std::find(motifs.begin(), motifs.end(), m) == motifs.end()) {
        motifs.push_back(m);
    }
}

// Two-word nouns, matched before their single words.
struct Phrase {
    // Both words must stand next to each other in this order, within the head or within the tail
    // of a name; a phrase is not matched across an "of".
    std::string_view first;
    std::string_view second;
    Kind kind;
};
// Needed where the single words would mislead. "Hermit Crab" would come out as a crab anyway, but
// "Plague Bearer" would become a gatherer through "Bearer", and "Sea Drake" keeps both its words
// as the subject's word. A phrase carries no gear of its own.
const std::vector<Phrase>& phrases() {
    static const std::vector<Phrase> rows{
        {"Great", "Horn", Kind::bull},
        {"Herd", "Leader", Kind::bull},
        {"Bog", "Beast", Kind::bog},
        {"Plague", "Bearer", Kind::plague_doctor},
        {"Grave", "Robber", Kind::grave_robber},
        {"Fire", "God", Kind::titan},
        {"Sea", "Drake", Kind::drake},
        {"Mother", "Tree", Kind::treant},
        {"Life", "Drinker", Kind::vampire},
        {"Hermit", "Crab", Kind::crab},
    };
    return rows;
}

// Asked about hyphenated words, to decide whether the compound has a meaning as one word. Any of
// the four tables is enough: "Whip-Master" is known through gear, "Soul-Eating" through motifs and
// "Hit-and-Run" through poses.
bool known_whole(const std::string& word) {
    return find_subject(word) != nullptr || find_row(gear_words(), word) != nullptr ||
           find_row(motif_words(), word) != nullptr || find_row(pose_words(), word) != nullptr;
}

// Decides which bodies a "Rider" can sit on. Tortoise and crocodile are named one by one because
// their plans are not Plan::beast. Other reptiles and the dragons are left out, so a "Wolf Rider"
// is a mounted wolf while a "Dragon Rider" becomes the knight himself.
bool is_beast(Kind kind) {
    return plan_of(kind) == Plan::beast || kind == Kind::tortoise || kind == Kind::crocodile;
}

}  // namespace

// The value is used as an index with no range check, so the kind must be a declared enumerator; a
// number cast to Kind from outside that range would read past the table. The other name lookups
// share this precondition.
Plan plan_of(Kind kind) {
    return kinds[static_cast<std::size_t>(kind)].plan;
}

std::string_view plan_name(Plan plan) {
    return plan_names[static_cast<std::size_t>(plan)];
}

std::string_view kind_name(Kind kind) {
    return kinds[static_cast<std::size_t>(kind)].name;
}

// Returns a reference to one list that lives as long as the program, so callers can keep it
// without copying.
const std::vector<Plan>& all_plans() {
    // The lambda runs once, on the first call. It casts each index from 0 up to a Plan, which is
    // right as long as the enumeration counts up from 0 without gaps; the array of names and its
    // size check depend on the same thing.
    static const std::vector<Plan> plans = [] {
        std::vector<Plan> out;
        for (std::size_t i = 0; i < plan_names.size(); ++i) {
            out.push_back(static_cast<Plan>(i));
        }
        return out;
    }();
    return plans;
}

std::string_view gear_name(Gear gear) {
    return gear_names[static_cast<std::size_t>(gear)];
}

std::string_view motif_name(Motif motif) {
    return motif_names[static_cast<std::size_t>(motif)];
}

// Says which place on the figure an item takes: the head, the off hand or the main hand. Items
// that share a slot compete for the same place, so the answer matters when a subject carries
// several.
Slot slot_of(Gear gear) {
    switch (gear) {
        case Gear::crown:
        case Gear::thorn_crown:
        case Gear::halo:
            return Slot::head;
        case Gear::shield:
        case Gear::tower_shield:
        case Gear::buckler:
        case Gear::book:
        case Gear::orb:
        case Gear::gem:
        case Gear::mirror:
        case Gear::lantern:
        case Gear::coins:
        case Gear::basket:
        case Gear::egg:
        case Gear::flask:
        case Gear::dummy:
            return Slot::off;
        // Weapons and whatever else is not listed above go to the main slot, among them the bell,
        // the flower and the censer. Gear::none also lands here, and a new item will too until it
        // gets a case, without a compiler warning because of this default.
        default:
            return Slot::main;
    }
}

// The nouns that can be a monster's body. Where a name holds several, the rank decides between
// them: creatures such as wolf or dragon have 3, growths 2 and trades such as "Keeper" 1. Ranks
// must stay above 0, because monster_subject reads 0 as "no noun found".
const std::vector<SubjectWord>& subject_words() {
    using K = Kind;
    using G = Gear;
    // The fields are positional: word, kind, rank, acts_on_object, gear. A row that sets a later
    // field must therefore write out the earlier ones, as "Blade" does with 1 and false before its
    // sword. The true flag marks nouns that do something to the noun before them: in "Bear Hunter"
    // the bear is the prey and the hunter is the body.
    static const std::vector<SubjectWord> rows{
        // Fighters.
        {"Knight", K::knight},
        {"Cavalier", K::knight},
        {"Avenger", K::knight},
        {"Paladin", K::paladin},
        {"Templar", K::paladin},
        {"Guard", K::guard},
        {"Warden", K::guard},
        {"Watchman", K::guard},
        {"Sentry", K::guard},
        {"Vigilant", K::guard},
        {"Gatekeeper", K::guard, 1, true},
        {"Sentinel", K::sentinel},
        {"Soldier", K::soldier},
        {"Warrior", K::soldier},
        {"Mercenary", K::soldier},
        {"Brother", K::soldier},
        {"Pitfighter", K::brawler},
        {"Brawler", K::brawler, 1, false, G::fists},
        {"Lancer", K::lancer},
        {"Pikeman", K::lancer},
        {"Spearman", K::lancer},
        {"Swordsman", K::swordsman},
        {"Swordsaint", K::swordsman},
        {"Blade", K::swordsman, 1, false, G::sword},
        {"Duelist", K::swordsman},
        {"Berserker", K::berserker},
        {"Headhunter", K::berserker},
        {"General", K::general},
        {"Captain", K::general},
        {"Commander", K::general},
        {"Leader", K::general},
        {"Master", K::general, 1, true},
        {"Squire", K::squire},
        {"Page", K::squire},
        {"Bannerman", K::squire, 1, false, G::banner},
        {"Shieldbearer", K::shieldbearer},
        {"Greatshield", K::shieldbearer},
        {"Archer", K::archer},
        {"Slinger", K::archer, 1, false, G::sling},
        {"Hunter", K::hunter, 1, true},
        {"Huntmaster", K::hunter},
        {"Scout", K::hunter},
        {"Gunner", K::gunner},
        // Casters and clergy.
        {"Mage", K::mage},
        {"Magus", K::mage},
        {"Caster", K::mage},
        {"Adept", K::mage},
        {"Apprentice", K::mage},
        {"Mystic", K::mage},
        {"Shaper", K::mage, 1, true},
        {"Turner", K::mage, 1, true},
        {"Binder", K::mage, 1, true},
        {"Sage", K::sage},
        {"Professor", K::sage},
        {"Thinker", K::sage},
        {"Seer", K::seer},
        {"Witch", K::witch},
        {"Hexer", K::witch},
        {"Priest", K::priest},
        {"Parson", K::priest},
        {"Chanter", K::priest},
        {"Warchanter", K::priest},
        {"Choir", K::priest},
        {"Acolyte", K::priest},
        {"Novice", K::priest},
        {"Inquisitor", K::priest},
        {"Censor", K::priest, 1, false, G::censer},
        {"Emissary", K::priest},
        {"Martyr", K::priest},
        {"Bishop", K::bishop},
        {"Monk", K::monk},
        {"Healer", K::nun},
        {"Sister", K::nun},
        {"Saint", K::nun},
        {"Maiden", K::nun},
        {"Tender", K::nun, 1, true},
        {"Caller", K::shaman, 1, true},
        {"Gravecaller", K::necromancer},
        // Common folk.
        {"Thief", K::rogue},
        {"Bandit", K::rogue},
        {"Brigand", K::rogue},
        {"Robber", K::rogue, 1, true},
        {"Stealer", K::rogue, 1, true},
        {"Cutter", K::rogue, 1, true},
        {"Traitor", K::rogue},
        {"Rogue", K::rogue},
        {"King", K::royal, 1, false, G::crown},
        {"Queen", K::royal, 1, false, G::crown},
        {"Prince", K::royal, 1, false, G::crown},
        {"Lord", K::royal, 1, false, G::crown},
        {"Merchant", K::merchant},
        {"Peddler", K::merchant},
        {"Collector", K::merchant, 1, true},
        {"Recruiter", K::merchant},
        {"Traveller", K::traveller},
        {"Pilgrim", K::traveller},
        {"Courier", K::traveller},
        {"Beggar", K::beggar},
        {"Bard", K::bard},
        {"Storyteller", K::scholar},
        {"Herald", K::herald},
        {"Crier", K::herald, 1, false, G::bell},
        {"Ringer", K::herald, 1, true, G::bell},
        {"Scribe", K::scholar},
        {"Archivist", K::scholar},
        {"Librarian", K::scholar},
        {"Alchemist", K::alchemist},
        {"Smith", K::smith},
        {"Maker", K::smith, 1, true},
        {"Dollmaker", K::smith, 1, true, G::dummy},
        {"Dismantler", K::smith},
        {"Dollbreaker", K::smith},
        {"Breaker", K::smith, 1, true},
        {"Jester", K::jester},
        {"Dancer", K::dancer},
        {"Puppeteer", K::puppeteer, 1, true},
        {"Girl", K::puppeteer},
        {"Twin", K::sprite},
        {"Gleaner", K::reaper, 1, true},
        {"Sower", K::reaper, 1, true},
        {"Splitter", K::reaper, 1, true},
        {"Drinker", K::vampire, 1, true},
        {"Gatherer", K::gatherer, 1, true},
        {"Keeper", K::gatherer, 1, true},
        {"Bearer", K::gatherer, 1, true},
        {"Scavenger", K::crab, 1, true},
        {"Hurler", K::soldier, 1, true, G::fireball},
        {"Burner", K::scholar, 1, true, G::torch},
        {"Rider", K::knight, 1, true},
        // Races and brutes.
        {"Goblin", K::goblin, 3},
        {"Imp", K::imp, 3},
        {"Nuisance", K::imp, 3},
        {"Oni", K::oni, 3},
        {"Ogre", K::ogre, 3},
        {"Giant", K::giant, 3},
        {"God", K::titan},
        {"Angel", K::angel, 3},
        {"Archangel", K::angel, 3},
        {"Seraph", K::seraph, 3},
        {"Goddess", K::goddess, 3},
        {"Sprite", K::sprite, 3},
        {"Fairy", K::sprite, 3},
        {"Nixie", K::nixie, 3},
        {"Naiad", K::nixie, 3},
        {"Nymph", K::nymph, 3},
        {"Archfiend", K::fiend, 3},
        // The dead and the bodiless.
        {"Skeleton", K::skeleton},
        {"Hexbone", K::skeleton},
        {"Corpse", K::corpse},
        {"Ghoul", K::ghoul},
        {"Wight", K::ghoul},
        {"Ghost", K::ghost},
        {"Phantom", K::ghost},
        {"Spirit", K::ghost},
        {"Wraith", K::wraith, 2},  // a wraith king is a wraith
        {"Banshee", K::banshee},
        {"Shade", K::shade},
        {"Shadow", K::shade},
        {"Wisp", K::wisp},
        {"Djinn", K::djinn},
        {"Elemental", K::elemental},
        {"Flame", K::elemental},
        {"Ember", K::elemental},
        {"Spark", K::elemental},
        {"Miasma", K::miasma},
        // Dolls and things made.
        {"Doll", K::doll},
        {"Dummy", K::scarecrow},
        {"Decoy", K::scarecrow},
        {"Golem", K::golem},
        {"Colossus", K::colossus},
        {"Stoneman", K::colossus},
        {"Statue", K::statue},
        {"Armor", K::living_armour},
        {"Wall", K::wall},
        {"Rampart", K::wall},
        {"Bastion", K::fortress},
        {"Fortress", K::fortress},
        {"Monolith", K::monolith},
        {"Pillar", K::monolith},
        {"Keystone", K::monolith},
        {"Gravestone", K::gravestone},
        {"Mausoleum", K::mausoleum},
        {"Fount", K::fount},
        {"Bell", K::bell},
        {"Lantern", K::lantern},
        {"Coffin", K::coffin},
        {"Chest", K::chest},
        {"Purse", K::purse},
        {"Barrel", K::barrel},
        {"Keg", K::barrel},
        {"Clock", K::clock},
        {"Mirror", K::mirror},
        {"Card", K::card},
        {"Relic", K::relic},
        {"Vessel", K::vessel},
        {"Idol", K::idol},
        {"Shard", K::shard},
        {"Gift", K::gift, 3},
        {"Egg", K::egg, 3},
        // Beasts.
        {"Wolf", K::wolf, 3},
        {"Wild", K::wolf},
        {"Hound", K::hound, 3},
        {"Watchdog", K::hound, 3},
        {"Pup", K::hound, 3},
        {"Lynx", K::cat, 3},
        {"Leopard", K::cat, 3},
        {"Bear", K::bear, 3},
        {"Cub", K::bear, 3},
        {"Boar", K::boar, 3},
        {"Stag", K::deer, 3},
        {"Elk", K::deer, 3},
        {"Hart", K::deer, 3},
        {"Antler", K::deer, 3},
        {"Rhino", K::rhino, 3},
        {"Behemoth", K::behemoth, 3},
        {"Rat", K::rat, 3},
        {"Hare", K::hare, 3},
        {"Squirrel", K::squirrel, 3},
        {"Beast", K::chimera},
        {"Crocodile", K::crocodile, 3},
        {"Salamander", K::salamander, 3},
        {"Chameleon", K::chameleon, 3},
        {"Toad", K::toad, 3},
        {"Tortoise", K::tortoise, 3},
        {"Shellback", K::tortoise, 3},
        {"Snapper", K::tortoise, 3},
        {"Crab", K::crab, 3},
        {"Raven", K::raven, 3},
        {"Owl", K::owl, 3},
        {"Heron", K::heron, 3},
        {"Feeder", K::vulture, 1, true},
        {"Bat", K::bat, 3},
        {"Dragon", K::dragon, 3},
        {"Drake", K::drake, 3},
        {"Wyvern", K::wyvern, 3},
        {"Whelp", K::whelp, 3},
        {"Hatchling", K::hatchling, 3},
        {"Serpent", K::serpent, 3},
        {"Viper", K::viper, 3},
        {"Beetle", K::beetle, 3},
        {"Moth", K::moth, 3},
        {"Firemoth", K::moth, 3},
        {"Spider", K::spider, 3},
        {"Larva", K::larva, 3},
        // Growths.
        {"Tree", K::treant, 2},
        {"Treant", K::treant, 2},
        {"Elder", K::treant, 2},
        {"Sapling", K::sapling, 2},
        {"Seed", K::seed, 2},
        {"Pod", K::seed, 2},
        {"Sproutling", K::sprout, 2},
        {"Bloomer", K::flower, 2},
        {"Mushling", K::mushroom, 2},
        {"Knot", K::vine, 2},
        {"Ooze", K::slime},
        {"Slime", K::slime},
        {"Eater", K::maw, 1, true},
    };
    return rows;
}

// Words that put an item in a monster's hands or on its head. Several are also nouns in
// subject_words, such as "Bell", "Mirror" and "Page"; monster_subject skips the gear when the word
// is already the body, so a mirror does not carry a mirror.
const std::vector<GearWord>& gear_words() {
    using G = Gear;
    // The hyphenated rows can match because split_name keeps a compound whole as well as in parts.
    // They also keep the parts out of the search for a body: without the "Whip-Master" row,
    // "Master" would turn the figure into a general.
    static const std::vector<GearWord> rows{
        {"Shield", G::shield},
        {"Aegis", G::shield},
        {"Bulwark", G::tower_shield},
        {"Standard", G::banner},
        {"Banner", G::banner},
        {"Horn", G::horn},
        {"Warhammer", G::hammer},
        {"Axe", G::axe},
        {"Lightblade", G::sword},
        {"Bell", G::bell},
        {"Hushbell", G::bell},
        {"Belfry", G::bell},
        {"Lantern", G::lantern},
        {"Lamplight", G::lantern},
        {"Candle", G::candle},
        {"Torchlight", G::torch},
        {"Pyre", G::torch},
        {"Halo", G::halo},
        {"Thorncrown", G::thorn_crown},
        {"Jewel", G::gem},
        {"Orb", G::orb},
        {"Mirror", G::mirror},
        {"Scroll", G::scroll},
        {"Manuscript", G::book},
        {"Spellcraft", G::book},
        {"Stringpuller", G::strings},
        {"Whip-Master", G::whip},
        {"Bomb", G::bomb},
        {"Powderkeg", G::bomb},
        {"Fireworks", G::rocket},
        {"Nut", G::basket},
        {"Sunbloom", G::flower},
        {"Tax", G::coins},
        {"Gold", G::coins},
        {"Haggling", G::coins},
        {"Tollgate", G::key},
        {"Gatehouse", G::key},
        {"Decoy", G::dummy},
        {"Nest", G::egg},
        {"Grave", G::shovel},
        {"Misfire", G::gun},
        {"Sniping", G::bow},
        {"Oathsworn", G::greatsword},
        {"Twin-Axe", G::axe},
        {"Tidereader", G::book},
        {"Page", G::book},
        {"Memory", G::book},
        {"Spell", G::book},
    };
    return rows;
}

// Words that set the mood or material of a picture, used for monsters and spells alike. A word may
// stand here and in other tables at once: "Pyre" gives a torch through gear and fire through this
// table, and "Firemoth" is a moth that also brings fire.
const std::vector<MotifWord>& motif_words() {
    using M = Motif;
    // Since whole words are compared, related forms need rows of their own, as with "Rust",
    // "Rusting" and "Rustcurse". A form that is not listed adds no motif, even if it begins with a
    // listed word.
    static const std::vector<MotifWord> rows{
        {"Cinder", M::fire},
        {"Soot", M::fire},
        {"Ember", M::fire},
        {"Fire", M::fire},
        {"Flame", M::fire},
        {"Pyre", M::fire},
        {"Burning", M::fire},
        {"Searing", M::fire},
        {"Scorched", M::fire},
        {"Wildfire", M::fire},
        {"Firestorm", M::fire},
        {"Torchlight", M::fire},
        {"Spark", M::fire},
        {"Sparking", M::fire},
        {"Fireworks", M::fire},
        {"Purgatory", M::fire},
        {"Firemoth", M::fire},
        {"Flint", M::fire},
        {"Frost", M::frost},
        {"Chilling", M::frost},
        {"Freezing", M::frost},
        {"Tide", M::water},
        {"Tidepool", M::water},
        {"Ebbtide", M::water},
        {"Ebbing", M::water},
        {"Springtide", M::water},
        {"Undertow", M::water},
        {"Whirlpool", M::water},
        {"Deepwater", M::water},
        {"Sea", M::water},
        {"Water", M::water},
        {"Current", M::water},
        {"Tidal", M::water},
        {"Tidereader", M::water},
        {"Maelstrom", M::water},
        {"Rain", M::water},
        {"Dewfall", M::water},
        {"Spring", M::water},
        {"Mist", M::mist},
        {"Fog", M::mist},
        {"Fogshroud", M::mist},
        {"Moor", M::moor},
        {"Moorside", M::moor},
        {"Moorland", M::moor},
        {"Heather", M::moor},
        {"Peat", M::moor},
        {"Bog", M::mud},
        {"Fen", M::mud},
        {"Barrow", M::grave},
        {"Grave", M::grave},
        {"Graveyard", M::grave},
        {"Funeral", M::grave},
        {"Hades", M::grave},
        {"Rotting", M::grave},
        {"Carrion", M::grave},
        {"Blight", M::grave},
        {"Plague", M::grave},
        {"Withering", M::grave},
        {"Pitfall", M::grave},
        {"Dawn", M::holy},
        {"Lamplight", M::holy},
        {"Candle", M::holy},
        {"Halo", M::holy},
        {"Holy", M::holy},
        {"Blessing", M::holy},
        {"Praying", M::holy},
        {"Light", M::holy},
        {"Lightblade", M::holy},
        {"Sunbloom", M::holy},
        {"Mending", M::holy},
        {"Purging", M::holy},
        {"Renewal", M::holy},
        {"Judgment", M::holy},
        {"Mercy", M::holy},
        {"Drystone", M::stone},
        {"Chalk", M::stone},
        {"Stone", M::stone},
        {"Standing", M::stone},
        {"Rock", M::stone},
        {"Citadel", M::stone},
        {"Crumbling", M::stone},
        {"Keystone", M::stone},
        {"Unbreakable", M::stone},
        {"Rumbling", M::stone},
        {"Bursting", M::stone},
        {"Iron", M::iron},
        {"Ironhelm", M::iron},
        {"Brass", M::brass},
        {"Cog", M::brass},
        {"Windup", M::brass},
        {"Doomsday", M::brass},
        {"Timed", M::brass},
        {"Rust", M::rust},
        {"Rusting", M::rust},
        {"Rustcurse", M::rust},
        {"Manacrystal", M::crystal},
        {"Prism", M::crystal},
        {"Jewel", M::crystal},
        {"Glass", M::crystal},
        {"Brittle", M::crystal},
        {"Shard", M::crystal},
        {"Mirror", M::crystal},
        {"Porcelain", M::porcelain},
        {"Thorn", M::thorn},
        {"Thorncrown", M::thorn},
        {"Thornbound", M::thorn},
        {"Mossy", M::leaf},
        {"Leafmold", M::leaf},
        {"Forest", M::leaf},
        {"Sapling", M::leaf},
        {"Rooted", M::leaf},
        {"Bountiful", M::leaf},
        {"Verdant", M::leaf},
        {"Growth", M::leaf},
        {"Blood", M::blood},
        {"Bloodscent", M::blood},
        {"Bloodthirsty", M::blood},
        {"Fang-Whet", M::blood},
        {"Scarred", M::blood},
        {"Frenzied", M::blood},
        {"Fury", M::blood},
        {"Raging", M::blood},
        {"Storm", M::storm},
        {"Gale", M::storm},
        {"Wind", M::storm},
        {"Sky", M::storm},
        {"Abyss", M::abyss},
        {"Abyssal", M::abyss},
        {"Voidwave", M::abyss},
        {"Shadow", M::abyss},
        {"Dark", M::abyss},
        {"Deathless", M::abyss},
        {"Curse", M::curse},
        {"Cursed", M::curse},
        {"Enthralling", M::curse},
        {"Numbing", M::curse},
        {"Crippling", M::curse},
        {"Paralyzing", M::curse},
        {"Spiteful", M::curse},
        {"Hex", M::curse},
        {"Hexbone", M::curse},
        {"Antimagic", M::curse},
        {"Gold", M::gold},
        {"Tax", M::gold},
        {"Greedy", M::gold},
        {"Generous", M::gold},
        {"Haggling", M::gold},
        {"Alms", M::gold},
        {"Treasure", M::gold},
        {"Purse", M::gold},
        {"Market", M::gold},
        {"Tollgate", M::gold},
        {"Soul", M::soul},
        {"Soul-Eating", M::soul},
        {"Soul-Gnawing", M::soul},
        {"Possessing", M::soul},
        {"Martyr", M::soul},
        {"Mourning", M::soul},
        {"Penitent", M::soul},
        {"Wailing", M::soul},
        {"Resonant", M::echo},
        {"Echo", M::echo},
        {"Hushbell", M::echo},
        {"Warcry", M::echo},
        {"One-Night", M::night},
        {"Night", M::night},
        {"Belfry", M::night},
        {"Bone", M::bone},
        {"Mud", M::mud},
        {"Straw", M::straw},
        {"Mourner", M::soul},
        {"Dire", M::blood},
    };
    return rows;
}

std::string_view pose_name(Pose pose) {
    // The order is that of Pose, and the assertion below checks the count alone.
    static constexpr std::array names{"stand", "run", "rest", "low", "rear", "crouch", "alert"};
    static_assert(names.size() == static_cast<std::size_t>(Pose::alert) + 1);
    return names[static_cast<std::size_t>(pose)];
}

// Words that change how a monster holds itself. A subject has a single pose, and later words
// overwrite earlier ones, so "Proud Charging Stag" ends up running rather than alert.
const std::vector<PoseWord>& pose_words() {
    using P = Pose;
    // Some of these words work through other tables too: "Raging" gives the rear pose here and the
    // blood motif in motif_words, while "Dancer" is also a noun that can be the body.
    static const std::vector<PoseWord> rows{
        {"Galloping", P::run},      {"Charging", P::run},      {"Running", P::run},     {"Hopping", P::run},
        {"Hit-and-Run", P::run},    {"Reckless", P::run},      {"Kamikaze", P::run},    {"Sleeping", P::rest},
        {"Drowsy", P::rest},        {"Aging", P::rest},        {"Mourning", P::low},    {"Feasting", P::low},
        {"Starving", P::low},       {"Starved", P::low},       {"Penitent", P::low},    {"Burdened", P::low},
        {"Envious", P::low},        {"Raging", P::rear},       {"Fury", P::rear},       {"Frenzied", P::rear},
        {"Warcry", P::rear},        {"Bloodthirsty", P::rear}, {"Vengeful", P::rear},   {"Rousing", P::rear},
        {"Skittish", P::crouch},    {"Timid", P::crouch},      {"Bashful", P::crouch},  {"Ambush", P::crouch},
        {"Opportunist", P::crouch}, {"Sniping", P::crouch},    {"Flank", P::crouch},    {"Watchful", P::alert},
        {"Proud", P::alert},        {"Vigilant", P::alert},    {"Steadfast", P::alert}, {"Unbowed", P::alert},
        {"Lone", P::alert},         {"Wise", P::alert},        {"Dancer", P::rear},     {"Roaming", P::alert},
        {"Call", P::alert},         {"Fang-Whet", P::crouch},
    };
    return rows;
}

// Cuts a name into head words, before the first "of", "in" or "the", and tail words after it.
// "Knight of the Dawn" gives the head "Knight" and the tail "Dawn". The spelling keeps its case,
// and the joining words are dropped. An empty name, or one of spaces and stripped punctuation
// alone, gives two empty lists.
NameWords split_name(std::string_view name) {
    NameWords out;
    // Once set this stays set, so everything after the first joining word is tail, however many
    // more follow.
    bool in_tail = false;
    std::size_t i = 0;
    while (i < name.size()) {
        while (i < name.size() && name[i] == ' ') {
            ++i;
        }
        std::size_t j = i;
        while (j < name.size() && name[j] != ' ') {
            ++j;
        }
        // Empty when the name ends in spaces, as i has then reached the end. Moving i to j before
        // the check below is what lets the loop finish.
        std::string word(name.substr(i, j - i));
        i = j;
        if (word.empty()) {
            continue;
        }
        // Possessives and stray punctuation: "Dragon's" is the dragon.
        for (const std::string_view s : {"'s", "\xE2\x80\x99s"}) {
            // The size must be strictly greater, so something is left of the word after the cut.
            // Both the plain apostrophe and the three-byte curly one are tried.
            if (word.size() > s.size() && word.compare(word.size() - s.size(), s.size(), s) == 0) {
                word.erase(word.size() - s.size());
            }
        }
        // This has to come after the possessive step. If the apostrophe went first, "Dragon's"
        // would become "Dragons" and match no row. A word made of nothing but these marks ends up
        // empty and is dropped below.
        std::erase_if(word, [](char c) { return c == ',' || c == '.' || c == '!' || c == '\''; });
        if (word.empty()) {
            continue;
        }
        const std::string l = lower(word);
        // Compared in lower case, so "The" at the start of a name and "the" in the middle count
        // alike.
        if (l == "of" || l == "in" || l == "the") {
            // A name that begins "The Colossus" still has its noun in the head.
            in_tail = in_tail || !out.head.empty();
            continue;
        }
        std::vector<std::string>& into = in_tail ? out.tail : out.head;
        // The whole compound goes in ahead of its parts. monster_subject depends on this order: on
        // meeting a compound it knows, it skips the entries that follow. "Hit-and-Run" yields
        // "Hit-and-Run", "Hit", "and", "Run".
        into.push_back(word);
        if (word.find('-') != std::string::npos) {
            std::size_t a = 0;
            while (a <= word.size()) {
                // find gives npos when no hyphen is left, and the minimum turns that into the end
                // of the word, so the last part is cut like the others.
                const std::size_t b = std::min(word.find('-', a), word.size());
                // Equal positions mean an empty part, from a hyphen at either end or two in a row.
                // Nothing is stored for it, so the lists hold no empty strings.
                if (b > a) {
                    into.push_back(word.substr(a, b - a));
                }
                // Steps over the hyphen. After the last part b is the word's size, so a becomes
                // size + 1 and the loop ends.
                a = b + 1;
            }
        }
    }
    return out;
}

// A linear search, which is enough for the handful of items a name can bring.
bool Subject::has(Gear g) const {
    return std::find(gear.begin(), gear.end(), g) != gear.end();
}

bool Subject::has(Motif m) const {
    return std::find(motifs.begin(), motifs.end(), m) != motifs.end();
}

// The body for a monster whose name holds no known noun. Colours are compared exactly, so they
// must arrive in lower case.
Kind fallback_kind(const std::string& colour, bool doll) {
    // Being a doll outranks the colour, so a red doll without a known noun is a doll and not an
    // imp.
    if (doll) {
        return Kind::doll;
    }
    // Each colour's own creature: dawn's soldiers, the sea's spirits, fire's imps, the forest's
    // beasts, the grave's ghosts and the moor's stones.
    if (colour == "yellow") {
        return Kind::soldier;
    }
    if (colour == "blue") {
        return Kind::mage;
    }
    if (colour == "red") {
        return Kind::imp;
    }
    if (colour == "green") {
        return Kind::chimera;
    }
    if (colour == "purple") {
        return Kind::ghost;
    }
    // Takes whatever no test above caught, including an empty or unknown colour, so there is a
    // kind for any input.
    return Kind::golem;
}

// Works in two passes over the same words. The first picks the body, with nouns competing by rank,
// and gathers the gear that nouns bring; the second reads gear, motifs and pose from the whole
// name, winning noun or not. The doll flag is copied as it is and affects the kind just when no
// noun is found: a doll card named "Knight" keeps the knight's body.
Subject monster_subject(const CardInfo& card) {
    Subject out;
    out.doll = card.doll;
    const NameWords words = split_name(card.name_en);
    // The body: the best noun of the head words, then of the tail's.
    struct Choice {
        // Stays null for a two-word phrase, so the code below must test it before reading gear
        // from it.
        const SubjectWord* row = nullptr;
        Kind kind = Kind::chimera;
        std::string word;
        // Zero marks a choice that has found nothing yet. Any noun with a rank above 0 beats it.
        int rank = 0;
    };
    // Reads one list from left to right and keeps the best noun so far in best, which is passed in
    // so the caller can see whether anything was found. Gear that losing nouns bring goes into out
    // on the way, while the winner's own gear is left to the caller.
    const auto choose = [](const std::vector<std::string>& ws, Choice& best, Subject& out) {
        std::size_t skip = 0;
        for (std::size_t i = 0; i < ws.size(); ++i) {
            if (skip > 0) {
                --skip;
                continue;
            }
            // A hyphenated word a table knows whole ("Whip-Master") stands for its parts.
            if (ws[i].find('-') != std::string::npos && known_whole(ws[i])) {
                // A compound has one more part than it has hyphens: "Whip-Master" has 1, so the
                // next 2 entries, "Whip" and "Master", are passed over. The compound itself is
                // still looked up below and can be a noun in its own right.
                skip = static_cast<std::size_t>(std::count(ws[i].begin(), ws[i].end(), '-')) + 1;
            }
            Choice here;
            here.word = ws[i];
            bool acts = false;
            for (const Phrase& p : phrases()) {
                // The bound on i + 1 comes first so that the last word is not paired with one past
                // the end.
                if (i + 1 < ws.size() && same_word(p.first, ws[i]) && same_word(p.second, ws[i + 1])) {
                    here.kind = p.kind;
                    here.word = ws[i] + " " + ws[i + 1];
                    // The top rank in use, so a phrase also wins over an earlier creature of rank
                    // 3. It is at the same time the sign, tested below, that a phrase was found
                    // and the single-word lookup must be skipped.
                    here.rank = 3;
                    // Consumes the second word, which would otherwise compete as a noun itself:
                    // after "Bog Beast" the word "Beast" would be read again as a chimera.
                    ++i;
                    break;
                }
            }
            if (here.rank == 0) {
                here.row = find_subject(ws[i]);
                if (here.row == nullptr) {
                    continue;
                }
                here.kind = here.row->kind;
                here.rank = here.row->rank;
                acts = here.row->acts_on_object;
            }
            // Applies when there is already a noun for this one to act on. "Hunter" at the start
            // of a name has none, so it goes on to the ordinary comparison and can win as a plain
            // hunter. Where there is one, rank is ignored: in "Dragon Hunter" the hunter's 1
            // replaces the dragon's 3.
            if (acts && best.rank > 0) {
                // "Rider" is the one acting noun that can leave the body alone. With "Boar Rider"
                // best stays the boar; with a body that is_beast refuses, the rider falls through
                // and takes over like the other acting nouns.
                if (same_word(ws[i], "Rider") && is_beast(best.kind)) {
                    // The beast carries the rider: it stays the body and the rider brings a lance.
                    out.mounted = true;
                    add_once(out.gear, Gear::lance);
                    continue;
                }
                // What came before is what this noun acts on, not its body.
                best = here;
                continue;
            }
            // The test is "at least as good", so among equals the later noun wins, as English puts
            // the main noun last: in "Wolf Pup" both have rank 3 and the pup is the body. A lower
            // rank does not displace a higher one: in "Wraith King" the wraith has 2 and the king
            // 1, so the wraith stays.
            if (here.rank >= best.rank) {
                // The noun that loses still brings its gear ("Blade-Whet Salamander").
                if (best.row != nullptr) {
                    add_once(out.gear, best.row->gear);
                }
                best = here;
            } else if (here.row != nullptr) {
                // The later noun lost on rank but still hands over its item, which is how "Wraith
                // King" comes to wear a crown.
                add_once(out.gear, here.row->gear);
            }
        }
    };
    Choice best;
    choose(words.head, best, out);
    // The tail is consulted just when the head held no noun. In "Lord of Bats" the lord settles
    // it, while in "Terror of the Abyssal Drake" the drake is found in the tail.
    if (best.rank == 0) {
        choose(words.tail, best, out);
    }
    if (best.rank > 0) {
        out.kind = best.kind;
        out.word = best.word;
        // The winner's gear is added last, after that of the losers, and add_once drops it if one
        // of them already brought the same item. A phrase has no row and adds nothing.
        if (best.row != nullptr) {
            add_once(out.gear, best.row->gear);
        }
    } else {
        // out.word is not set on this path, so it cannot equal a word of the name, and the gear
        // loop below holds nothing back.
        out.kind = fallback_kind(card.colour, card.doll);
    }
    // Gear and motifs from every word of the name.
    for (const std::vector<std::string>* ws : {&words.head, &words.tail}) {
        for (const std::string& w : *ws) {
            // The word that became the body is not also carried: a monster named "Lantern" is a
            // lantern and gets none in its hand. In "Lantern Keeper" the word is the keeper, so
            // the lantern is added as gear.
            if (const GearWord* g = find_row(gear_words(), w); g != nullptr && !same_word(w, out.word)) {
                add_once(out.gear, g->gear);
            }
            // Not limited like the gear above: the body's own word may give a motif too, so
            // "Ember" is both an elemental and a source of fire.
            if (const MotifWord* m = find_row(motif_words(), w); m != nullptr) {
                add_once(out.motifs, m->motif);
            }
            // Overwrites what an earlier word set. Since the head is read before the tail, a pose
            // word in the tail has the last say.
            if (const PoseWord* p = find_row(pose_words(), w); p != nullptr) {
                out.pose = p->pose;
            }
            // Stays true once any word has said so. Parts of compounds are in the list as well, so
            // "Twin-Axe" sets it even though that compound is skipped in the search for a body.
            out.twin = out.twin || same_word(w, "Twin");
        }
    }
    return out;
}

// Indexed by the family's value, so the order must be that of SpellFamily; the assertion catches a
// missing name but not a misplaced one.
std::string_view family_name(SpellFamily family) {
    static constexpr std::array names{"damage",  "blast",   "heal",    "draw",   "buff",      "debuff",
                                      "summon",  "destroy", "bounce",  "exile",  "control",   "transform",
                                      "silence", "move",    "stealth", "growth", "extra turn"};
    static_assert(names.size() == static_cast<std::size_t>(SpellFamily::extra_turn) + 1);
    return names[static_cast<std::size_t>(family)];
}

// The same scheme for the picture at the centre of a spell, with extra_turn's counterpart here
// being beam, the last enumerator the assertion counts up to.
std::string_view agent_name(SpellAgent agent) {
    static constexpr std::array names{"bolt",      "meteor", "breath", "arrow",    "hammer",   "flames", "eruption",
                                      "fog",       "wave",   "tome",   "hand",     "shield",   "sword",  "skull",
                                      "scythe",    "chains", "mask",   "seal",     "portal",   "sprout", "crystal",
                                      "hourglass", "heart",  "sun",    "scissors", "colossus", "wisp",   "golem",
                                      "mirror",    "moon",   "pact",   "cards",    "beam"};
    static_assert(names.size() == static_cast<std::size_t>(SpellAgent::beam) + 1);
    return names[static_cast<std::size_t>(agent)];
}

// Finds the family whose cue stands earliest in the rules text. In "Deal 3 damage to each enemy.
// Draw 1 card." the cue "damage to each" starts at 7 and "draw" at 29, so the spell is a blast.
// Text without a cue, or no text, counts as a buff.
SpellFamily spell_family(std::string_view text) {
    // The effect the text names first is the spell's own; later clauses are its riders.
    struct Cue {
        // Must be written in lower case, because the text is lowered before the search and the cue
        // is not.
        std::string_view phrase;
        SpellFamily family;
    };
    // Order matters where one cue begins with another: both "damage to each" and "damage" match at
    // the same place, and the upper row is kept. Cues are found inside words as well. "remove all
    // skills" contains "move", but that starts two characters later, so silence still wins.
    static const std::vector<Cue> cues{
        {"destroy", SpellFamily::destroy},
        {"damage to each", SpellFamily::blast},
        {"damage to every", SpellFamily::blast},
        {"damage", SpellFamily::damage},
        {"heal", SpellFamily::heal},
        {"draw", SpellFamily::draw},
        {"summon", SpellFamily::summon},
        {"fill your empty cells", SpellFamily::summon},
        {"return", SpellFamily::bounce},
        {"exile", SpellFamily::exile},
        {"take control", SpellFamily::control},
        {"turn a monster into", SpellFamily::transform},
        {"remove all skills", SpellFamily::silence},
        {"move", SpellFamily::move},
        {"camouflage", SpellFamily::stealth},
        {"maximum mana", SpellFamily::growth},
        {"gain 1 soul", SpellFamily::growth},
        {"extra turn", SpellFamily::extra_turn},
        {"attack this turn", SpellFamily::debuff},
        {"+", SpellFamily::buff},
        {"gains", SpellFamily::buff},
    };
    const std::string l = lower(text);
    std::size_t first = std::string::npos;
    SpellFamily family = SpellFamily::buff;
    for (const Cue& cue : cues) {
        // Gives the first occurrence, so a cue repeated later in the text has no effect.
        const std::size_t at = l.find(cue.phrase);
        // An earlier place wins; at the same place the longer phrase, listed first, stays.
        if (at != std::string::npos && (first == std::string::npos || at < first)) {
            first = at;
            family = cue.family;
        }
    }
    return family;
}

bool SpellSubject::has(Motif m) const {
    return std::find(motifs.begin(), motifs.end(), m) != motifs.end();
}

// Reads two sources: the first skill's text decides the family, and the name decides the motifs
// and may replace the picture. Later skills are not looked at.
SpellSubject spell_subject(const CardInfo& card, const GameData& data) {
    SpellSubject out;
    std::string text;
    // A card may have no skills, or an index that does not fit the skill list. In those cases text
    // stays empty and the spell becomes a buff with a sword. The sign is tested before the cast,
    // since a negative index would turn into a huge unsigned number.
    if (!card.skills.empty() && card.skills.front() >= 0 &&
        static_cast<std::size_t>(card.skills.front()) < data.skills.size()) {
        text = data.skills[static_cast<std::size_t>(card.skills.front())].text_en;
    }
    out.family = spell_family(text);
    // The family's own picture, unless a word of the name names a better one.
    switch (out.family) {
        case SpellFamily::damage:
            out.agent = SpellAgent::bolt;
            break;
        case SpellFamily::blast:
            out.agent = SpellAgent::flames;
            break;
        case SpellFamily::heal:
            out.agent = SpellAgent::heart;
            break;
        case SpellFamily::draw:
            out.agent = SpellAgent::tome;
            break;
        case SpellFamily::buff:
            out.agent = SpellAgent::sword;
            break;
        case SpellFamily::debuff:
            out.agent = SpellAgent::chains;
            break;
        case SpellFamily::summon:
            out.agent = SpellAgent::portal;
            break;
        case SpellFamily::destroy:
            out.agent = SpellAgent::skull;
            break;
        case SpellFamily::bounce:
            out.agent = SpellAgent::wave;
            break;
        case SpellFamily::exile:
            out.agent = SpellAgent::portal;
            break;
        case SpellFamily::control:
            out.agent = SpellAgent::heart;
            break;
        case SpellFamily::transform:
            out.agent = SpellAgent::mask;
            break;
        case SpellFamily::silence:
            out.agent = SpellAgent::seal;
            break;
        case SpellFamily::move:
            out.agent = SpellAgent::hand;
            break;
        case SpellFamily::stealth:
            out.agent = SpellAgent::fog;
            break;
        case SpellFamily::growth:
            out.agent = SpellAgent::crystal;
            break;
        case SpellFamily::extra_turn:
            out.agent = SpellAgent::hourglass;
            break;
    }
    // The member must be called word, because find_row compares that field.
    struct AgentWord {
        std::string_view word;
        SpellAgent agent;
    };
    // Words that picture a spell better than its family does. A name without any of them keeps the
    // picture from the switch above.
    static const std::vector<AgentWord> agents{
        {"Bolt", SpellAgent::bolt},        {"Meteor", SpellAgent::meteor},     {"Breath", SpellAgent::breath},
        {"Shot", SpellAgent::arrow},       {"Smite", SpellAgent::beam},        {"Crusher", SpellAgent::hammer},
        {"Wildfire", SpellAgent::flames},  {"Eruption", SpellAgent::eruption}, {"Fog", SpellAgent::fog},
        {"Veil", SpellAgent::fog},         {"Tide", SpellAgent::wave},         {"Undertow", SpellAgent::wave},
        {"Tome", SpellAgent::tome},        {"Tidings", SpellAgent::cards},     {"Shove", SpellAgent::hand},
        {"Aegis", SpellAgent::shield},     {"Arms", SpellAgent::sword},        {"Frenzy", SpellAgent::sword},
        {"Death", SpellAgent::skull},      {"Dusk", SpellAgent::moon},         {"Harvest", SpellAgent::scythe},
        {"Pact", SpellAgent::pact},        {"Seduction", SpellAgent::heart},   {"Curse", SpellAgent::mask},
        {"Nullify", SpellAgent::seal},     {"Growth", SpellAgent::sprout},     {"Verdant", SpellAgent::crystal},
        {"Spring", SpellAgent::hourglass}, {"Light", SpellAgent::sun},         {"Prayer", SpellAgent::sun},
        {"Blessing", SpellAgent::sun},     {"Strings", SpellAgent::scissors},  {"Colossus", SpellAgent::colossus},
        {"Wisp", SpellAgent::wisp},        {"Golem", SpellAgent::golem},       {"Duplicate", SpellAgent::mirror},
        {"Hunt", SpellAgent::arrow},       {"Fallen", SpellAgent::portal},     {"Arrival", SpellAgent::portal},
        {"Banishing", SpellAgent::portal},
    };
    const NameWords words = split_name(card.name_en);
    for (const std::vector<std::string>* ws : {&words.head, &words.tail}) {
        for (const std::string& w : *ws) {
            // The first word that names a picture names the spell's ("Verdant Growth" is mana).
            if (const AgentWord* a = find_row(agents, w); a != nullptr && out.word.empty()) {
                out.agent = a->agent;
                out.word = w;
            }
            // Motifs are gathered from the whole name, including words that came too late to
            // choose the picture: "Tide of Light" shows a wave, with both water and holy as
            // motifs.
            if (const MotifWord* m = find_row(motif_words(), w); m != nullptr) {
                add_once(out.motifs, m->motif);
            }
        }
    }
    return out;
}

}  // namespace assetgen::art
