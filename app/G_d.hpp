#pragma once
// The graphics shared by all scenes: the three asset managers, the loading backdrop and the card-zoom text
// fields. Filled by the shell and by S_d::prepare; kept for the run.
#include <memory>
#include <string_view>

#include "app/S_d.hpp"

namespace platform {
class AssetManager;
class FontRegistry;
class RenderTexture;
class TextField;
}  // namespace platform

namespace app {

class G_d {
public:
    G_d() = delete;

    // Title atlas top, the text-picture atlases word_3 and text_3, the effect atlas and every sound.
    APP_SHARED_FIELD(std::shared_ptr<platform::AssetManager>, asset_manager, nullptr)
    // The menu atlas tex_1.
    APP_SHARED_FIELD(std::shared_ptr<platform::AssetManager>, asset_manager_1, nullptr)
    // The card and battle atlas tex_2.
    APP_SHARED_FIELD(std::shared_ptr<platform::AssetManager>, asset_manager_2, nullptr)

    // The loading screen's backdrop, 500 by 820.
    APP_SHARED_FIELD(std::shared_ptr<platform::RenderTexture>, samune_render, nullptr)

    // Card zoom: page 1 and page 2 of the zoomed card's effect text, and the linked card's effect text.
    APP_SHARED_FIELD(std::shared_ptr<platform::TextField>, text_effect, nullptr)
    APP_SHARED_FIELD(std::shared_ptr<platform::TextField>, text_effect_2, nullptr)
    APP_SHARED_FIELD(std::shared_ptr<platform::TextField>, text2_effect, nullptr)

    // The embedded fonts ("yasashisa", "logo", "apple_font", "font_number"), registered by the start-up.
    APP_SHARED_FIELD(std::shared_ptr<platform::FontRegistry>, fonts, nullptr)

    // Callers name a manager by its member name ("asset_manager", "asset_manager_1", "asset_manager_2");
    // any other name gives null.
    static std::shared_ptr<platform::AssetManager> asset_manager_by_name(std::string_view name);
};

}  // namespace app
