#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace assetgen {

// What the pictures are drawn from: the parts of the data tables that name or fill a picture.
// Read leniently, as the game's own parser does (missing numbers read 0, short rows are padded),
// so that a partial or missing table still gives a complete set of pictures.

struct CardInfo {
    int number = 0;
    std::string name_ja;
    std::string name_en;
    std::string colour;  // "yellow", "blue", "red", "green", "purple" or "grey"
    bool monster = true;
    int cost = 0;
    int soul = 0;
    std::vector<int> skills;
    int attack = 0;
    int health = 0;
    bool doll = false;
    int art = 0;
    int art_x = 0;  // the 80 by 74 window of the art, from the art's top-left corner
    int art_y = 0;
    int rarity = 0;
};

struct SkillInfo {
    std::string text_ja;
    std::string text_en;  // "w" when the skill has no English text
    bool keyword = false;
};

struct CaptionText {
    std::string japanese;
    std::string english;
    std::string groups;  // the caption tables' group numbers, "." between them
};

struct CpuInfo {
    std::string name_ja;
    std::string name_en;
    int character = 0;
};

struct GameData {
    std::vector<CardInfo> cards;                  // by card number
    std::vector<SkillInfo> skills;                // by skill number
    std::map<std::string, CaptionText> captions;  // w_, b_ and t_ keys of the caption tables
    std::vector<std::string> caption_order;       // the keys in table order (word, big word, text)
    std::map<std::string, CaptionText> messages;  // battle message ids, without the "message_" prefix
    std::vector<std::string> message_order;
    std::vector<CpuInfo> cpus;                      // the twelve opponents and the developer row
    std::vector<std::string> gem_keys;              // jewel kinds 0 to 4
    std::vector<std::pair<int, int>> face_offsets;  // by character
    std::vector<std::string> extra_texts;           // glossary and tutorial lines: their characters need glyphs
    std::vector<std::string> missing_tables;

    // The highest character number any table names, so every face a battle may show exists.
    int character_count() const;
};

// Reads the tables in dir (C_card_data.csv and the rest). A missing file is noted in
// missing_tables and leaves its part empty; the built-in defaults then stand in.
GameData load_game_data(const std::filesystem::path& dir);

// The five jewel keys in kind order, whatever the jewel table says.
const std::vector<std::string>& default_gem_keys();

}  // namespace assetgen
