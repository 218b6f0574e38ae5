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

} // namespace

PackResult pack(std::vector<PackItem> items, const PackOptions& options) {
  PackResult result;
  std::set<std::string> names;
  int widest = 0;
  for (const PackItem& item : items) {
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
  for (const int w : widths) {
    Shelves candidate = shelve(items, w, options.padding);
    if (candidate.height > options.max_size) {
      continue;
    }
    const auto area = static_cast<long long>(candidate.width) * candidate.height;
    const auto best_area = static_cast<long long>(best.width) * best.height;
    const auto side = std::max(candidate.width, candidate.height);
    const auto best_side = std::max(best.width, best.height);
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

} // namespace assetgen
