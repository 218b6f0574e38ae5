#include "tools/assetgen/caption_room.hpp"

#include "tools/assetgen/shapes.hpp"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

struct Entry {
    const char* key;
    CaptionRoom english;
    CaptionRoom japanese;
};

// Each room is the place's size on the screen divided by the scale the game shows the picture at.
const Entry k_rooms[] = {
    // The turn-end button is a batch at 0.4 whose face is 200 x 120: its words at scale 1 keep inside it,
    // and the Japanese two-line faces ("ターン" over "終了", "カード" over "決定", 40 apart) keep apart. "決定" is
    // also every dialog's OK word, so it keeps its size and the face draws it at the height of "カード".
    {"w_turn", {170, 0}, {160, 38}},
    {"w_end", {170, 0}, {160, 38}},
    {"w_card", {170, 0}, {160, 38}},
    {"w_kettei", {140, 0}, {0, 0}},
    {"w_next", {140, 0}, {170, 0}},
    {"w_giveup", {170, 0}, {170, 0}},
    {"w_replay_end", {210, 0}, {210, 0}},
    // The mulligan's counter at 0.5 beside the own deck (from x 417): "You can change" over the number and
    // "times" right of the number at x 330; "あと　回" over "交換できます".
    {"message_marigan_ato", {210, 0}, {210, 0}},
    {"message_marigan_koukan", {66, 0}, {210, 0}},
    // The turn timer at 0.5 in the bottom-left corner: the seconds end at x 40, the word follows them.
    {"w_byo", {100, 0}, {44, 0}},
    {"w_nokori", {0, 0}, {72, 0}},
    // The replay's title at 0.8 around (100, 20), under the top edge.
    {"w_replay_mode", {240, 44}, {240, 44}},
    // The reconnecting marks at 0.6 across and 0.5 down, in the gap above each hero's frame.
    {"message_32", {0, 30}, {0, 30}},
    // The CPU pop-up's level arrows: the word at half size on the plate under the arrow.
    {"w_mae", {0, 46}, {0, 46}},
    {"w_tugi", {0, 46}, {0, 46}},
    // Standard buttons (a face 110 wide, at 0.8 of 138): a label at 0.5 or 0.55 keeps inside the face, and the
    // two labels of a button with a second one, 17 apart at 0.45, keep apart.
    // The deck editor's save button (a face 68 wide): "save deck" over the small "reset:press long", each
    // across most of the face so that both read.
    {"w_save", {186, 0}, {0, 45}},
    {"w_clear", {270, 0}, {312, 0}},
    {"w_gem_sentaku", {0, 0}, {0, 36}},
    {"w_sentaku", {0, 0}, {0, 36}},
    {"w_change_nasi", {100, 0}, {0, 0}},
    {"w_surrender", {212, 0}, {0, 0}},
    {"w_change_ari", {100, 0}, {0, 0}},
    {"w_replay", {0, 36}, {0, 36}},
    {"w_start", {0, 36}, {0, 36}},
    // The share buttons: the word right of the icon at (30, 55), from x 46 on.
    {"w_share", {84, 0}, {104, 0}},
    // The notices of a dark single-card tile, at 0.3 across a card at half size (94 px).
    {"w_ringo_short", {280, 0}, {280, 0}},
    {"w_already_have", {280, 0}, {280, 0}},
    // The crystal store's amounts at 0.45, between the crystals' picture and the price button.
    {"w_crystal_1", {0, 0}, {264, 0}},
    {"w_crystal_2", {0, 0}, {264, 0}},
    {"w_crystal_3", {0, 0}, {264, 0}},
    {"w_crystal_4", {0, 0}, {264, 0}},
};

}  // namespace

std::optional<CaptionRoom> caption_room(const std::string& key, Language language) {
    for (const Entry& e : k_rooms)
        if (key == e.key) {
            const CaptionRoom room = language == Language::english ? e.english : e.japanese;
            if (room.width > 0 || room.height > 0) return room;
            return std::nullopt;
        }
    return std::nullopt;
}

Canvas fit_to_room(const Canvas& picture, CaptionRoom room, int margin) {
    const int ink_w = picture.width() - 2 * margin, ink_h = picture.height() - 2 * margin;
    if (ink_w <= 0 || ink_h <= 0) return picture;
    double k = 1;
    if (room.width > 0 && ink_w > room.width) k = std::min(k, double(room.width) / ink_w);
    if (room.height > 0 && ink_h > room.height) k = std::min(k, double(room.height) / ink_h);
    if (k >= 1) return picture;
    const int w = std::max(1, int(std::floor(ink_w * k))), h = std::max(1, int(std::floor(ink_h * k)));
    const Canvas ink = resized(crop(picture, margin, margin, ink_w, ink_h), w, h);
    Canvas out(w + 2 * margin, h + 2 * margin);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.at(x + margin, y + margin) = ink.at(x, y);
    return out;
}

}  // namespace assetgen
