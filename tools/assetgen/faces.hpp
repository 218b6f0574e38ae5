#pragma once

#include "tools/assetgen/manifest.hpp"

namespace assetgen {

// Character portraits: "fa_<c>_0" calm, "fa_<c>_1" happy (a winner), "fa_<c>_2" hurt; all
// 172 by 172, so the changed face covers the calm one exactly. "fa_<c>_circle" is the round
// avatar of the versus banner and the opponent tiles.
enum class Mood { calm, happy, hurt };
Canvas paint_face(const PaintContext& context, int character, Mood mood);
Canvas paint_face_circle(const PaintContext& context, int character);

}  // namespace assetgen
