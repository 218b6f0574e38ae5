#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/assetgen/canvas.hpp"
#include "tools/assetgen/outcome.hpp"
#include "tools/assetgen/packer.hpp"

namespace assetgen {

struct AtlasPicture {
    std::string key;
    Canvas canvas;
    bool trim = true;  // cut transparent borders; the region then records its original frame
};

// One region as the atlas description states it. frame_x and frame_y are the negative
// offset of the stored rectangle inside the original frame (0 or less).
struct AtlasRegion {
    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool trimmed = false;
    int frame_x = 0;
    int frame_y = 0;
    int frame_width = 0;
    int frame_height = 0;
};

struct Atlas {
    Canvas page;
    std::vector<AtlasRegion> regions;  // in name order
};

struct TrimmedPicture {
    Canvas canvas;
    int left = 0;
    int top = 0;
};

// The smallest rectangle holding every pixel with alpha. A wholly transparent picture
// keeps its size: it is still a picture the game places and hit-tests.
TrimmedPicture trim_transparent(const Canvas& canvas);

// The picture cut to its ink with an even transparent margin, so that placing it by its
// centre centres what is drawn (fonts leave more room above letters than below).
Canvas fit_to_ink(const Canvas& canvas, int margin);

Outcome build_atlas(const std::vector<AtlasPicture>& pictures, Atlas& out, const PackOptions& options = {});

std::string atlas_xml(const Atlas& atlas, const std::string& image_path);

// Writes <dir>/<name>.png and <dir>/<name>.xml.
Outcome write_atlas(const Atlas& atlas, const std::filesystem::path& dir, const std::string& name);

}  // namespace assetgen
