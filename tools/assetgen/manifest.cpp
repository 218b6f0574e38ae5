/*
 * Builds the full plan of what the generator can write: fonts, embedded pictures, descriptions,
 * atlases and sounds. Nothing is painted here; each atlas entry pairs a key with a painter that is
 * called later with a PaintContext. An atlas is filled through an AtlasBuilder, group by group,
 * and taken out finished at the end. The builder keeps the first picture added under a key and
 * drops later ones, and the menu and battle atlases rely on this by adding special cases before a
 * general list.
 */
#include "tools/assetgen/manifest.hpp"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

#include "tools/assetgen/card_art.hpp"
#include "tools/assetgen/effect_frames.hpp"
#include "tools/assetgen/faces.hpp"
#include "tools/assetgen/glyphs.hpp"
#include "tools/assetgen/key_lists.hpp"
#include "tools/assetgen/particles_json.hpp"
#include "tools/assetgen/pictures.hpp"
#include "tools/assetgen/shapes.hpp"
#include "tools/assetgen/sounds.hpp"
#include "tools/assetgen/ui_art.hpp"

namespace assetgen {

namespace {

std::vector<std::string> split_words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) {
        out.push_back(w);
    }
    return out;
}

// Installed by the Debian packages fonts-noto-cjk and fonts-dejavu-core. Face 0 of the
// Noto collections is the Japanese one.
std::vector<FontSource> embedded_fonts() {
    const std::string noto = "/usr/share/fonts/opentype/noto/";
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";
    return {
        {"Yasashisa", "Yasashisa.ttc", noto + "NotoSansCJK-Regular.ttc", 0},
        {"Logo", "Logo.ttc", noto + "NotoSansCJK-Bold.ttc", 0},
        {"Apple_font", "Apple_font.ttf", dejavu + "DejaVuSans-Bold.ttf", 0},
        {"Font_number", "Font_number.ttf", dejavu + "DejaVuSans-Bold.ttf", 0},
    };
}

// Collects the pictures of one atlas in the order they are added. The group methods all end in
// add(), so the rule of one picture per key holds across them. Their painters capture by value,
// since they run after the loops and locals here are gone.
class AtlasBuilder {
public:
    AtlasBuilder(std::string name, bool localized, int max_page) : atlas_{std::move(name), localized, {}, max_page} {}

    // Ignores a key that is already there, together with its painter and trim flag, so the order
    // of calls decides which version stays. With trim the picture is cut to its ink; without it
    // the whole box is kept, for pictures whose size or position matters.
    void add(const std::string& key, Painter paint, bool trim = true) {
        if (keys_.insert(key).second) {
            atlas_.pictures.push_back({key, std::move(paint), trim});
        }
    }
    void captions(const std::vector<std::string>& keys) {
        for (const std::string& key : keys) {
            add(key, [key](const PaintContext& c) { return paint_caption(c, key, caption_style(key)); });
        }
    }
    void ui(const std::string& keys, bool trim = true) {
        for (const std::string& key : split_words(keys)) {
            add(
                key, [key](const PaintContext& c) { return paint_ui(c, key); }, trim);
        }
    }
    void icons(const std::string& names) {
        for (const std::string& name : split_words(names)) {
            add("icon_" + name, [name](const PaintContext& c) { return paint_icon(c, name); });
        }
    }
    // Nine tiles keyed by prefix, column and row: com_window_2_0 is column 2 of row 0. They stay
    // untrimmed, since tiles cut to their ink could differ in size and no longer meet.
    void windows(const std::string& prefix) {
        for (int column = 0; column < 3; ++column) {
            for (int row = 0; row < 3; ++row) {
                add(
                    prefix + std::to_string(column) + "_" + std::to_string(row),
                    [prefix, column, row](const PaintContext& c) { return paint_window_tile(c, prefix, column, row); },
                    false);
            }
        }
    }
    // Each colour gets the digits 0 to 9. The small set also has a minus and a plus per colour and
    // a single white slash. The big_ in the key lets both sets live in the battle atlas.
    void digits(bool big) {
        for (const std::string& colour : digit_colours()) {
            for (int d = 0; d <= 9; ++d) {
                const std::string symbol = std::to_string(d);
                if (big) {
                    add("number_big_" + colour + "_" + symbol,
                        [colour, symbol](const PaintContext& c) { return paint_big_digit(c, colour, symbol); });
                } else {
                    add("number_" + colour + "_" + symbol,
                        [colour, symbol](const PaintContext& c) { return paint_digit(c, colour, symbol); });
                }
            }
            if (!big) {
                for (const char* symbol : {"minus", "plus"}) {
                    const std::string s = symbol;
                    add("number_" + colour + "_" + s,
                        [colour, s](const PaintContext& c) { return paint_digit(c, colour, s); });
                }
            }
        }
        if (!big) {
            add("number_slash", [](const PaintContext& c) { return paint_digit(c, "white", "slash"); });
        }
    }
    // The ink is not part of the key, so two inks in one atlas need two prefixes, as with mozi_
    // and mozi_black_; under one prefix the second set would be dropped.
    void glyphs(const std::string& prefix, const std::vector<std::string>& characters, GlyphInk ink) {
        for (const std::string& ch : characters) {
            add(prefix + ch, [ch, ink](const PaintContext& c) { return paint_glyph(c, ch, ink); });
        }
    }
    void pixels() {
        for (const std::string& ch : pixel_characters()) {
            add("pixel_" + ch, [ch](const PaintContext& c) { return paint_pixel_letter(c, ch); });
        }
    }
    // Each character has a circle and a calm face, and moods adds the happy and hurt ones: 3
    // characters give 6 pictures without moods and 12 with them. The full faces are untrimmed, so
    // that cutting cannot shift one mood against another.
    void faces(int characters, bool moods) {
        for (int c = 0; c < characters; ++c) {
            const std::string n = std::to_string(c);
            add("fa_" + n + "_circle", [c](const PaintContext& ctx) { return paint_face_circle(ctx, c); });
            add(
                "fa_" + n + "_0", [c](const PaintContext& ctx) { return paint_face(ctx, c, Mood::calm); }, false);
            if (moods) {
                add(
                    "fa_" + n + "_1", [c](const PaintContext& ctx) { return paint_face(ctx, c, Mood::happy); }, false);
                add(
                    "fa_" + n + "_2", [c](const PaintContext& ctx) { return paint_face(ctx, c, Mood::hurt); }, false);
            }
        }
    }
    void jewels(const std::vector<std::string>& keys) {
        for (const std::string& key : keys) {
            add(key, [key](const PaintContext& c) { return paint_jewel(c, key, false); });
            add(key + "_awake", [key](const PaintContext& c) { return paint_jewel(c, key, true); });
        }
    }
    // Three colours by seven heights make 21 bars, from bar_blue_1 to bar_red_7, each keeping its
    // whole box.
    void curve_bars() {
        for (const char* colour : {"blue", "green", "red"}) {
            for (int h = 1; h <= 7; ++h) {
                const std::string col = colour;
                add(
                    "bar_" + col + "_" + std::to_string(h),
                    [col, h](const PaintContext& c) { return paint_curve_bar(c, col, h); }, false);
            }
        }
    }
    void stamps() {
        for (const char* name : {"laugh", "sad", "hatena", "bikkuri", "kinsi", "kaizyo"}) {
            const std::string n = name;
            add("emotion_" + n, [n](const PaintContext& c) { return paint_stamp(c, n); });
        }
    }
    void card_parts(const std::string& keys) {
        for (const std::string& key : split_words(keys)) {
            // The whole box is kept for card_white, card_main, deck_background and whatever begins
            // with card_back, which takes in card_background too. The rest are cut to their ink:
            // soul is trimmed, card_back_3 is not.
            add(
                key, [key](const PaintContext& c) { return paint_card_part(c, key); },
                key != "card_white" && key != "card_main" && key.rfind("card_back", 0) != 0 &&
                    key != "deck_background" && key != "card_background");
        }
    }

    // Moves the atlas out, so it has to be the last call on a builder.
    AtlasEntry take() { return std::move(atlas_); }

private:
    AtlasEntry atlas_;
    std::set<std::string> keys_;
};

AtlasEntry title_atlas() {
    // Localized for its one word picture, the loading screen's.
    AtlasBuilder b("top", true, 2048);
    b.add("to_title", paint_title_background, false);
    b.add("logo", paint_title_logo);
    b.add("button1", paint_button_skin);
    b.add("data_move", paint_data_move_skin);
    b.add("load_on", [](const PaintContext& c) { return paint_lamp(c, true); });
    b.add("load_off", [](const PaintContext& c) { return paint_lamp(c, false); });
    b.add("lo_change_ground", paint_loading_ground, false);
    // Spelled out instead of calling windows(), because these tiles have a painter of their own
    // that takes no prefix.
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            b.add(
                "com1_window_" + std::to_string(column) + "_" + std::to_string(row),
                [column, row](const PaintContext& c) { return paint_title_window_tile(c, column, row); }, false);
        }
    }
    b.ui("loading_str name1_back");
    b.pixels();
    return b.take();
}

AtlasEntry effect_atlas() {
    // The only atlas here that is not marked as localized.
    AtlasBuilder b("effect", false, 4096);
    for (const EffectClip& clip : effect_clips()) {
        for (int i = 0; i < clip.frames; ++i) {
            char index[16];
            // Two digits with a leading zero keep the names in frame order when sorted: a clip of
            // 12 frames runs from _00 to _11.
            std::snprintf(index, sizeof index, "%02d", i);
            b.add(clip.name + "_" + index, [clip, i](const PaintContext& c) { return paint_effect_frame(c, clip, i); });
        }
    }
    return b.take();
}

const char* const menu_ui =
    "battle_background com_change_ground_2 shop_background option_background black_back white_rect button long_button "
    "battle_change pack_gold pack_apple pack_black menu_bar menu_button menu_button_1 present_on news_on name_plate "
    "name_plate_1 name_back deck_back deck_back_color gem_back lv_down lv_up yazirusi check_on check_off maru batu "
    "limit_mana mini_minus mini_plus mana_curve_back mana_curve_sample maisu_back apple_back money_back buy_back "
    "single_back single_bar com_bar deck_bar back_window color_naka color_waku how_to_deck crown_1 crown_2 crown_3 "
    "ranking_tate_0 ranking_yoko_0 ranking_yoko_1 tv single pack tumemasu emotion_bikkuri sell_apple_1 sell_apple_2 "
    "sell_apple_3 sell_apple_4 battle_rate battle_free battle_friend battle_cpu battle_online limit_yellow limit_blue "
    "limit_red limit_green limit_purple limit_grey pack_1 pack_2 pack_3 pack_4 pack_5 waku comment new taizi "
    "replay_win replay_lose replay_draw";

// icons() puts icon_ in front, so battle_rate here becomes icon_battle_rate and does not clash
// with the battle_rate of menu_ui.
const char* const menu_icons =
    "battle deck_make shop option player money apple chara chara_1 chara_2 chara_3 chara_4 twitter facebook key sound "
    "yougosyu news present name ranking replay other rule update league close battle_rate battle_free battle_friend "
    "battle_cpu battle_online";

const char* const battle_ui =
    "battle_background white_rect mana mana_1 mana_case gem_back gem_back_white turn_end_waku turn_end_waku_2 "
    "deck_nokori used_slot "
    "arrow replay_auto replay_auto_stop replay_end emotion_hukidasi emotion_waku yubi field_back field_back_taunt "
    "field_waku spawn_soul icon_waku shield heal damage tutorial co_bar taizi_mawari vs youwin youlose youlose_1 draw "
    "message_board button maisu_back status_1 status_2 status_3 status_4 status_5 status_6 check_on check_off "
    "mini_minus "
    "mini_plus";

const char* const card_part_keys =
    "card_white card_main back_attack back_health back_mana_cost soul rare_1 rare_2 doll_card doll card_back "
    "card_back_1 "
    "card_back_2 card_back_3 card_back_4 samune_back deck_background card_background hikari kemuri star";

AtlasEntry menu_atlas(const GameData& data, const CaptionPlacement& captions, const std::vector<std::string>& glyphs) {
    AtlasBuilder b("tex_1", true, 4096);
    b.captions(captions.tex_1);
    // Screen backdrops and tiles keep their exact box; the rest is cut to its ink.
    b.ui("battle_background com_change_ground_2 shop_background option_background black_back white_rect", false);
    // menu_ui names the six backdrops again. They are already in, so this trimming call leaves
    // them alone; if it ran first, they would be cut to their ink.
    b.ui(menu_ui);
    b.ui("mana_curve_1 mana_curve_number");
    // Three card parts the menus borrow, with the same trimming that card_parts() gives them in
    // the battle atlas.
    b.add("star", [](const PaintContext& c) { return paint_card_part(c, "star"); });
    b.add("soul", [](const PaintContext& c) { return paint_card_part(c, "soul"); });
    b.add(
        "card_white", [](const PaintContext& c) { return paint_card_part(c, "card_white"); }, false);
    b.icons(menu_icons);
    b.windows("com_window_");
    b.windows("scroll_back_");
    b.windows("scroll_back2_");
    b.digits(false);
    b.glyphs("mozi_", glyphs, GlyphInk::light);
    b.pixels();
    b.faces(data.character_count(), false);
    b.jewels(data.gem_keys);
    b.curve_bars();
    return b.take();
}

AtlasEntry battle_atlas(const GameData& data, Language language, const CaptionPlacement& captions,
                        const std::vector<std::string>& glyphs) {
    // Has the largest page limit of the atlases, and also carries the card pictures, both digit
    // sets and the glyphs in both inks.
    AtlasBuilder b("tex_2", true, 8192);
    b.captions(captions.tex_2);
    b.ui("battle_background white_rect", false);
    b.ui(battle_ui);
    b.stamps();
    b.card_parts(card_part_keys);
    b.icons("apple money");
    b.windows("com_window_");
    b.digits(false);
    b.digits(true);
    b.glyphs("mozi_", glyphs, GlyphInk::light);
    b.glyphs("mozi_black_", glyphs, GlyphInk::black);
    // These letters depend on the language, unlike the mozi_ glyphs, whose character list is made
    // from the tables alone.
    for (const std::string& ch : voice_characters(data, language)) {
        b.add("voice_" + ch, [ch](const PaintContext& c) { return paint_voice_letter(c, ch); });
    }
    b.faces(data.character_count(), true);
    b.jewels(data.gem_keys);
    b.curve_bars();

    // Card pictures: a name for every card, an effect text where the card has one, the art
    // of each art number once (its window large enough for every card that frames it), painted
    // from the first card that names the number.
    std::map<int, std::pair<int, int>> monster_windows;
    std::map<int, const CardInfo*> monster_card;
    std::map<int, const CardInfo*> spell_card;
    for (const CardInfo& card : data.cards) {
        b.add("card_name_" + std::to_string(card.number),
              [card](const PaintContext& c) { return paint_card_name(c, card); });
        // A card without effect text gets no card_effect_ key at all, rather than an empty
        // picture.
        if (!card_effect_text(data, card, language).empty()) {
            b.add("card_effect_" + std::to_string(card.number),
                  [card](const PaintContext& c) { return paint_card_effect(c, card); });
        }
        (card.monster ? monster_card : spell_card).emplace(card.art, &card);
        if (card.monster) {
            // A new entry starts at 0, 0 and each axis grows on its own: cards with offsets 10, 4
            // and 3, 12 that share an art number leave 10, 12. The emplace above keeps the first
            // card, while this looks at every monster card.
            auto& window = monster_windows[card.art];
            window.first = std::max(window.first, card.art_x);
            window.second = std::max(window.second, card.art_y);
        }
    }
    for (const auto& [art_key, window] : monster_windows) {
        const int art = art_key;  // a plain copy: clang before 16 cannot capture a structured binding
        // The board shows the whole picture in a cell of about 100 pixels; the card shows the
        // 80 by 74 window the table's offsets pick, so the picture holds both.
        const int width = std::max(86, window.first + 80);
        // With largest offsets of 10 and 12 the picture is 90 by 86; with 0 and 0 the minimum of
        // 86 by 80 applies.
        const int height = std::max(80, window.second + 74);
        // The start-up cuts the card's window at the table's offsets from the top-left corner.
        const int wx = window.first;
        const int wy = window.second;
        // The lookup finds a card for each art number here, since both monster maps are filled
        // from the same cards. The copy lets the painter outlive the map.
        const CardInfo card = *monster_card[art];
        // Untrimmed, because the offsets count from the top-left corner of the full picture and a
        // cut would move them.
        b.add(
            "monster_" + std::to_string(art),
            [card, wx, wy, width, height](const PaintContext& c) {
                return paint_monster_art(c, card, wx, wy, width, height);
            },
            false);
    }
    for (const auto& [art, card_of_art] : spell_card) {
        const CardInfo card = *card_of_art;
        b.add(
            "spell_" + std::to_string(art), [card](const PaintContext& c) { return paint_spell_art(c, card); }, false);
    }
    return b.take();
}

}  // namespace

Manifest make_manifest(const GameData& data, Language language) {
    Manifest manifest;
    manifest.fonts = embedded_fonts();
    manifest.embeds = {
        {"I_renga", paint_renga},
        {"I_quorrin", paint_quorrin},
        {"I_test", paint_share},
    };
    manifest.descriptions = particle_descriptions();
    // Worked out once, because the word, text, menu and battle atlases share one placement.
    const CaptionPlacement captions = place_captions(data);
    const std::vector<std::string> glyphs = glyph_characters(data);
    AtlasBuilder word("word_3", true, 2048);
    word.captions(captions.word_3);
    AtlasBuilder text("text_3", true, 2048);
    text.captions(captions.text_3);
    manifest.atlases.push_back(title_atlas());
    manifest.atlases.push_back(word.take());
    manifest.atlases.push_back(text.take());
    manifest.atlases.push_back(effect_atlas());
    manifest.atlases.push_back(menu_atlas(data, captions, glyphs));
    manifest.atlases.push_back(battle_atlas(data, language, captions, glyphs));
    manifest.sounds = game_sounds();
    return manifest;
}

// Gives the same codes that --lang takes; a value other than japanese counts as English. The
// result is a string literal, so the caller must not free it.
const char* language_code(Language language) {
    return language == Language::japanese ? "ja" : "en";
}

}  // namespace assetgen
