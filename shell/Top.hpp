#pragma once
// The root scene, as far as the start-up needs it: it makes the shared asset managers and, ten
// frames after it is made, loads the title atlases and sounds; once they are in, the splash may go.
#include "platform/application.hpp"
#include "platform/display_object.hpp"

#include <string>

namespace shell {

class Top : public platform::Container {
public:
    Top(platform::Application& app, std::string asset_dir, bool sound = true);
    ~Top() override;

    bool title_loaded() const { return title_loaded_; }

private:
    void load_title();

    platform::Application& app_;
    std::string asset_dir_;
    bool title_loaded_ = false;
};

}  // namespace shell
