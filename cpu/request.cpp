/*
 * Turns a JSON request into a typed Request, and boards to JSON and back. Small readers check one
 * value each and report success as a bool; the larger ones chain them and give up at the first bad
 * value with a reason in why. A result is all or nothing: a caller gets a complete object or
 * nullopt. Length checks come before the indexing they protect, so their order matters.
 */
#include "cpu/request.hpp"

#include <limits>

namespace cpu {

namespace {

using nlohmann::json;

// Returns false so that a bool reader can report and fail in one statement. The functions that
// return an optional use it with a comma and nullopt instead. why may be null.
bool refuse(std::string* why, const std::string& text) {
    if (why) *why = text;
    return false;
}

// Takes integers, floats with a whole value and booleans: 3.0 reads as 3, 3.5 is refused. Integers
// are range-checked before narrowing, so 2147483648 fails instead of wrapping. On failure out
// keeps its old value.
bool read_int(const json& v, int& out) {
    if (v.is_number_integer()) {
        const auto n = v.get<std::int64_t>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
        out = int(n);
        return true;
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // Written as a negated "in range" so that NaN, which fails every comparison, is refused.
        // The range tests stand before the cast because converting a double too large for the
        // integer type is undefined.
        if (!(d >= double(std::numeric_limits<int>::min()) && d <= double(std::numeric_limits<int>::max()) &&
              d == double(std::int64_t(d))))
            return false;
        out = int(d);
        return true;
    }
    if (v.is_boolean()) {
        out = v.get<bool>() ? 1 : 0;
        return true;
    }
    return false;
}

// Numbers count as flags too: 0 is false, any other whole value is true.
bool read_bool(const json& v, bool& out) {
    if (v.is_boolean()) {
        out = v.get<bool>();
        return true;
    }
    int n = 0;
    if (!read_int(v, n)) return false;
    out = n != 0;
    return true;
}

// The first half may already be written when the second fails, so out must not be used after a
// false.
bool read_pair(const json& v, std::array<int, 2>& out) {
    return v.is_array() && v.size() == 2 && read_int(v[0], out[0]) && read_int(v[1], out[1]);
}

bool read_bool_pair(const json& v, std::array<bool, 2>& out) {
    return v.is_array() && v.size() == 2 && read_bool(v[0], out[0]) && read_bool(v[1], out[1]);
}

bool read_ints(const json& v, std::vector<int>& out) {
    if (!v.is_array()) return false;
    out.clear();
    out.reserve(v.size());
    for (const auto& e : v) {
        int n = 0;
        if (!read_int(e, n)) return false;
        out.push_back(n);
    }
    return true;
}

// The limits keep seat and place usable as board indexes; place 3 is the seat's player.
bool read_target(const json& v, Target& out) {
    return v.is_array() && v.size() == 2 && read_int(v[0], out.seat) && read_int(v[1], out.place) &&
           (out.seat == 0 || out.seat == 1) && out.place >= 0 && out.place <= 3;
}

bool read_targets(const json& v, std::vector<Target>& out, std::string* why, const std::string& what) {
    if (!v.is_array()) return refuse(why, what + " is not a list");
    out.clear();
    for (const auto& e : v) {
        Target t;
        if (!read_target(e, t)) return refuse(why, what + " holds a bad target " + e.dump());
        out.push_back(t);
    }
    return true;
}

// The amethyst's one "target" is [0, 0] as the battle sends it; every other list is a list of places.
bool read_hand_entry(const json& v, HandEntry& out, std::string* why) {
    if (!v.is_array() || v.size() < 4) return refuse(why, "a playable card is not a list of four or five");
    // The string test must pass before get_ref below, which throws on a value of another type.
    if (!read_int(v[0], out.id) || !v[1].is_string() || !read_int(v[2], out.cost) || !read_int(v[3], out.card))
        return refuse(why, "a playable card has bad values " + v.dump());
    const auto& type = v[1].get_ref<const std::string&>();
    if (type == "monster") {
        out.monster = true;
        return true;
    }
    if (type != "spell") return refuse(why, "a playable card of kind " + type);
    out.monster = false;
    // A missing or null fifth value means a spell that takes no target. An empty list is
    // different: the spell needs a target and has none to choose from.
    if (v.size() < 5 || v[4].is_null()) {
        out.targeted = false;
        return true;
    }
    out.targeted = true;
    return read_targets(v[4], out.targets, why, "a spell's target list");
}

}  // namespace

std::optional<Place> read_place(const json& r, std::string* why) {
    if (!r.is_array() || (r.size() != 16 && r.size() != 17))
        return refuse(why, "a place record is not a list of 16 (or 17)"), std::nullopt;
    Place p;
    std::vector<int> skills;
    // Read in record order, stopping at the first bad value. The length test above guarantees
    // indexes 0 to 15; the 17th value is read only if present, otherwise attack_allowed keeps its
    // default.
    const bool ok = read_int(r[0], p.attack) && read_int(r[1], p.health) && read_int(r[2], p.damage) &&
                    read_ints(r[3], skills) && read_int(r[4], p.action_count) && read_int(r[5], p.acted) &&
                    read_int(r[6], p.turn_count) && read_bool(r[7], p.doll) && read_int(r[8], p.piece) &&
                    read_int(r[9], p.card) && read_bool(r[10], p.empty) && read_bool(r[11], p.dying) &&
                    read_pair(r[12], p.turn_buff) && read_pair(r[13], p.last_buff) &&
                    read_int(r[14], p.attack_default) && read_int(r[15], p.health_default) &&
                    (r.size() == 16 || read_bool(r[16], p.attack_allowed));
    if (!ok) return refuse(why, "a place record has bad values " + r.dump()), std::nullopt;
    for (int s : skills) {
        // Checked against the 16-bit range before the push: 32767 passes, 32768 and negative ids
        // are refused.
        if (s < 0 || s > std::numeric_limits<std::int16_t>::max())
            return refuse(why, "a place record holds skill " + std::to_string(s)), std::nullopt;
        p.skill.push(s);
    }
    return p;
}

json place_to_json(const Place& p) {
    json skills = json::array();
    for (int s : p.skill) skills.push_back(s);
    json out = json::array({p.attack, p.health, p.damage, skills, p.action_count, p.acted, p.turn_count, p.doll,
                            p.piece, p.card, p.empty, p.dying, json::array({p.turn_buff[0], p.turn_buff[1]}),
                            json::array({p.last_buff[0], p.last_buff[1]}), p.attack_default, p.health_default});
    // The 17th value is written only when attacking is forbidden, so an ordinary place stays a
    // record of 16.
    if (!p.attack_allowed) out.push_back(false);
    return out;
}

// The layout is [seat 0's places, seat 1's places, draw, bonus], with the player as the fourth
// place of a side.
std::optional<Board> read_field(const json& field, std::string* why) {
    if (!field.is_array() || field.size() != 4) return refuse(why, "field data is not a list of 4"), std::nullopt;
    Board b;
    for (int s = 0; s < 2; ++s) {
        const auto& side = field[std::size_t(s)];
        if (!side.is_array() || side.size() != 4)
            return refuse(why, "field data of seat " + std::to_string(s) + " is not 4 places"), std::nullopt;
        for (int p = 0; p < 4; ++p) {
            auto place = read_place(side[std::size_t(p)], why);
            // read_place has already filled in why, so the reason is passed on untouched.
            if (!place) return std::nullopt;
            b.at(s, p) = *place;
        }
    }
    if (!read_pair(field[2], b.draw) || !read_pair(field[3], b.bonus))
        return refuse(why, "field data's counters are not pairs"), std::nullopt;
    return b;
}

// Writes the same four-part layout that read_field takes.
json field_to_json(const Board& b) {
    json out = json::array();
    for (int s = 0; s < 2; ++s) {
        json side = json::array();
        for (int p = 0; p < 4; ++p) side.push_back(place_to_json(b.at(s, p)));
        out.push_back(std::move(side));
    }
    out.push_back(json::array({b.draw[0], b.draw[1]}));
    out.push_back(json::array({b.bonus[0], b.bonus[1]}));
    return out;
}

std::optional<Request> read_request(const json& m, std::string* why) {
    if (!m.is_array() || m.empty()) return refuse(why, "a request is not a list"), std::nullopt;
    int kind = 0;
    if (!read_int(m[0], kind) || (kind != 1 && kind != 2))
        return refuse(why, "a request of kind " + m[0].dump()), std::nullopt;
    const std::size_t values = kind == 1 ? 8 : 9;
    // Must come before the values are indexed. Further values, such as the sender's tag, are
    // allowed and not looked at; the Host reads the tag itself.
    if (m.size() < values)
        return refuse(why,
                      "a request of kind " + std::to_string(kind) + " with " + std::to_string(m.size()) + " values"),
               std::nullopt;
    Request r;
    r.kind = RequestKind(kind);
    auto field = read_field(m[1], why);
    if (!field) return std::nullopt;
    r.field = *field;

    const auto& other = m[2];
    if (!other.is_array() || other.size() < 10) return refuse(why, "other data is not a list of 11"), std::nullopt;
    // Item 6 is neither read nor checked.
    const bool other_ok = read_pair(other[0], r.mana) && read_pair(other[1], r.soul) &&
                          read_pair(other[2], r.gem_level) && read_pair(other[3], r.deck_length) &&
                          read_pair(other[4], r.gem_cost) && read_int(other[5], r.now_turn) &&
                          read_pair(other[7], r.sapphire_monster) && read_bool_pair(other[8], r.gem_available) &&
                          read_pair(other[9], r.static_mana);
    if (!other_ok) return refuse(why, "other data has bad values " + other.dump()), std::nullopt;
    // The Host uses -1 for "no turn counted yet", and the model takes the counter modulo 2 as the
    // seat on turn; a negative value would upset both.
    if (r.now_turn < 0) return refuse(why, "a negative turn counter"), std::nullopt;

    if (!read_bool(m[3], r.awake_enable)) return refuse(why, "the awakening flag is not a flag"), std::nullopt;
    if (!read_targets(m[4], r.gem_enable, why, "the jewel's target list")) return std::nullopt;
    if (!m[5].is_array()) return refuse(why, "the playable cards are not a list"), std::nullopt;
    for (const auto& e : m[5]) {
        HandEntry h;
        if (!read_hand_entry(e, h, why)) return std::nullopt;
        r.hand_enable.push_back(std::move(h));
    }
    const auto& hands = m[6];
    // One list per seat, in seat order. The model also uses the length of the other seat's list,
    // for ability 210.
    if (!hands.is_array() || hands.size() != 2 || !read_ints(hands[0], r.hand[0]) || !read_ints(hands[1], r.hand[1]))
        return refuse(why, "the hand array is not two lists of card numbers"), std::nullopt;
    if (!m[7].is_array()) return refuse(why, "the monster costs are not a list"), std::nullopt;
    for (const auto& e : m[7]) {
        MonsterCost c;
        if (!e.is_array() || e.size() != 3 || !read_int(e[0], c.card) || !read_int(e[1], c.cost) ||
            !read_int(e[2], c.soul))
            return refuse(why, "a monster cost is not three integers " + e.dump()), std::nullopt;
        r.monster_cost.push_back(c);
    }
    // Only a target request has this value. In an action request the ninth value is the tag, which
    // must not be read as an effect.
    if (kind == 2 && !read_pair(m[8], r.now_effect))
        return refuse(why, "the pending effect is not [ability, place]"), std::nullopt;
    return r;
}

}  // namespace cpu
