/*
 * Turns a finished battle into saved changes and result text. settle_online covers the rating, the
 * room allowance, the win and battle bonuses and the stored replay; settle_rewards covers the
 * puzzle, tutorial, daily, milestone and CPU ladder rewards. Both append to one Settlement, which
 * result_text or shown_text then turns into the panel's text. Neither clears it or remembers
 * having run, so each may run at most once per battle, while B_d and S_d still describe that
 * battle.
 */
#include "battle/results.hpp"

#include "app/S_d.hpp"
#include "battle/B_d.hpp"
#include "battle/Field_sprite.hpp"
#include "platform/random_source.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace battle::results {

using app::S_d;
using nlohmann::json;

namespace {

constexpr int k_alphabet = 50;
constexpr std::size_t k_replay_list_size = 10;
constexpr int k_player_win_bonus = 10;
constexpr int k_battle_bonus = 10;
constexpr int k_puzzle_gold = 100;
constexpr int k_tutorial_gold = 300;
constexpr int k_daily_gold = 30;
constexpr int k_milestone_gold = 100;
// Room opponents already met today beyond which a room battle earns no bonus.
constexpr std::size_t k_room_allowance = 3;
constexpr int k_last_cpu = 11;

// archive: the last milestone per kind at 0, 1, 2; the tutorial at 3; the current puzzle at 10.
constexpr std::size_t k_archive_tutorial = 3;
constexpr std::size_t k_archive_puzzle = 10;
constexpr std::size_t k_archive_size = 35;
// Must stay ascending: settle_rewards takes the entry before a milestone as the value the archive
// must already hold, so inserting 20 would make the 30th win demand 20 instead of 10.
constexpr std::array<int, 5> k_milestones{1, 10, 30, 50, 100};

int alphabet_position(char c) {
    const auto& alphabet = S_d::random_str();
    const auto at = alphabet.find(c);
    return at == std::string::npos ? 0 : int(at);
}

bool english() {
    return S_d::english();
}

void trace(const std::string& line) {
    S_d::add_trace("results: " + line);
}

// A saved list, or the fallback when the save lacks it or holds something else (traced: the
// settlement then starts from the fallback rather than failing).
json saved_list(std::string_view key, json fallback) {
    auto v = S_d::load_data(key);
    if (v && v->is_array()) return *v;
    if (v) trace("the saved " + std::string(key) + " is not a list; it starts again");
    return fallback;
}

json zeros(std::size_t n) {
    return json(std::vector<int>(n, 0));
}

// An index past the end or an entry that is not an integer reads as 0, so a short saved list
// behaves as if nothing was reached yet.
int int_at(const json& list, std::size_t i) {
    return i < list.size() && list[i].is_number_integer() ? list[i].get<int>() : 0;
}

void set_at(json& list, std::size_t i, int v) {
    while (list.size() <= i) list.push_back(0);
    list[i] = v;
}

int saved_int(std::string_view key, int fallback) {
    auto v = S_d::load_data(key);
    return v && v->is_number_integer() ? v->get<int>() : fallback;
}

// The name of a CPU opponent (column 0 Japanese, 2 English).
std::string cpu_name(int cpu, bool english_name) {
    const auto& rows = S_d::cpu_data();
    if (cpu < 0 || std::size_t(cpu) >= rows.size()) return {};
    return rows[std::size_t(cpu)].s(english_name ? 2 : 0);
}

std::string ordinal(int n) {
    return n == 1 ? "1st" : std::to_string(n) + "th";
}

std::string milestone_line(std::string_view kind, int count) {
    if (english()) {
        const char* name = kind == "rate" ? "Ranked match" : kind == "free" ? "Free match" : "Room match";
        return std::string("* ") + name + " " + ordinal(count) + " win bonus 100G";
    }
    const char* name = kind == "rate" ? "ランク戦" : kind == "free" ? "フリー戦" : "フレンド戦";
    return std::string("・") + name + (count == 1 ? std::string("初勝利") : std::to_string(count) + "勝") +
           "ボーナス　100G";
}

std::size_t archive_slot(std::string_view kind) {
    return kind == "rate" ? 0 : kind == "free" ? 1 : 2;
}

// Rewards are paid through here so that out.gold stays equal to the sum of the amounts passed to
// change_money.
void pay(Settlement& out, int gold) {
    if (gold == 0) return;
    S_d::change_money(gold);
    out.gold += gold;
}

}  // namespace

std::string kind_letter(std::string_view connect_type) {
    if (connect_type == "rate") return "r";
    if (connect_type == "free") return "f";
    if (connect_type == "friend") return "k";
    return {};
}

// Characters at the same place in both IDs are added before weighting, so swapping the players
// gives the same total. Seed 1234 with two empty IDs gives 123400, whose digits at 6250000,
// 125000, 2500 and 50 are 0, 0, 49 and 18.
std::string replay_id(std::string_view connect_type, std::string_view id0, std::string_view id1, int seed) {
    // Below 13,500,000 for IDs of the alphabet and a seed under 10000; 64 bits take a stray seed too.
    std::int64_t total = 100 * std::int64_t(seed);
    std::int64_t power = 1;
    for (std::size_t i = 0; i < 4; ++i) {
        const int a = i < id0.size() ? alphabet_position(id0[i]) : 0;
        const int b = i < id1.size() ? alphabet_position(id1[i]) : 0;
        total += power * (a + b);
        power *= k_alphabet;
    }
    total = std::max<std::int64_t>(0, total);
    const auto& alphabet = S_d::random_str();
    auto digit = [&](std::int64_t place, bool top) {
        std::int64_t d = total / place;
        // The top digit is not wrapped, so a total too large for four digits ends at the last
        // usable character instead of starting over.
        if (!top) d %= k_alphabet;
        return alphabet[std::size_t(std::min<std::int64_t>(d, k_alphabet - 1))];
    };
    const std::int64_t p1 = k_alphabet, p2 = p1 * k_alphabet, p3 = p2 * k_alphabet, p4 = p3 * k_alphabet;
    std::string id = kind_letter(connect_type);
    id += digit(p4, true);
    id += digit(p3, false);
    id += digit(p2, false);
    // The remainder below 50 is dropped, so the first characters of the two IDs count only through
    // a carry, when their positions add up to 50 or more.
    id += digit(p1, false);
    return id;
}

int stake(int own_rating, int other_rating) {
    // For 1500 against 1000, 2.5 truncates to 2 and the stake is 18; the other seat gets -2 and
    // pays 14. The limits are reached at a gap of 800. Subtracting in 64 bits avoids overflow.
    const auto step = std::int64_t(std::trunc(double(std::int64_t(own_rating) - other_rating) * 0.005));
    return int(std::clamp<std::int64_t>(16 + step, 12, 20));
}

std::string date_text(const std::tm& local) {
    char minutes[8];
    std::snprintf(minutes, sizeof minutes, "%02d", std::clamp(local.tm_min, 0, 59));
    return std::to_string(local.tm_mon + 1) + "/" + std::to_string(local.tm_mday) + " " +
           std::to_string(local.tm_hour) + ":" + minutes;
}

json store_replay_entry(const json& list, const json& entry, const json& locked) {
    json out = list.is_array() ? list : json::array();
    auto is_locked = [&](const json& e) {
        // Locks are matched by element 1, the replay ID. An entry too short to have one counts as
        // unlocked and can be dropped.
        if (!locked.is_array() || !e.is_array() || e.size() < 2) return false;
        return std::find(locked.begin(), locked.end(), e[1]) != locked.end();
    };
    // From the oldest toward the newest, the first entry that is not locked makes room.
    while (out.size() >= k_replay_list_size) {
        // i stops one past the oldest unlocked entry: with ten entries and the last two locked it
        // ends at 8, and index 7 is erased.
        std::size_t i = out.size();
        while (i > 0 && is_locked(out[i - 1])) --i;
        // Returns the input rather than out, because a list longer than the limit may already have
        // lost entries in earlier rounds.
        if (i == 0) return list.is_array() ? list : json::array();
        out.erase(out.begin() + long(i - 1));
    }
    out.insert(out.begin(), entry);
    return out;
}

void settle_online(const Outcome& o, const std::tm& now, Settlement& out) {
    const std::string kind = S_d::connect_type();
    const int me = o.me, other = 1 - o.me;
    const bool rate = kind == "rate";
    out.replay_id = replay_id(kind, B_d::player_id(0), B_d::player_id(1), B_d::seed());

    // Ratings: each seat paid its own stake at the start; the winner takes both back, so it gains
    // exactly what the loser loses.
    const int start[2] = {B_d::rate(0), B_d::rate(1)};
    const int stakes[2] = {stake(start[0], start[1]), stake(start[1], start[0])};
    out.rate_after[0] = start[0];
    out.rate_after[1] = start[1];
    if (rate && !o.draw()) {
        const int w = o.winner(), l = o.losing_seat;
        // With starts of 1500 and 1000 the stakes are 18 and 14: if the first seat loses, the
        // ratings become 1482 and 1018; if it wins, 1514 and 986.
        out.rate_after[w] = start[w] + stakes[l];
        out.rate_after[l] = start[l] - stakes[l];
    }
    if (rate && o.won()) {
        // The own stake left the saved rating at the start, so it comes back here with the
        // other's; the line names only the other's, which is the net gain.
        S_d::change_rate(stakes[me] + stakes[other]);
        out.lines.push_back(english() ? "* Your rate +" + std::to_string(stakes[other])
                                      : "・レートが +" + std::to_string(stakes[other]) + " 変化しました");
    }

    // The room battles' daily allowance: the first four of a day earn the bonuses.
    if (kind == "friend") {
        json ids = saved_list("friend_id", json::array());
        // Tested before this battle joins the list: sizes 0 to 3 pass, and a size of 4 earns no
        // bonus. An opponent already listed is added again and uses up the allowance too.
        if (ids.size() > k_room_allowance) {
            out.allowance_used = true;
        } else {
            ids.push_back(B_d::player_id(other));
            S_d::save_data({{"friend_id", ids}});
        }
    }

    if (o.won()) {
        out.result_word = k_win_word;
        if (!out.allowance_used) {
            pay(out, k_player_win_bonus);
            out.lines.push_back(english() ? "* Win bonus against player 10G" : "・対人戦勝利ボーナス　10G");
        } else {
            out.lines.push_back(english() ? "* You can't take bonus at room match today."
                                          : "・ルームマッチでのボーナス分は終了しました");
        }
    } else if (o.lost()) {
        out.result_word = k_loss_word;
        if (rate) {
            // A loss charges nothing here because the stake is already gone. The line shows how
            // far the saved rating stands from the start, or 0 when no integer is saved.
            const int change = saved_int("rate", start[me]) - start[me];
            const std::string signed_change = (change > 0 ? "+" : "") + std::to_string(change);
            out.lines.push_back(english() ? "* Your rate " + signed_change
                                          : "・レートが " + signed_change + " 変化しました");
        }
    } else {
        out.result_word = k_draw_word;
        if (rate) {
            S_d::change_rate(stakes[me]);
            out.lines.push_back(english() ? "* Your rate did not change." : "・引分のためレートは変わりません");
        }
    }

    // A lost battle that went long or hurt may still earn a little: a draw of this client only.
    if (o.lost() && !out.allowance_used) {
        // v works as a percentage: turn 10 with heroes at 12 and 20 damage gives 50 + 32, about 82
        // chances in 100. Both seats' damage counts, and a missing hero adds nothing.
        int v = 5 * B_d::now_turn();
        for (int s = 0; s < 2; ++s)
            if (auto hero = B_d::piece_at(s, k_hero_place)) v += hero->damage;
        if (double(v) > B_d::general_random().next_double() * 100) {
            pay(out, k_battle_bonus);
            out.lines.push_back(english() ? "* Battle bonus 10G" : "・バトルボーナス　10G");
        }
    }

    // The replay ID must stay at index 1, where store_replay_entry looks for it when matching
    // locks.
    const json entry = json::array({kind, out.replay_id, out.result_word, B_d::name(other), date_text(now)});
    const json after =
        store_replay_entry(saved_list("replay", json::array()), entry, saved_list("replay_save", json::array()));
    out.replay_stored = !after.empty() && after[0] == entry;
    if (!out.replay_stored) trace("every stored replay is locked; " + out.replay_id + " is not kept");
    S_d::save_data({{"replay", after}});
}

void settle_rewards(const Outcome& o, Settlement& out) {
    const bool puzzle = S_d::tumemasu(), tutorial = S_d::tutorial();
    json archive = saved_list("archive", zeros(k_archive_size));
    // The slot is marked and saved before the gold is paid; while it stays 1, further clears pay
    // nothing.
    if (puzzle && o.won() && int_at(archive, k_archive_puzzle) == 0) {
        set_at(archive, k_archive_puzzle, 1);
        S_d::save_data({{"archive", archive}});
        pay(out, k_puzzle_gold);
        out.lines.push_back(english() ? "* Complete Dodozizoz 100G" : "・davoクリア　100G");
    }
    // The tutorial counts as done whatever its result.
    if (tutorial) {
        set_at(archive, k_archive_tutorial, 1);
        S_d::save_data({{"archive", archive}});
        pay(out, k_tutorial_gold);
        out.lines.push_back(english() ? "* Complete tutorial 300G" : "・チュートリアルクリア　300G");
    }
    // Puzzle and tutorial battles stop here, so they leave the daily bonus, the win counts and the
    // CPU ladder untouched.
    if (!o.won() || puzzle || tutorial) return;

    auto first_win = S_d::load_data("first_win");
    // Only a saved true pays; a missing or non-boolean value gives no bonus.
    if (first_win && first_win->is_boolean() && first_win->get<bool>()) {
        pay(out, k_daily_gold);
        out.lines.push_back(english() ? "* Daily win bonus 30G" : "・デイリーウィンボーナス　30G");
        S_d::save_data({{"first_win", false}});
    }

    if (!S_d::ai()) {
        const std::string kind = S_d::connect_type();
        const std::string key = "battle_" + kind;
        json counts = saved_list(key, json::array({0, 0}));
        const int wins = int_at(counts, 1) + 1;
        set_at(counts, 1, wins);
        S_d::save_data({{key, counts}});
        // A milestone counts only when the one before it was reached: a broken chain pays nothing.
        const std::size_t slot = archive_slot(kind);
        for (std::size_t i = 0; i < k_milestones.size(); ++i) {
            const int previous = i == 0 ? 0 : k_milestones[i - 1];
            // The 10th win pays only if the slot holds 1, then stores 10, which the 30th win will
            // look for. The milestones differ, so one win pays at most one of them.
            if (wins != k_milestones[i] || int_at(archive, slot) != previous) continue;
            set_at(archive, slot, wins);
            pay(out, k_milestone_gold);
            out.lines.push_back(milestone_line(kind, wins));
        }
        S_d::save_data({{"archive", archive}});
        return;
    }

    const int cpu = B_d::now_cpu(), level = B_d::now_lv();
    json ladder = saved_list("win_cpu", zeros(12));
    // With 1 stored for this CPU, a level 2 win passes and stores 2, after which levels 1 and 2
    // pay nothing. A negative index is refused before its conversion to an unsigned one.
    if (cpu < 0 || int_at(ladder, std::size_t(cpu)) >= level) return;
    set_at(ladder, std::size_t(cpu), int_at(ladder, std::size_t(cpu)) + 1);
    S_d::save_data({{"win_cpu", ladder}});
    const auto& rows = S_d::cpu_data();
    // Level 1 reads column 14, level 2 column 15. A CPU without a row gives 0, which pay ignores,
    // though the line is still added.
    const int gold = std::size_t(cpu) < rows.size() ? rows[std::size_t(cpu)].i(std::size_t(13 + level)) : 0;
    pay(out, gold);
    out.lines.push_back(english() ? "* Win bonus against level " + std::to_string(level) + " " + cpu_name(cpu, true) +
                                        " " + std::to_string(gold) + "G"
                                  : "・" + cpu_name(cpu, false) + "戦レベル" + std::to_string(level) +
                                        "初勝利ボーナス　" + std::to_string(gold) + "G");
    if (level != 1) return;
    out.lines.push_back(english() ? "* You can use " + cpu_name(cpu, true) + "'s avatar now."
                                  : "・" + cpu_name(cpu, false) + "を使用できるようになりました");
    if (cpu < k_last_cpu)
        out.lines.push_back(english() ? "* You can fight with " + cpu_name(cpu + 1, true) + " now."
                                      : "・" + cpu_name(cpu + 1, false) + "と戦えるようになりました");
}

std::string result_text(const Settlement& settlement) {
    std::string text;
    for (const auto& line : settlement.lines) {
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
}

std::string shown_text(const Settlement& settlement, const Outcome& outcome) {
    // The lines decide, not the gold: a rated loss without any payment still shows its rating
    // change.
    if (!settlement.lines.empty()) return result_text(settlement);
    if (outcome.won()) return english() ? "* No new reward for this win." : "・この勝利で増える報酬はありません";
    if (outcome.draw()) return english() ? "* No reward for a draw." : "・引分のため報酬はありません";
    return english() ? "* No reward this time." : "・今回の報酬はありません";
}

}  // namespace battle::results
