#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/manifest.hpp"

namespace assetgen {

// The battle's one-shot clips: each is a run of frames named <clip>_<nn> in name order, played at
// 50 frames a second and drawn at twice (or more) their size about the pivot of the effect layer's
// table, so a frame is twice the pivot in size.
struct EffectClip {
    std::string name;
    int width = 0;
    int height = 0;
    int frames = 0;
};
const std::vector<EffectClip>& effect_clips();

// Frame index counts from 0 to clip.frames - 1.
Canvas paint_effect_frame(const PaintContext& context, const EffectClip& clip, int index);

}  // namespace assetgen
