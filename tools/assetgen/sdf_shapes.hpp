#pragma once

#include <vector>

#include "tools/assetgen/canvas.hpp"

namespace assetgen {

// Distance fields for the procedural art, combined by union and grown for outlines.
Sdf ellipse_sdf(Point centre, float rx, float ry);
Sdf capsule_sdf(Point a, Point b, float radius);
Sdf polygon_sdf(std::vector<Point> points);
Sdf united(const Sdf& a, const Sdf& b);
Sdf grown(const Sdf& shape, float by);
Sdf cut(const Sdf& shape, const Sdf& hole);

// fill_sdf limited to a box, for small parts of a large canvas.
void fill_sdf_in(Canvas& canvas, const Sdf& shape, const Paint& paint, int x0, int y0, int x1, int y1);

}  // namespace assetgen
