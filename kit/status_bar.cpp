#include "kit/status_bar.hpp"

#include "kit/pictures.hpp"
#include "platform/mesh_batch.hpp"

#include <algorithm>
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
    // Everything is centred on the bar's middle line; each count sits right-aligned on its plate, right of
    // its own icon, so that a count never reads as the next icon's.
    constexpr double mid = 24;
    auto bar = std::make_shared<platform::MeshBatch>();
    bar->set_touchable(false);
    for (int i = 0; i < 7; ++i) {
        auto tile = picture(k_menu, "com_bar");
        tile->set_scale(0.8);
        tile->set_position(i * 72.0, 0);
        bar->add(*tile);
    }
    scene.add_child(bar);
    for (auto [key, x] : {std::pair{"money_back", 292.0}, {"apple_back", 416.0}}) {
        auto plate = picture(k_menu, key, true);
        setting(*plate, x, mid, 0.7, 0.7);
        plate->set_touchable(false);
        scene.add_child(plate);
    }
    for (auto [key, x] : {std::pair{"icon_player", 18.0}, {"icon_money", 248.0}, {"icon_apple", 372.0}}) {
        auto icon = picture(k_menu, key, true);
        setting(*icon, x, mid, 0.5, 0.5);
        icon->set_touchable(false);
        scene.add_child(icon);
    }
    // The name and rating keep to the room left of the gold's plate: a long one is drawn smaller.
    constexpr double name_x = 36, name_room = 188, name_scale = 0.8;
    auto line = std::make_shared<Mozi>(status_name(name, rate));
    const platform::Rect box = line->bounds_in(line.get());
    const double scale = box.width > 0 ? std::min(name_scale, name_room / box.width) : name_scale;
    setting(*line, name_x, mid - (box.y + box.height / 2) * scale, scale, scale);
    line->set_touchable(false);
    scene.add_child(line);
    // A digit's picture is laid 20 above its row's line and is 40 high: the row's line is its middle.
    scene.number_money = std::make_shared<Right_number>(money, k_menu);
    setting(*scene.number_money, 344, mid, 0.4, 0.4);
    scene.add_child(scene.number_money);
    scene.number_apple = std::make_shared<Right_number>(apple, k_menu);
    setting(*scene.number_apple, 469, mid, 0.4, 0.4);
    scene.add_child(scene.number_apple);
    return line;
}

}  // namespace kit
