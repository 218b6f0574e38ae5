#include "tools/assetgen/contact_sheet.hpp"

namespace assetgen {

Canvas contact_sheet(const Canvas& page, const std::vector<AtlasRegion>& regions) {
  Canvas out(page.width(), page.height());
  const Paint checker = [](float x, float y) {
    const bool odd = ((static_cast<int>(x) / 16) + (static_cast<int>(y) / 16)) % 2 != 0;
    return odd ? rgb(0x2a2a30) : rgb(0x1e1e24);
  };
  fill_rect(out, 0, 0, out.width(), out.height(), checker);
  draw(out, page, 0, 0);
  const Color edge = rgb(0x40e0ff, 0.6F);
  for (const AtlasRegion& r : regions) {
    fill_rect(out, r.x, r.y, r.width, 1, solid(edge));
    fill_rect(out, r.x, r.y + r.height - 1, r.width, 1, solid(edge));
    fill_rect(out, r.x, r.y, 1, r.height, solid(edge));
    fill_rect(out, r.x + r.width - 1, r.y, 1, r.height, solid(edge));
  }
  return out;
}

} // namespace assetgen
