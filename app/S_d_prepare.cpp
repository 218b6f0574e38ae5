#include "app/G_d.hpp"
#include "app/S_d.hpp"
#include "app/sfmt.hpp"
#include "platform/asset_manager.hpp"
#include "platform/font.hpp"
#include "platform/random_source.hpp"
#include "platform/text_field.hpp"

#include <cmath>

namespace app {

namespace {

std::shared_ptr<platform::TextField> zoom_text_field(const std::shared_ptr<platform::FontRegistry>& fonts) {
    platform::TextFormat f;
    f.color = platform::Color::rgb(0x000000);
    if (S_d::english()) {
        f.font = "apple_font";
        f.size = 27;
        // Line spacing follows the device's screen height, as the zoomed card is drawn at it.
        f.leading = -8.0 * S_d::default_height() / 800.0;
    } else {
        f.font = "logo";
        f.size = 24;
    }
    // Placeholder text until a zoomed card puts its own in.
    auto tf = platform::TextField::make(fonts, 305, 205, "-", f);
    tf->set_scale(0.5);
    tf->set_position(-76, S_d::english() ? 16 : 18);
    tf->set_touchable(false);
    return tf;
}

// The whole sheet of an atlas, for regions that must exist even when their art does not.
platform::TexturePtr atlas_sheet(const platform::AssetManager& am, const std::string& atlas) {
    if (auto t = am.get_texture(atlas + "_atlas")) return t;
    auto any = am.get_textures("");
    return any.empty() ? nullptr : platform::Texture::from_source(any.front()->source());
}

}  // namespace

void S_d::prepare() {
    // 1. A first shared generator from a non-repeatable seed; every battle replaces it.
    platform::SystemRandomSource entropy;
    set_random(std::make_shared<Sfmt>(std::int32_t(std::trunc(entropy.next_double() * 10000))));

    // 2. The card-zoom text fields.
    auto fonts = G_d::fonts();
    if (!fonts) {
        fonts = std::make_shared<platform::FontRegistry>();
        G_d::set_fonts(fonts);
    }
    G_d::set_text_effect(zoom_text_field(fonts));
    G_d::set_text_effect_2(zoom_text_field(fonts));
    G_d::set_text2_effect(zoom_text_field(fonts));

    auto cards = G_d::asset_manager_2();
    if (!cards) {
        add_trace("prepare: the card atlas is not loaded");
        return;
    }
    // 3. Every monster's 80x74 art window, framed by the row's art offsets.
    for (const auto& row : card_data()) {
        if (row.s(2) != "monster") continue;
        const int art = row.i(10);
        const std::string name = "monster_card_" + std::to_string(art);
        if (auto whole = cards->get_texture("monster_" + std::to_string(art))) {
            cards->add_texture(name, platform::Texture::sub(whole, {double(row.i(11)), double(row.i(12)), 80, 74}));
        } else if (auto sheet = atlas_sheet(*cards, "tex_2")) {
            cards->add_texture(name, platform::Texture::sub(sheet, {1, 1, 80, 74}));
        }
    }
    // 4. The short strips of the deck and card backgrounds.
    for (const char* base : {"deck_background", "card_background"}) {
        if (auto t = cards->get_texture(base))
            cards->add_texture(std::string(base) + "_2", platform::Texture::sub(t, {0, 0, 100, 28}));
    }
}

}  // namespace app
