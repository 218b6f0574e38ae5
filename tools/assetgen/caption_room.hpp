#pragma once
// The room a text picture has where the game shows it. Most places take a picture as it comes; some are
// small (a word inside the turn-end button, a counter beside the deck, a label under the timer's digits),
// and there the picture is drawn no larger than the place allows, so that it never runs past its button,
// its neighbour or the screen's edge.
#include "tools/assetgen/canvas.hpp"
#include "tools/assetgen/manifest.hpp"

#include <optional>
#include <string>

namespace assetgen {

// The largest ink (without the picture's margin) the key's place leaves, in picture pixels: 0 for a side
// that is not limited.
struct CaptionRoom {
    int width = 0;
    int height = 0;
};
std::optional<CaptionRoom> caption_room(const std::string& key, Language language);

// The picture shrunk, in proportion, until its ink fits the room (a picture that fits stays as it is).
Canvas fit_to_room(const Canvas& picture, CaptionRoom room, int margin);

}  // namespace assetgen
