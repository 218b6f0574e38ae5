/*
 * Builds a card picture by adding atlas pictures one after another to a mesh batch.
 * card_row_values turns a table row into plain values; draw_face reads those, and a cost, attack,
 * health or doll mark held by ZoomValues takes the place of the row's. The placement functions
 * only compute numbers, so the name and effect pictures are measured before they are set. In the
 * zoom form tint, frame and art go to the under list instead of the batch.
 */
#include "kit/card_face.hpp"

#include "kit/Big_number.hpp"
#include "kit/pictures.hpp"

#include "app/S_d.hpp"

#include <cmath>
#include <utility>

namespace kit {

namespace {

constexpr const char* k_atlas = "asset_manager_2";
constexpr std::uint32_t k_backdrop_tint = 0x888888;
constexpr double k_backdrop_alpha = 0.7;
// Two big digits: 2 x 43 - 20.
constexpr double k_two_digit_room = 66;

// A face picture by its top-left corner.
platform::ImagePtr face_picture(const std::string& key, double x, double y, double scale) {
    auto image = picture(k_atlas, key);
    setting(*image, x, y, scale, scale);
    return image;
}

void add_backdrop(platform::MeshBatch& batch, const std::string& key, double x, double y) {
    auto image = face_picture(key, x, y, 0.6);
    image->set_color_rgb(k_backdrop_tint);
    image->set_alpha(k_backdrop_alpha);
    batch.add(*image);
}

platform::MeshBatchPtr face_batch() {
    auto batch = std::make_shared<platform::MeshBatch>();
    batch->set_pivot(k_card_width / 2, k_card_height / 2);
    batch->set_touchable(false);
    return batch;
}

platform::ImagePtr art_picture(const CardRowValues& row) {
    if (row.monster()) return face_picture("monster_card_" + std::to_string(row.art), 34, 36, 1.5);
    return face_picture("spell_" + std::to_string(row.art), 34, 36, 0.5);
}

}  // namespace

CardRowValues card_row_values(int card_number) {
    CardRowValues v;
    v.number = card_number;
    const auto& table = app::S_d::card_data();
    if (card_number < 0 || std::size_t(card_number) >= table.size()) {
        app::S_d::add_trace("card " + std::to_string(card_number) + " is not in the card table");
        return v;
    }
    // Columns are read by position, so these indexes must move with the table's layout.
    const app::Row& r = table[std::size_t(card_number)];
    v.color = r.s(1);
    v.type = r.s(2);
    v.cost = r.i(3);
    v.soul = r.i(5);
    v.skill = r.list(6);
    v.attack = r.i(7);
    v.health = r.i(8);
    v.doll = r.b(9);
    v.art = r.i(10);
    v.linked = r.list(13);
    v.rarity = r.i(15);
    return v;
}

std::uint32_t card_tint(std::string_view color) {
    static const std::pair<std::string_view, std::uint32_t> tints[] = {
        {"red", 0xF06050},   {"yellow", 0xF0B030}, {"blue", 0x5050C0},
        {"green", 0x30B030}, {"purple", 0xB020B0}, {"grey", 0xA0A0A0},
    };
    for (const auto& [name, tint] : tints)
        if (name == color) return tint;
    return 0x000000;
}

Placement name_placement(bool english, double w) {
    if (!english) return {4, 7, 0.65};
    double k = 100;
    // k is a whole percentage, cut down so the name never passes 135 px. For w = 250, 0.7 * 250 =
    // 175 and k = trunc(77.14) = 77: the scale is 0.539, the width 134.75 and y about 9.6.
    if (0.7 * w > 135) k = std::trunc(13500 / (0.7 * w));
    return {4, 7 + 200 / k, 0.7 * k / 100};
}

Placement effect_placement(bool english, double h) {
    if (english) return {9, 203 - 1.1 * h / 2, 1.1};
    // Flooring before doubling keeps the top even: h = 76 gives 2 * floor(63.5) = 126, where exact
    // centring would give 127.
    return {18, 2 * std::floor((203 - h) / 2), 2};
}

void bake_digits(platform::MeshBatch& batch, const ShownNumber& shown, double cx, double cy) {
    Big_number digits(shown.number, shown.color);
    int length = digits.r_length();
    double width = 43.0 * length - 20.0 * (length - 1);
    // Three digits take 129 - 40 = 89 px, so they shrink by 66 / 89, about 0.74; one or two digits
    // keep full size.
    const double fit = width > k_two_digit_room ? k_two_digit_room / width : 1;
    auto place = [&](const platform::ImagePtr& image) {
        // Null pictures are skipped, so the minus image can be passed on without a check.
        if (!image) return;
        // The renderer lays its row about its own origin; the face puts that origin on (cx, cy).
        platform::Matrix m{fit, 0, 0, fit, cx + fit * image->x(), cy + fit * image->y()};
        batch.add(*image, &m);
    };
    for (int k = 0; k < length; ++k) place(digits.image_a(k));
    place(digits.minus_image());
}

Face draw_face(const CardRowValues& row, CardForm form, const ZoomValues* zoom, bool english) {
    Face face;
    face.batch = face_batch();
    platform::MeshBatch& b = *face.batch;

    // Tint, frame and art.
    auto tint = face_picture("card_white", 0, 0, 1);
    tint->set_color_rgb(card_tint(row.color));
    auto frame = face_picture("card_main", 0, 0, 1);
    auto art = art_picture(row);
    if (form == CardForm::zoom) {
        // Moving the pivots to the middle lines these two up with the art batch, whose pivot is
        // the card's centre.
        for (auto& image : {tint, frame}) {
            image->set_position(0, 0);
            image->set_pivot(image->local_width() / 2, image->local_height() / 2);
            face.under.push_back(image);
        }
        // The art gets a card-sized batch of its own: it keeps its place on the face, and
        // smoothing can be turned off for it alone.
        auto art_batch = face_batch();
        art_batch->add(*art);
        art_batch->set_smoothing(false);
        face.under.push_back(art_batch);
    } else {
        b.add(*tint);
        b.add(*frame);
        b.add(*art);
    }

    // The monster's marks and numbers.
    if (row.monster()) {
        // The test is whether the optional holds a value, not what it holds, so a held false hides
        // the mark even when the row says true.
        const bool doll = zoom && zoom->doll ? *zoom->doll : row.doll;
        if (doll) b.add(*face_picture("doll_card", 30, 32, 1));
        add_backdrop(b, "back_attack", -3, 102);
        add_backdrop(b, "back_health", 129, 102);
        bake_digits(b, zoom && zoom->attack ? *zoom->attack : ShownNumber{row.attack}, 32, 128);
        bake_digits(b, zoom && zoom->health ? *zoom->health : ShownNumber{row.health}, 156, 128);
    }

    // Cost: the battle form's live cost is a renderer of its own at the same point.
    add_backdrop(b, "back_mana_cost", 126, 5);
    if (form != CardForm::battle) bake_digits(b, zoom && zoom->cost ? *zoom->cost : ShownNumber{row.cost}, 156, 30);

    // Pips run downwards 24 px apart: a soul of 3 puts them at y 32, 56 and 80, and 0 draws none.
    for (int i = 0; i < row.soul; ++i) b.add(*face_picture("soul", 4, 32 + 24 * i, 0.9));
    if (row.rarity > 0) b.add(*face_picture("rare_" + std::to_string(row.rarity), 81, 238, 1));

    if (form != CardForm::zoom) {
        const std::string key = "card_effect_" + std::to_string(row.number);
        // The texture is looked up first because its height decides the placement; a card without
        // one simply gets no effect picture.
        if (auto t = find_texture(k_atlas, key)) {
            Placement p = effect_placement(english, t->height());
            b.add(*face_picture(key, p.x, p.y, p.scale));
        }
    }

    auto name = picture(k_atlas, "card_name_" + std::to_string(row.number));
    Placement p = name_placement(english, name->local_width());
    setting(*name, p.x, p.y, p.scale, p.scale);
    b.add(*name);
    return face;
}

}  // namespace kit
