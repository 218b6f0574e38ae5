#pragma once
// The face of a card picture, 188 x 264, drawn from its card-table row: tint, frame, art, the
// monster's marks and numbers, cost, soul pips, rarity, effect text and name. In the plain and
// battle forms it is all one batch; the zoom form keeps tint, frame and art apart (the art
// unsmoothed, as it is shown enlarged) and takes its effect text from the text fields instead.
#include "platform/mesh_batch.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// A number as a face or a renderer shows it.
struct ShownNumber {
    int number = 0;
    std::string color = "white";
};

// What the battle shows instead of the table's values when it zooms a hand card (cost and
// skills) or a board monster (all five).
struct ZoomValues {
    std::optional<ShownNumber> cost;
    std::optional<std::vector<int>> skills;
    std::optional<bool> doll;
    std::optional<ShownNumber> attack;
    std::optional<ShownNumber> health;
};

// One card-table row as the picture reads it. A number outside the table gives an empty row,
// so a stray number draws a blank card rather than failing.
struct CardRowValues {
    int number = 0;
    std::string color;
    std::string type;
    int cost = 0;
    int soul = 0;
    std::vector<int> skill;
    int attack = 0;
    int health = 0;
    bool doll = false;
    int art = 0;
    std::vector<int> linked;
    int rarity = 0;
    bool monster() const { return type == "monster"; }
};
CardRowValues card_row_values(int card_number);

// The face tint of a card colour; an unknown colour tints black.
std::uint32_t card_tint(std::string_view color);

struct Placement {
    double x = 0, y = 0, scale = 1;
};
// The name picture: the English one shrinks to fit 135 px and moves down as it shrinks.
Placement name_placement(bool english, double picture_width);
// The effect-text picture of the plain and battle forms, h being its height in picture pixels. The
// English picture is drawn at 1.1 from x 9, centred on y 203. The Japanese one is painted at half the
// card's pixels, the size the battle hand, the shop and the deck editor show a card at, and drawn
// at 2: there every stroke of it meets a screen pixel one to one, where a full-size picture halved
// on screen loses the thin ones. So that it does, it starts on even card pixels (x 18, and the top
// of its centring on y 203 rounded up to an even line).
Placement effect_placement(bool english, double picture_height);

enum class CardForm { plain = 0, battle = 1, zoom = 2 };

struct Face {
    platform::MeshBatchPtr batch;  // pivot at the face's centre
    // Zoom form only: tint, frame and art, each centred on the card, to go under its layers.
    std::vector<platform::DisplayObjectPtr> under;
};

Face draw_face(const CardRowValues& row, CardForm form, const ZoomValues* zoom, bool english);

// Bakes a number's big digits into a batch, centred on (cx, cy) of the face. The face has room
// for two digits: a longer number is shrunk to that room instead of losing its last digits.
void bake_digits(platform::MeshBatch& batch, const ShownNumber& shown, double cx, double cy);

inline constexpr double k_card_width = 188;
inline constexpr double k_card_height = 264;

}  // namespace kit
