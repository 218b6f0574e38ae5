#pragma once

#include <string>
#include <vector>

namespace assetgen {

struct PackItem {
    std::string name;
    int width = 0;
    int height = 0;
};

struct Placement {
    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct PackOptions {
    int padding = 2;      // empty pixels between neighbouring regions, so filtering never bleeds
    int max_size = 2048;  // the largest page side a phone-class GPU is sure to take
};

struct PackResult {
    bool ok = false;
    std::string error;
    int width = 0;
    int height = 0;
    std::vector<Placement> placements;  // in packing order
};

// Shelf packing of one page. Items are sorted by height (tallest first) and then by name, so
// the result depends only on the set of items, never on the order they were listed in. Of
// the page widths tried, the smallest page area wins.
PackResult pack(std::vector<PackItem> items, const PackOptions& options = {});

}  // namespace assetgen
