#pragma once
// The pictures of the board. Besides what every picture has they carry a resting scale, which
// highlights and pulses go back to, and the `effect` mark of the status icons that the legal
// moves make pulse.
#include "platform/image.hpp"

#include <memory>
#include <string_view>

namespace battle {

// The card and battle atlas, where every board picture lives.
inline constexpr std::string_view k_board_atlas = "asset_manager_2";
// The word atlas (fixed words as pictures).
inline constexpr std::string_view k_word_atlas = "asset_manager";

class Board_image : public platform::Image {
public:
    explicit Board_image(platform::TexturePtr texture) : platform::Image(std::move(texture)) {}

    double default_scale = 1;
    bool effect = false;
};

using Board_imagePtr = std::shared_ptr<Board_image>;

// A picture centred on its position (a missing picture draws nothing and leaves a trace line).
Board_imagePtr board_picture(std::string_view key, std::string_view manager = k_board_atlas);
// Sets the scale and remembers it as the resting scale.
void rest_scale(Board_image& image, double scale);
// Another picture in the same image, at its own size and centred again.
void swap_picture(platform::Image& image, std::string_view key, std::string_view manager = k_board_atlas);

}  // namespace battle
