#pragma once
// A centred integer with its sign and a short pop (attack and health on the board, prices and
// counts in the menus). Redrawn only when the signed number or the colour change.
#include "kit/pop.hpp"
#include "platform/mesh_batch.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace kit {

class Center_number : public platform::MeshBatch {
public:
    // Draws the number in white at once, without the pop.
    Center_number(std::int32_t number, std::string atlas, int gap = -10);

    void set_number(std::int32_t number, const std::string& color = "white", bool pop = true);

    // The magnitude and the colour last drawn.
    std::int32_t number() const { return number_; }
    const std::string& tcolor() const { return tcolor_; }
    bool popping() const { return pop_.running(); }

private:
    std::string atlas_;
    int gap_;
    std::int32_t signed_ = -1;
    std::int32_t number_ = -1;
    std::string tcolor_ = "white";
    Pop pop_;
};

using Center_numberPtr = std::shared_ptr<Center_number>;

}  // namespace kit
