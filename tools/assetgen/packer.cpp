/*
 * Packs named rectangles onto a single page and reports the page size and each position. pack()
 * checks and sorts the items, then has both shelve() and skyline() lay them out at several page
 * widths, and keeps the smallest page. Both packers return a Shelves as a candidate, and a height
 * above the allowed side is the only sign that a layout failed, so pack() must test it before
 * comparing areas. The packers check nothing themselves and rely on pack() for positive sizes and
 * a page at least as wide as the widest item.
 */
#include "tools/assetgen/packer.hpp"

#include <algorithm>
#include <set>

namespace assetgen {

namespace {

struct Shelves {
    int width = 0;
    int height = 0;
    std::vector<Placement> placements;
};

Shelves shelve(const std::vector<PackItem>& items, int page_width, int padding) {
    Shelves out;
    int x = 0;
    int y = 0;
    int shelf_height = 0;
    for (const PackItem& item : items) {
        // Padding is not counted at the right edge, and x > 0 stops a new shelf from opening
        // before anything stands on the current one. With a page of 100 and padding 2, a 60x30
        // item leaves x at 62; a 40x20 item would end at 102, so it starts a shelf at y = 32 and
        // the height becomes 52.
        if (x > 0 && x + item.width > page_width) {
            y += shelf_height + padding;
            x = 0;
            shelf_height = 0;
        }
        out.placements.push_back(Placement{item.name, x, y, item.width, item.height});
        out.width = std::max(out.width, x + item.width);
        shelf_height = std::max(shelf_height, item.height);
        x += item.width + padding;
    }
    out.height = y + shelf_height;
    return out;
}

// Skyline bottom-left: each item goes where its top edge ends lowest, leftmost on a tie. It
// fills the gaps under short items that shelves leave, which matters on the large card page.
Shelves skyline(const std::vector<PackItem>& items, int page_width, int padding, int max_height) {
    struct Segment {
        int x;
        int y;
        int width;
    };
    Shelves out;
    // Each item claims its padding on the right, so the line is one padding wider than the page;
    // otherwise an item exactly page_width wide would never fit.
    std::vector<Segment> line{{0, 0, page_width + padding}};
    for (const PackItem& item : items) {
        const int w = item.width + padding;
        int best_y = -1;
        int best_x = 0;
        std::size_t best_i = 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            // Segments are kept in order of x, so once one starts too far right, all later ones do
            // too.
            if (line[i].x + w > page_width + padding) {
                break;
            }
            int y = 0;
            int covered = 0;
            // The item rests on the highest segment it spans: 50 wide over segments of width 30 at
            // y 0 and width 40 at y 12, it lands at y 12.
            for (std::size_t j = i; j < line.size() && covered < w; ++j) {
                y = std::max(y, line[j].y);
                covered += line[j].width;
            }
            if (covered < w) {
                break;
            }
            if (best_y < 0 || y < best_y) {
                best_y = y;
                best_x = line[i].x;
                best_i = i;
            }
        }
        if (best_y < 0 || best_y + item.height > max_height) {
            // pack() passes its max_size as max_height, so this height makes it skip the candidate
            // and its partial placements.
            out.height = max_height + 1;  // does not fit
            return out;
        }
        out.placements.push_back(Placement{item.name, best_x, best_y, item.width, item.height});
        out.width = std::max(out.width, best_x + item.width);
        out.height = std::max(out.height, best_y + item.height);
        // Raise the skyline under the item, splitting the last segment it covers.
        const Segment raised{best_x, best_y + item.height + padding, w};
        std::size_t j = best_i;
        int left = w;
        while (j < line.size() && left > 0) {
            // Erasing brings the next segment to index j, so j does not advance. For w = 50 over
            // widths 30 and 40, the first goes, then the second moves right by 20 and keeps 20.
            if (line[j].width <= left) {
                left -= line[j].width;
                line.erase(line.begin() + static_cast<std::ptrdiff_t>(j));
            } else {
                line[j].x += left;
                line[j].width -= left;
                left = 0;
            }
        }
        line.insert(line.begin() + static_cast<std::ptrdiff_t>(best_i), raised);
        // Merge neighbours of equal height so the search stays short.
        for (std::size_t k = 0; k + 1 < line.size();) {
            if (line[k].y == line[k + 1].y) {
                line[k].width += line[k + 1].width;
                line.erase(line.begin() + static_cast<std::ptrdiff_t>(k + 1));
            } else {
                ++k;
            }
        }
    }
    return out;
}

}  // namespace

PackResult pack(std::vector<PackItem> items, const PackOptions& options) {
    PackResult result;
    std::set<std::string> names;
    int widest = 0;
    for (const PackItem& item : items) {
        // Unique names also mean that the sort below never meets a tie, which keeps the order
        // fixed although std::sort is not stable.
        if (!names.insert(item.name).second) {
            result.error = "region \"" + item.name + "\" is listed twice";
            return result;
        }
        if (item.width <= 0 || item.height <= 0) {
            result.error = "region \"" + item.name + "\" has no pixels";
            return result;
        }
        if (item.width > options.max_size || item.height > options.max_size) {
            result.error = "region \"" + item.name + "\" is larger than a page";
            return result;
        }
        widest = std::max(widest, item.width);
    }
    if (items.empty()) {
        result.ok = true;
        return result;
    }
    std::sort(items.begin(), items.end(), [](const PackItem& a, const PackItem& b) {
        return a.height != b.height ? a.height > b.height : a.name < b.name;
    });

    // With a widest item of 300 and a limit of 2048, the widths tried are 300, 512, 1024 and 2048.
    // The limit can also turn up as a power of two, hence the removal of duplicates.
    std::vector<int> widths{widest, options.max_size};
    for (int w = 1; w <= options.max_size; w *= 2) {
        if (w > widest) {
            widths.push_back(w);
        }
    }
    std::sort(widths.begin(), widths.end());
    widths.erase(std::unique(widths.begin(), widths.end()), widths.end());

    bool found = false;
    Shelves best;
    std::vector<Shelves> candidates;
    for (const int w : widths) {
        candidates.push_back(shelve(items, w, options.padding));
        candidates.push_back(skyline(items, w, options.padding, options.max_size));
    }
    for (Shelves& candidate : candidates) {
        if (candidate.height > options.max_size) {
            continue;
        }
        const auto area = static_cast<long long>(candidate.width) * candidate.height;
        const auto best_area = static_cast<long long>(best.width) * best.height;
        const auto side = std::max(candidate.width, candidate.height);
        const auto best_side = std::max(best.width, best.height);
        // On equal area the shorter long side wins, so 512x512 beats 1024x256. Full ties keep the
        // earlier candidate, which is the narrower width, and shelves before skyline.
        if (!found || area < best_area || (area == best_area && side < best_side)) {
            best = std::move(candidate);
            found = true;
        }
    }
    if (!found) {
        result.error = "regions do not fit on one " + std::to_string(options.max_size) + " page";
        return result;
    }
    result.ok = true;
    result.width = best.width;
    result.height = best.height;
    result.placements = std::move(best.placements);
    return result;
}

}  // namespace assetgen
