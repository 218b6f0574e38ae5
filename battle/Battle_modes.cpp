// The seats, seeds, decks, names and lives that the tutorial and the puzzle set themselves,
// over the CPU set-up of opponent 1 at level 1 that the hub has run.
#include "battle/Battle.hpp"

#include "app/S_d.hpp"
#include "platform/random_source.hpp"

#include <string>

namespace battle {

using app::S_d;

namespace {

std::string saved_text(std::string_view key) {
    auto v = S_d::load_data(key);
    if (v && v->is_string()) return v->get<std::string>();
    return {};
}

int saved_int(std::string_view key, int fallback) {
    auto v = S_d::load_data(key);
    if (v && v->is_number_integer()) return v->get<int>();
    return fallback;
}

int platform_seed() {
    return int(B_d::general_random().next_double() * 10000);
}

std::string cpu_name() {
    return S_d::english() ? "Luke" : "ルーク";
}

bool is_card(int n) {
    return n >= 0 && std::size_t(n) < S_d::card_data().size();
}

void refuse(const std::string& what) {
    S_d::add_trace("Battle: puzzle record refused: " + what);
}

std::optional<int> int_of(const nlohmann::json& v) {
    if (v.is_number_integer())
        return v.get<std::int64_t>() >= INT32_MIN && v.get<std::int64_t>() <= INT32_MAX
                   ? std::optional<int>(int(v.get<std::int64_t>()))
                   : std::nullopt;
    return std::nullopt;
}

std::optional<IntList> ints_of(const nlohmann::json& v) {
    if (!v.is_array()) return std::nullopt;
    IntList out;
    for (const auto& e : v) {
        auto n = int_of(e);
        if (!n) return std::nullopt;
        out.push_back(*n);
    }
    return out;
}

}  // namespace

PuzzleRecord read_puzzle_record(const nlohmann::json& value) {
    PuzzleRecord p;
    if (!value.is_array() || value.size() < 7) {
        refuse("not a list of seven entries");
        return p;
    }
    if (auto hand = ints_of(value[0]); hand && std::all_of(hand->begin(), hand->end(), is_card))
        p.hand = *hand;
    else
        refuse("hand");
    if (auto board = ints_of(value[1]);
        board && board->size() == 6 &&
        std::all_of(board->begin(), board->end(), [](int n) { return n == -1 || is_card(n); }))
        std::copy(board->begin(), board->end(), p.board.begin());
    else
        refuse("board");
    if (auto life = int_of(value[2]); life && *life > 0 && *life <= 999)
        p.enemy_life = *life;
    else
        refuse("opponent's life");
    if (auto mana = int_of(value[3]); mana && *mana >= 0 && *mana <= B_d::k_mana_slots)
        p.mana_max = *mana;
    else
        refuse("mana");
    if (auto soul = int_of(value[4]); soul && *soul >= 0 && *soul <= B_d::k_soul_marks)
        p.soul = *soul;
    else
        refuse("soul");
    if (auto gem = int_of(value[5]);
        gem && *gem >= 0 && std::size_t(*gem) < std::max<std::size_t>(S_d::gem_data().size(), 5))
        p.gem = *gem;
    else
        refuse("jewel");
    if (auto skills = ints_of(value[6]))
        p.skills = *skills;
    else
        refuse("skills");
    return p;
}

// The tutorial and the puzzle: a scripted CPU battle in which the local player sits at seat 0
// and takes no draw on the first turn.
void Battle::set_up_scripted_cpu() {
    S_d::set_connect_type("cpu");
    S_d::set_ai(true);
    S_d::set_debug(false);
    S_d::set_ai_debug(false);
    B_d::set_no_draw(true);
    B_d::set_player(0);
    B_d::set_seed(platform_seed());
}

void Battle::set_up_tutorial() {
    set_up_scripted_cpu();
    // One copy each of cards 0 to 2, two of 3 to 6, three of 7 to 10; the deck build then puts
    // the fixed tutorial decks in their place.
    IntList counts(std::max<std::size_t>(S_d::card_data().size(), 11), 0);
    const int copies[11] = {1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};
    for (std::size_t n = 0; n < 11; ++n) counts[n] = copies[n];
    B_d::set_moto_deck({counts, counts});
    B_d::set_name({saved_text("player_name"), cpu_name()});
    B_d::set_character({0, 1});
    B_d::set_gem({2, 2});
    B_d::set_player_life({15, 15});
}

void Battle::set_up_puzzle() {
    set_up_scripted_cpu();
    auto saved = S_d::load_data("tumemasu");
    puzzle_ = read_puzzle_record(saved ? *saved : nlohmann::json());

    IntList own = puzzle_.hand;
    own.insert(own.end(), 12, 1);
    B_d::set_deck({own, IntList(8, 0)});
    B_d::set_name({saved_text("player_name"), cpu_name()});
    B_d::set_character({saved_int("chara", 0), 1});
    B_d::set_gem({puzzle_.gem, 2});
    B_d::set_player_life({30, puzzle_.enemy_life});
    B_d::set_mana_max(0, puzzle_.mana_max);
    B_d::set_soul_now({puzzle_.soul, 0});
}

}  // namespace battle
