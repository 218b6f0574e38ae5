/*
 * Packs named pictures onto one page and writes that page as a PNG beside an XML list of its
 * regions. build_atlas trims the pictures that ask for it, hands their sizes to pack and copies
 * the pixels to the places it gets back; atlas_xml turns the regions into text, and write_atlas
 * puts both on disk. The key ties these steps together, so it may occur once per atlas. What
 * trimming cuts off is recorded as a frame, from which a reader of the XML can restore the full
 * size and position.
 */
#include "tools/assetgen/atlas.hpp"

#include <pugixml.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "tools/assetgen/png.hpp"

namespace assetgen {

// The minima start past the far edge and the maxima at -1, so the first pixel with alpha sets all
// four, and a maximum still at -1 means there was none. Both ends are inclusive, hence the + 1:
// ink from x 10 to x 29 is 20 wide.
TrimmedPicture trim_transparent(const Canvas& canvas) {
    int min_x = canvas.width();
    int min_y = canvas.height();
    int max_x = -1;
    int max_y = -1;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (canvas.at(x, y).a != 0) {
                min_x = std::min(min_x, x);
                min_y = std::min(min_y, y);
                max_x = std::max(max_x, x);
                max_y = std::max(max_y, y);
            }
        }
    }
    if (max_x < 0) {
        return {canvas, 0, 0};
    }
    return {crop(canvas, min_x, min_y, max_x - min_x + 1, max_y - min_y + 1), min_x, min_y};
}

// The margin must be 0 or more, since it is also the position of the first ink pixel. A wholly
// transparent picture is not cut, so it comes back larger by the margin on each side.
Canvas fit_to_ink(const Canvas& canvas, int margin) {
    const Canvas ink = trim_transparent(canvas).canvas;
    Canvas out(ink.width() + 2 * margin, ink.height() + 2 * margin);
    for (int y = 0; y < ink.height(); ++y) {
        for (int x = 0; x < ink.width(); ++x) {
            out.at(x + margin, y + margin) = ink.at(x, y);
        }
    }
    return out;
}

Outcome build_atlas(const std::vector<AtlasPicture>& pictures, Atlas& out, const PackOptions& options) {
    std::map<std::string, TrimmedPicture> stored;
    std::map<std::string, const AtlasPicture*> originals;
    std::vector<PackItem> items;
    for (const AtlasPicture& picture : pictures) {
        if (picture.canvas.empty()) {
            return Outcome::failure("picture \"" + picture.key + "\" is empty");
        }
        TrimmedPicture trimmed = picture.trim ? trim_transparent(picture.canvas) : TrimmedPicture{picture.canvas, 0, 0};
        // The sizes are taken before the next statement moves the trimmed picture into the map.
        items.push_back(PackItem{picture.key, trimmed.canvas.width(), trimmed.canvas.height()});
        if (!stored.emplace(picture.key, std::move(trimmed)).second) {
            return Outcome::failure("picture \"" + picture.key + "\" is listed twice");
        }
        originals.emplace(picture.key, &picture);
    }
    const PackResult packed = pack(std::move(items), options);
    if (!packed.ok) {
        return Outcome::failure(packed.error);
    }
    // Up to here a failure leaves the caller's atlas as it was. With no pictures at all the page
    // still gets one pixel.
    out.page = Canvas(std::max(packed.width, 1), std::max(packed.height, 1));
    out.regions.clear();
    for (const Placement& place : packed.placements) {
        const TrimmedPicture& picture = stored.at(place.name);
        const Canvas& original = originals.at(place.name)->canvas;
        // Copy, not blend: the page keeps each picture's pixels exactly, alpha included.
        for (int y = 0; y < place.height; ++y) {
            for (int x = 0; x < place.width; ++x) {
                out.page.at(place.x + x, place.y + y) = picture.canvas.at(x, y);
            }
        }
        // A picture kept at its exact box (window tiles, backdrops) meets its neighbours edge to edge on
        // screen: its edge pixels are repeated one pixel into the padding, so that filtering at its
        // border blends with its own colour and not with the empty page (no seams between tiles).
        if (!originals.at(place.name)->trim && options.padding >= 2) {
            for (int y = -1; y <= place.height; ++y) {
                for (int x = -1; x <= place.width; ++x) {
                    const bool inside = x >= 0 && y >= 0 && x < place.width && y < place.height;
                    const int px = place.x + x, py = place.y + y;
                    // Clamping the source position gives the four corners of the ring the
                    // picture's own corner pixels. Two neighbours take one pixel each from the gap
                    // between them, which is why the padding must be at least 2.
                    if (inside || px < 0 || py < 0 || px >= out.page.width() || py >= out.page.height()) continue;
                    out.page.at(px, py) =
                        picture.canvas.at(std::clamp(x, 0, place.width - 1), std::clamp(y, 0, place.height - 1));
                }
            }
        }
        AtlasRegion region{place.name, place.x, place.y, place.width, place.height};
        // A 64 by 64 picture with ink at x 10 to 29 and y 5 to 44 is stored as 20 by 40, with the
        // frame -10, -5, 64, 64. One that had no border to cut counts as untrimmed and gets no
        // frame.
        region.trimmed = place.width != original.width() || place.height != original.height();
        if (region.trimmed) {
            region.frame_x = -picture.left;
            region.frame_y = -picture.top;
            region.frame_width = original.width();
            region.frame_height = original.height();
        }
        out.regions.push_back(region);
    }
    std::sort(out.regions.begin(), out.regions.end(),
              [](const AtlasRegion& a, const AtlasRegion& b) { return a.name < b.name; });
    return Outcome::success();
}

std::string atlas_xml(const Atlas& atlas, const std::string& image_path) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("TextureAtlas");
    root.append_attribute("imagePath") = image_path.c_str();
    for (const AtlasRegion& region : atlas.regions) {
        pugi::xml_node sub = root.append_child("SubTexture");
        sub.append_attribute("name") = region.name.c_str();
        sub.append_attribute("x") = region.x;
        sub.append_attribute("y") = region.y;
        sub.append_attribute("width") = region.width;
        sub.append_attribute("height") = region.height;
        if (region.trimmed) {
            sub.append_attribute("frameX") = region.frame_x;
            sub.append_attribute("frameY") = region.frame_y;
            sub.append_attribute("frameWidth") = region.frame_width;
            sub.append_attribute("frameHeight") = region.frame_height;
        }
    }
    std::ostringstream text;
    doc.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
    return text.str();
}

Outcome write_atlas(const Atlas& atlas, const std::filesystem::path& dir, const std::string& name) {
    const Outcome png = write_png(atlas.page, dir / (name + ".png"));
    if (!png.ok()) {
        return png;
    }
    const std::filesystem::path xml_path = dir / (name + ".xml");
    std::ofstream file(xml_path, std::ios::binary | std::ios::trunc);
    file << atlas_xml(atlas, name + ".png");
    // Closing flushes the stream, so the check below also catches a write that fails late. By then
    // the new PNG is already on disk.
    file.close();
    if (!file) {
        return Outcome::failure("cannot write " + xml_path.string());
    }
    return Outcome::success();
}

}  // namespace assetgen
