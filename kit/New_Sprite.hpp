#pragma once
// The base container of every scene, tile and board piece: a plain display container with one
// registry per kind of named child and one lookup per registry. The registries hold common
// base types, so the scenes may keep their own kinds in them beside the kit's (a title-screen
// window in window_A, a sprite button in button_A); each lookup takes the kind it should
// return, defaulting to the kit's own.
#include "kit/Menu_button.hpp"
#include "kit/New_button.hpp"
#include "kit/New_window.hpp"
#include "kit/Right_number.hpp"
#include "kit/registry.hpp"
#include "platform/image.hpp"
#include "platform/mesh_batch.hpp"

#include <cstdint>
#include <memory>
#include <string_view>

namespace kit {

class New_Sprite : public platform::Container {
public:
    Registry<platform::Container> sprite_A;
    Registry<platform::Image> image_A;
    Registry<platform::Container> window_A;
    Registry<platform::DisplayObject> button_A;
    Registry<platform::MeshBatch> mesh_A;
    Registry<Menu_button> menu_button_A;
    Registry<Right_number> right_number_A;
    Registry<platform::Quad> quad_A;

    template <class T = New_Sprite>
    std::shared_ptr<T> s_sprite(std::string_view name) const {
        return sprite_A.find<T>(name);
    }
    template <class T = platform::Image>
    std::shared_ptr<T> s_image(std::string_view name) const {
        return image_A.find<T>(name);
    }
    template <class T = New_window>
    std::shared_ptr<T> s_window(std::string_view name) const {
        return window_A.find<T>(name);
    }
    template <class T = New_button>
    std::shared_ptr<T> s_button(std::string_view name) const {
        return button_A.find<T>(name);
    }
    template <class T = platform::MeshBatch>
    std::shared_ptr<T> s_mesh(std::string_view name) const {
        return mesh_A.find<T>(name);
    }
    template <class T = Menu_button>
    std::shared_ptr<T> s_menu_button(std::string_view name) const {
        return menu_button_A.find<T>(name);
    }
    template <class T = Right_number>
    std::shared_ptr<T> s_right_number(std::string_view name) const {
        return right_number_A.find<T>(name);
    }
    template <class T = platform::Quad>
    std::shared_ptr<T> s_quad(std::string_view name) const {
        return quad_A.find<T>(name);
    }

    // Seconds: when the scene's touch handler last saw a press (quick taps are measured from it).
    double touch_time = 0;
    // The item and kind of a confirmation window waiting for the player's answer.
    std::int32_t confirm_number = 0;
    std::int32_t confirm_type = 0;
    // The saved gold and crystals, where a scene shows them.
    std::shared_ptr<Right_number> number_money;
    std::shared_ptr<Right_number> number_apple;

    // Also lets go of everything the registries hold.
    void dispose() override;
};

using New_SpritePtr = std::shared_ptr<New_Sprite>;

}  // namespace kit
