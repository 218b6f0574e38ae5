#include "engine/digest.hpp"

#include "engine/Ability.hpp"

#include "app/S_d.hpp"
#include "app/sfmt.hpp"
#include "kit/Card.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <concepts>
#include <string>
#include <string_view>

namespace engine {

using battle::B_d;

namespace {

// The rule text's two writers, given the same items by the same code: the dump's formats them (integers in
// decimal, truth values as 1 and 0, characters as themselves, the bytes a default std::ostream writes for them)
// without a stream; the digest's only hashes them, a value at a time and unformatted, so it covers the same
// state at a fraction of formatting it.
class TextOut {
public:
    explicit TextOut(std::string& text) : text_(text) {}

    TextOut& operator<<(char c) {
        text_.push_back(c);
        return *this;
    }
    template <std::size_t N>
    TextOut& operator<<(const char (&s)[N]) {
        text_.append(s, N - 1);
        return *this;
    }
    TextOut& operator<<(bool b) { return *this << (b ? '1' : '0'); }
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char> && sizeof(T) > 1) TextOut& operator<<(T v) {
        std::array<char, 24> digits{};
        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), v).ptr;
        text_.append(digits.data(), std::size_t(end - digits.data()));
        return *this;
    }

private:
    std::string& text_;
};

class HashOut {
public:
    std::uint64_t hash() const { return hash_; }

    HashOut& operator<<(char c) {
        mix(k_char | static_cast<unsigned char>(c));
        return *this;
    }
    // A label eight of its bytes at a time, in a fixed order whatever the machine's byte order.
    template <std::size_t N>
    HashOut& operator<<(const char (&s)[N]) {
        for (std::size_t i = 0; i + 1 < N; i += 8) {
            std::uint64_t word = k_label;
            for (std::size_t j = 0; j < 8 && i + j + 1 < N; ++j)
                word ^= std::uint64_t(static_cast<unsigned char>(s[i + j])) << (8 * j);
            mix(word);
        }
        return *this;
    }
    HashOut& operator<<(bool b) { return *this << (b ? '1' : '0'); }
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char> && sizeof(T) > 1) HashOut& operator<<(T v) {
        mix(static_cast<std::uint64_t>(v));
        return *this;
    }

private:
    static constexpr std::uint64_t k_char = 1ull << 62, k_label = 1ull << 61;
    // One to one in the running hash for each item, and in the item for each running hash: two sequences of
    // items that differ in one item never hash alike. The shift carries high bits down.
    void mix(std::uint64_t v) {
        const std::uint64_t h = (hash_ ^ v) * 0x9E3779B97F4A7C15ull;
        hash_ = h ^ (h >> 29);
    }
    std::uint64_t hash_ = 1469598103934665603ull;
};

template <class Out, class T>
void list(Out& o, const std::vector<T>& v) {
    o << '[';
    for (const auto& x : v) o << x << ',';
    o << ']';
}

template <class Out>
void arg_list(Out& o, const battle::ArgsPtr& args) {
    if (!args) {
        o << "null";
        return;
    }
    o << '[';
    for (const auto& a : *args) {
        if (a)
            o << *a;
        else
            o << 'n';
        o << ',';
    }
    o << ']';
}

template <class Out>
void work_record(Out& o, const WorkRecord& r) {
    o << '{' << r.ability << ' ' << r.seat << ' ' << r.check << ' ';
    arg_list(o, r.args);
    o << ' ' << r.step << ' ' << r.source_piece.value_or(0) << ' ' << r.source_skill.value_or(0) << ' '
      << r.target_piece.value_or(0) << ' ' << r.hand_card.value_or(0) << '}';
}

template <class Out>
void piece(Out& o, const battle::Field_sprite& p) {
    o << " player " << p.player << " atk " << p.attack << '/' << p.attack_default << " hp " << p.health << '/'
      << p.health_default << " dmg " << p.damage << " id " << p.total_field_number << " skill ";
    list(o, p.skill);
    o << " own ";
    list(o, p.default_skill);
    o << " granted ";
    for (const auto& g : p.enchant_skill) list(o, g);
    o << " status ";
    for (const auto& s : p.enchant_status) o << '(' << s.attack << ',' << s.health << ',' << s.turns << ')';
    if (auto m = dynamic_cast<const battle::Monster_sprite*>(&p))
        o << " card " << m->card_number << " cell " << m->position_number << " dead " << m->dead << " doll " << m->doll
          << " spawn " << m->spawn << " acted " << m->action_count << " turns " << m->turn_count;
}

// The generator's words change only when it regenerates its block, once in 624 draws, while a digest is taken
// before every record: the last block's hash is kept and the words compared, which costs a fraction of hashing
// them one by one.
std::uint64_t generator_hash(const app::Sfmt& g) {
    struct Kept {
        app::Sfmt::State words{};
        std::uint64_t hash = 0;
        bool valid = false;
    };
    static thread_local Kept kept;
    app::Sfmt::State words;
    for (int i = 0; i < app::Sfmt::k_words; ++i) words[std::size_t(i)] = g.word(i);
    if (kept.valid && words == kept.words) return kept.hash;
    std::uint64_t h = 1469598103934665603ull;
    for (const std::int32_t w : words) {
        h ^= std::uint32_t(w);
        h *= 1099511628211ull;
    }
    kept = {words, h, true};
    return h;
}

template <class Out>
void write_rules(Out& o, const Ability* ability) {
    // The cursor, not the log's length: records waiting beyond it are not yet part of the state, and a
    // replay holds them all from the start.
    o << "turn " << B_d::now_turn() << " phase " << B_d::now_phase() << " end " << B_d::end() << " no_draw "
      << B_d::no_draw() << " damage_time " << B_d::damage_time() << " cards " << B_d::total_card_number() << " pieces "
      << B_d::total_field_number() << '\n';
    for (int s = 0; s < 2; ++s) {
        o << "seat " << s << " mana " << B_d::mana_now(s) << '/' << B_d::mana_max(s) << '+' << B_d::static_mana(s)
          << '+' << B_d::extra_mana(s) << " soul " << B_d::soul_now(s) << " gem " << B_d::gem(s) << ':'
          << B_d::gem_level(s) << " cost " << B_d::gem_cost(s) << " uses " << B_d::gem_used_time(s) << '/'
          << B_d::gem_use_max(s) << ' ' << B_d::gem_available(s) << " limit " << B_d::hand_limit(s) << " extra_turns "
          << B_d::add_turn(s) << '\n';
        o << " deck ";
        list(o, B_d::deck()[std::size_t(s)]);
        o << "\n hand";
        // Kept between digests: one is taken before every record.
        static thread_local std::vector<battle::CardPtr> hand;
        hand.clear();
        for (const auto& c : B_d::hand_A[std::size_t(s)])
            if (c) hand.push_back(c);
        std::sort(hand.begin(), hand.end(), [](const battle::CardPtr& a, const battle::CardPtr& b) {
            return a->total_card_number < b->total_card_number;
        });
        for (const auto& c : hand) {
            o << " (" << c->total_card_number << ':' << c->card_number << " cost " << c->cost << ' ';
            list(o, c->cost_change_default);
            o << ')';
        }
        hand.clear();
        o << "\n queued";
        for (const auto& e : B_d::add_card_A()[std::size_t(s)]) {
            o << " " << e.card_number;
            if (e.skills) list(o, *e.skills);
        }
        o << '\n';
        for (int place = 0; place < 4; ++place) {
            o << " place " << place << ':';
            if (auto p = B_d::piece_at(s, place))
                piece(o, *p);
            else
                o << " empty";
            o << '\n';
        }
    }
    o << "stock";
    for (const auto& r : B_d::stock()) work_record(o, r);
    o << "\ndestroyed";
    for (const auto& d : B_d::destroyed_monster())
        o << " (" << d.card_number << ',' << d.age << ',' << d.seat << ',' << d.doll << ')';
    o << " attack ";
    list(o, B_d::now_attack());
    o << '\n';
    if (const auto& g = app::S_d::random()) {
        o << "generator " << g->index() << ' ' << generator_hash(*g) << '\n';
    } else {
        o << "generator none\n";
    }
    if (ability) {
        o << "engine summon " << ability->summon_array.size() << " bounce " << ability->bounce_array.size()
          << " damage " << ability->damage_array.size() << " death " << ability->death_array.size() << " vanish "
          << ability->vanish_array.size() << " buffers " << ability->stock_1st.size() << '/'
          << ability->stock_2nd.size() << '\n';
    }
}

}  // namespace

std::string rule_dump(const Ability* ability) {
    std::string text;
    TextOut o(text);
    write_rules(o, ability);
    return text;
}

std::uint64_t rule_digest(const Ability* ability) {
    HashOut o;
    write_rules(o, ability);
    return o.hash();
}

}  // namespace engine
