#include "kit/status_bar.hpp"

#include "kit/pictures.hpp"
#include "platform/mesh_batch.hpp"

#include <utility>

namespace kit {

namespace {
constexpr const char* k_menu = "asset_manager_1";
}  // namespace

std::string status_name(const std::string& name, std::int64_t rate) {
    return name + "[" + std::to_string(rate) + "]";
}

MoziPtr add_status_bar(New_Sprite& scene, const std::string& name, std::int64_t rate, std::int32_t money,
                       std::int32_t apple) {
    auto bar = std::make_shared<platform::MeshBatch>();
    bar->set_touchable(false);
    for (int i = 0; i < 7; ++i) {
        auto tile = picture(k_menu, "com_bar");
        tile->set_scale(0.8);
        tile->set_position(i * 72.0, 0);
        bar->add(*tile);
    }
    scene.add_child(bar);
    for (auto [key, x] : {std::pair{"money_back", 305.0}, {"apple_back", 417.0}}) {
        auto plate = picture(k_menu, key, true);
        setting(*plate, x, 24, 0.7, 0.7);
        plate->set_touchable(false);
        scene.add_child(plate);
    }
    for (auto [key, x] : {std::pair{"icon_player", 18.0}, {"icon_money", 258.0}, {"icon_apple", 370.0}}) {
        auto icon = picture(k_menu, key, true);
        setting(*icon, x, 24, 0.5, 0.5);
        icon->set_touchable(false);
        scene.add_child(icon);
    }
    auto line = std::make_shared<Mozi>(status_name(name, rate));
    line->set_position(38, 12);
    line->set_touchable(false);
    scene.add_child(line);
    scene.number_money = std::make_shared<Right_number>(money, k_menu);
    setting(*scene.number_money, 358, 16, 0.4, 0.4);
    scene.add_child(scene.number_money);
    scene.number_apple = std::make_shared<Right_number>(apple, k_menu);
    setting(*scene.number_apple, 470, 16, 0.4, 0.4);
    scene.add_child(scene.number_apple);
    return line;
}

}  // namespace kit
