#pragma once
// The standard button: the base picture "button" at 0.8 with one or two label pictures, as one
// batch centred on its position. Scenes attach their own touch handlers.
#include "platform/mesh_batch.hpp"

#include <memory>
#include <string>

namespace kit {

class New_button : public platform::MeshBatch {
public:
    explicit New_button(std::string label, std::string atlas = "asset_manager_1", std::string second_label = "");

    // Lays the button out again with another label; atlas and second label stay.
    void change(const std::string& label);
    // Untouchable and grey; and back.
    void to_dark();
    void to_normal();

    const std::string& label() const { return label_; }
    const std::string& second_label() const { return second_label_; }
    const std::string& atlas() const { return atlas_; }

private:
    void lay_out();

    std::string label_;
    std::string atlas_;
    std::string second_label_;
};

using New_buttonPtr = std::shared_ptr<New_button>;

}  // namespace kit
