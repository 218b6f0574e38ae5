#pragma once
// Large centred digits from the card and battle atlas: a card's live cost and the jewel's Force
// cost. Only the number is compared, so a new colour alone redraws nothing. The card face bakes
// the digit pictures into its own batch through image_a and image_p.
#include "kit/digit_row.hpp"
#include "kit/pop.hpp"
#include "platform/image.hpp"
#include "platform/mesh_batch.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kit {

class Big_number : public platform::MeshBatch {
public:
    explicit Big_number(std::int32_t number, const std::string& color = "white");

    void set_number(std::int32_t number, const std::string& color = "white", bool pop = false);
    // Draws whatever was drawn before: for a card that has become another card, whose cost may
    // equal the old live cost while its colour must go back to white.
    void force_number(std::int32_t number, const std::string& color = "white", bool pop = false);

    // Digits drawn, and digit k's picture and x position (from 0, left to right; null and 0
    // beyond the row).
    int r_length() const { return int(laid_.digits.size()); }
    platform::ImagePtr image_a(int k) const;
    int image_p(int k) const;
    // The sign of a negative number, when one was drawn (not a digit, so not in image_a).
    const platform::ImagePtr& minus_image() const { return laid_.minus; }

    std::int32_t number() const { return number_; }
    const std::string& now_color() const { return now_color_; }
    bool popping() const { return pop_.running(); }

private:
    std::int32_t number_ = -1;
    std::string now_color_ = "white";
    LaidNumber laid_;
    Pop pop_;
};

using Big_numberPtr = std::shared_ptr<Big_number>;

}  // namespace kit
