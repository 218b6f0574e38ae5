#pragma once
// A right-aligned integer from digit pictures (gold, crystals, deck counts, the turn timer):
// the row ends at the renderer's origin. One batch, redrawn only when number or colour change.
#include "platform/mesh_batch.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace kit {

class Right_number : public platform::MeshBatch {
public:
    Right_number(std::int32_t number, std::string atlas, int gap = -2);

    void set_number(std::int32_t number, const std::string& color = "white");

    std::int32_t number() const { return number_; }
    const std::string& n_color() const { return n_color_; }

private:
    std::string atlas_;
    int gap_;
    std::int32_t number_ = -1;
    std::string n_color_ = "white";
};

using Right_numberPtr = std::shared_ptr<Right_number>;

}  // namespace kit
