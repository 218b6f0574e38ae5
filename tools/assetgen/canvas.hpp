#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace assetgen {

// Straight (not premultiplied) colour with components in [0, 1]; PNG stores straight alpha.
struct Color {
    float r = 0.0F;
    float g = 0.0F;
    float b = 0.0F;
    float a = 1.0F;
};

Color rgb(std::uint32_t hex, float alpha = 1.0F);
Color mix(const Color& from, const Color& to, float t);
Color scaled(const Color& c, float factor);

struct Pixel {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
    friend bool operator==(const Pixel&, const Pixel&) = default;
};

// An RGBA picture in memory, transparent when made. Rows top to bottom.
class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }

    Pixel& at(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    const Pixel& at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    const std::vector<Pixel>& pixels() const { return pixels_; }

    // Source-over compositing of one colour whose alpha is further scaled by coverage.
    void blend(int x, int y, const Color& c, float coverage = 1.0F);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
};

// Paint is evaluated at pixel centres, so gradients and patterns can depend on position.
using Paint = std::function<Color(float x, float y)>;
// Signed distance in pixels from a point to a shape's edge, negative inside.
using Sdf = std::function<float(float x, float y)>;

struct Point {
    float x = 0.0F;
    float y = 0.0F;
};

Paint solid(const Color& c);
Paint vertical_gradient(float y0, const Color& top, float y1, const Color& bottom);
Paint linear_gradient(Point from, const Color& start, Point to, const Color& end);
Paint radial_gradient(Point centre, float radius, const Color& inner, const Color& outer);

Sdf circle_sdf(Point centre, float radius);
Sdf rounded_rect_sdf(float x, float y, float w, float h, float radius);
Sdf ring_sdf(Point centre, float radius, float thickness);

// Anti-aliased fill: one pixel of soft edge along the distance field's zero line.
void fill_sdf(Canvas& canvas, const Sdf& shape, const Paint& paint);
void fill_rect(Canvas& canvas, int x, int y, int w, int h, const Paint& paint);
// Even-odd polygon fill with 4x4 supersampling, for shapes without a handy distance field.
void fill_polygon(Canvas& canvas, const std::vector<Point>& points, const Paint& paint);

// Composites src over dst with its top-left corner at (x, y); alpha scales the whole source.
void draw(Canvas& dst, const Canvas& src, int x, int y, float alpha = 1.0F);
// Uses src's alpha as a mask for paint (text and silhouettes in any gradient).
void draw_mask(Canvas& dst, const Canvas& mask, int x, int y, const Paint& paint);

Canvas crop(const Canvas& src, int x, int y, int w, int h);

// Deterministic hash noise in [0, 1): the same inputs give the same value on every run.
float hash_noise(std::uint32_t x, std::uint32_t y, std::uint32_t seed);
// Smooth value noise on a lattice of cell pixels that wraps every period cells.
float value_noise(float x, float y, float cell, std::uint32_t period_x, std::uint32_t period_y, std::uint32_t seed);

}  // namespace assetgen

namespace assetgen {

// Shape combinators for distance fields.
Sdf rotated(const Sdf& shape, Point centre, float radians);  // turns the shape clockwise about centre
Sdf stroke(const Sdf& shape, float width);                   // a band of the given width along the edge

}  // namespace assetgen
