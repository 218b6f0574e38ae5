#pragma once
// The two tables the battle sends once per battle (the skill table and the card table, every
// parsed row), reduced to the columns the CPU opponent reads. A row or column that is missing reads
// as 0, as an empty cell of the tables does.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace cpu {

struct SkillInfo {
    int ability = 0;       // column 1: the engine's ability id
    int timing = 0;        // column 2: when the skill fires
    int flat = 0;          // column 5: flat worth of a monster holding it
    int percent = 0;       // column 6: percent worth
    int move_grant = 0;    // column 7: 1 enemy side, 2 own side, 3 either side makes moves worth trying
    int side = 0;          // column 8: a spell's target side for the CPU, 1 own seat only, 2 the other only
    bool no_move = false;  // column 9: the CPU never moves a monster holding it
};

struct CardInfo {
    int cost = 0;             // column 3
    int soul = 0;             // column 5
    std::vector<int> skills;  // column 6
    int attack = 0;           // column 7
    int health = 0;           // column 8
    bool doll = false;        // column 9
    int first = 0;            // column 17: play-first hint
    int first_awake = 0;      // column 18: play-first hint once awakened
    int late = 0;             // column 19: late spell hint (a spell), never the default summon (-1, a monster)
    int playable = 0;         // column 20: read by the battle when it lists the playable cards
};

struct Tables {
    std::vector<SkillInfo> skills;
    std::vector<CardInfo> cards;

    // Outside the table: the all-zero row.
    const SkillInfo& skill(int number) const;
    const CardInfo& card(int number) const;
};

// The rows as the set-up message carries them (a list of rows, each a list of cells). Anything
// else is refused with the reason; a cell of the wrong kind reads as 0.
std::optional<Tables> read_tables(const nlohmann::json& skill_rows, const nlohmann::json& card_rows,
                                  std::string* why = nullptr);

// One cell as an integer: a number (integer part), a string of digits, a Boolean; else 0.
int cell_int(const nlohmann::json& row, std::size_t column);
// One cell as a list of integers: a list, a single number, or numbers joined by '.'.
std::vector<int> cell_list(const nlohmann::json& row, std::size_t column);

}  // namespace cpu
