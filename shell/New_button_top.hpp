#pragma once
// The title screen's button: a skin picture (the wide "data_move" plate when big, else "button1") with
// one or two label pictures of the word atlas, centred on its position.
#include "platform/display_object.hpp"
#include "platform/image.hpp"

#include <memory>
#include <string>
#include <vector>

namespace shell {

class New_button_top : public platform::Container {
public:
    explicit New_button_top(const std::string& name, bool big = false);

    // Untouchable and grey; and back.
    void to_dark();
    void to_normal();

    const platform::ImagePtr& skin() const { return skin_; }
    const std::vector<platform::ImagePtr>& labels() const { return labels_; }

private:
    void tint(std::uint32_t rgb);
    platform::ImagePtr label(const std::string& key, double y, double scale);

    platform::ImagePtr skin_;
    std::vector<platform::ImagePtr> labels_;
};

using New_button_topPtr = std::shared_ptr<New_button_top>;

}  // namespace shell
