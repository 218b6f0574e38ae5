/*
 * Replaces the application's card and skill tables with a few hand-made rows and registers the
 * pictures those cards draw. A row's position in the table is the card or skill number, so card 3
 * is the fourth row pushed, and inserting a row shifts the later ones. The tables are shared
 * static state: SetUp keeps the old ones before setting its own, and TearDown puts them back for
 * the next test. Tests then build a card and read its drawn pictures through drawn_named and
 * face_point.
 */
#pragma once
// A small card table, its skills and the card-atlas pictures, with the shared zoom text fields
// made by the real start-up step (S_d::prepare).
#include "kit_fixture.hpp"

#include "app/G_d.hpp"
#include "app/S_d.hpp"
#include "platform/text_field.hpp"

namespace kit_test {

// Card rows as the table parser gives them (columns after the id).
inline app::Row card(std::string ja, std::string colour, std::string type, int cost, std::string en, int soul,
                     std::vector<int> skills, int attack, int health, bool doll, int art, std::vector<int> linked,
                     int rarity) {
    using app::Cell;
    // Cells are found by position, so the zeros hold the places of columns the rows here leave
    // unset: counting from 0, linked must stay at 13 and rarity at 15.
    return app::Row{{Cell{std::move(ja)}, Cell{std::move(colour)}, Cell{std::move(type)}, Cell{cost},
                     Cell{std::move(en)}, Cell{soul}, Cell{std::move(skills)}, Cell{attack}, Cell{health}, Cell{doll},
                     Cell{art}, Cell{0}, Cell{0}, Cell{std::move(linked)}, Cell{0}, Cell{rarity}}};
}

inline app::Row skill_row(std::string ja, int cls, std::string en) {
    using app::Cell;
    return app::Row{{Cell{std::move(ja)}, Cell{0}, Cell{0}, Cell{cls}, Cell{std::move(en)}}};
}

class CardTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        saved_cards_ = app::S_d::card_data();
        saved_skills_ = app::S_d::skill_data();
        app::Table cards;
        // Fills place 0, so that the real cards start at number 1.
        cards.push_back(card("-", "grey", "monster", 0, "-", 0, {0}, 0, 0, false, 0, {}, 0));
        cards.push_back(card("スライム", "yellow", "monster", 2, "Slime", 0, {1, 3}, 2, 3, true, 101, {}, 0));
        cards.push_back(card("火球", "red", "spell", 3, "Fireball", 0, {4}, 0, 0, false, 7, {}, 1));
        // Three souls for the pips, a rarity mark, and a link to card 5, the Whelp.
        cards.push_back(card("竜", "green", "monster", 3, "Dragon", 3, {1, 2, 5, 6}, 5, 12, false, 103, {5}, 2));
        // The attack of 100 gives a three-digit number that has to shrink; the negative rarity
        // draws no mark.
        cards.push_back(card("巨人", "purple", "monster", 4, "Giant", 1, {0}, 100, 7, false, 104, {}, -2));
        cards.push_back(card("子竜", "blue", "monster", 1, "Whelp", 0, {3}, 1, 1, false, 105, {}, 0));
        // "black" has no tint of its own, so the face is expected in 0x000000.
        cards.push_back(card("影", "black", "monster", 1, "Shade", 0, {0}, 1, 1, false, 106, {}, -1));
        app::S_d::set_card_data(cards);
        app::Table skills;
        skills.push_back(skill_row("", 0, "w"));
        skills.push_back(skill_row("突撃", 1, "Charge"));
        skills.push_back(skill_row("守護", 1, "Guard"));
        skills.push_back(skill_row("一行", 0, "one line"));
        skills.push_back(skill_row("燃やす", 0, "burn@ then burn"));
        skills.push_back(skill_row("一_二_三_四_五", 0, "1_2_3_4_5"));
        skills.push_back(skill_row("一_二", 0, "6_7"));
        app::S_d::set_skill_data(skills);

        const std::string m2 = "asset_manager_2";
        add_pictures(m2, {"card_white", "card_main"}, 188, 264);
        add_picture(m2, "card_back", 100, 140);
        for (int art : {101, 103, 104, 105, 106}) add_picture(m2, "monster_" + std::to_string(art), 200, 200);
        add_picture(m2, "spell_7", 240, 222);
        add_picture(m2, "doll_card", 30, 30);
        add_pictures(m2, {"back_attack", "back_health", "back_mana_cost"}, 60, 60);
        add_picture(m2, "soul", 20, 20);
        add_pictures(m2, {"rare_1", "rare_2"}, 26, 20);
        add_picture(m2, "card_effect_1", 75, 30);
        add_picture(m2, "card_effect_2", 150, 40);
        // At the English scale of 0.7, name 3 would be 175 wide, over the 135 allowed, and so must
        // shrink; the 100 wide names fit at 70.
        for (int n = 0; n <= 6; ++n) add_picture(m2, "card_name_" + std::to_string(n), n == 3 ? 250 : 100, 24);
        add_picture(m2, "samune_back", 80, 110);
        add_picture(m2, "hikari", 16, 16);
        add_picture("asset_manager", "w_new", 40, 20);
        for (const char* colour : {"white", "green", "blue", "red"})
            add_digits(m2, std::string("number_big_") + colour + "_", 43, 54);

        // Runs last, once the test's tables and pictures are in place.
        app::S_d::prepare();
    }

    void TearDown() override {
        // G_d holds these fields beyond a single test, so they are detached from their parent
        // here; the check covers a field that was not made.
        for (const auto& f : {app::G_d::text_effect(), app::G_d::text_effect_2(), app::G_d::text2_effect()})
            if (f) f->remove_from_parent();
        app::S_d::set_card_data(saved_cards_);
        app::S_d::set_skill_data(saved_skills_);
        KitTest::TearDown();
    }

    // A face picture's top-left corner in face coordinates (the card sits at the origin).
    static platform::Point face_point(const Drawn& d) { return {d.x + 94, d.y + 132}; }

    // Keeps the drawing order, so when a key occurs twice, as with an attack and a cost of 2, the
    // index tells them apart.
    std::vector<Drawn> drawn_named(platform::DisplayObject& o, const std::string& key) {
        std::vector<Drawn> v;
        for (auto& d : drawn(o))
            if (d.key == key) v.push_back(d);
        return v;
    }

    app::Table saved_cards_, saved_skills_;
};

}  // namespace kit_test
