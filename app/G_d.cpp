/*
 * Looks up a shared asset manager by exact, case-sensitive name; a known name still gives null
 * until its field is set.
 */
#include "app/G_d.hpp"

namespace app {

std::shared_ptr<platform::AssetManager> G_d::asset_manager_by_name(std::string_view name) {
    if (name == "asset_manager") return _asset_manager;
    if (name == "asset_manager_1") return _asset_manager_1;
    if (name == "asset_manager_2") return _asset_manager_2;
    return nullptr;
}

}  // namespace app
