#pragma once

#include <cstdint>
#include <vector>

#include "tools/assetgen/canvas.hpp"

// What the card pictures are drawn with: a figure of outlined, lit parts placed by a frame that
// turns the figure's own coordinates into the canvas's, so one drawing serves every size and
// both facings.
namespace assetgen::art {

inline constexpr float pi = 3.14159265358979F;

// A small deterministic stream of numbers per picture, so each picture is stable.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : seed_(seed) {}
    float next();
    float range(float lo, float hi) { return lo + (hi - lo) * next(); }
    int pick(int n);
    bool chance(float p) { return next() < p; }

private:
    std::uint32_t seed_;
    std::uint32_t counter_ = 0;
};

// Rotates the colour about the grey axis (amount in turns), keeping its brightness.
Color hue_shift(const Color& c, float turns);
Color with_alpha(Color c, float a);
Color lighter(const Color& c, float t);
Color darker(const Color& c, float t);
float luminance(const Color& c);

// The figure's coordinates: x towards the way it faces, y down, in pixels of the figure at
// scale 1; origin is where the figure stands (or hovers) on the canvas.
struct Frame {
    Point origin;
    float scale = 1.0F;
    bool mirrored = false;

    Point at(float x, float y) const { return {origin.x + (mirrored ? -x : x) * scale, origin.y + y * scale}; }
    Point at(Point p) const { return at(p.x, p.y); }
    float len(float v) const { return v * scale; }
    // A clockwise turn in the figure becomes one in the canvas the mirror way round.
    float turn(float radians) const { return mirrored ? -radians : radians; }
};

// How a part takes the light: every part is lit from the upper left.
enum class Finish {
    matte,   // cloth, skin, fur: rounded with a soft shade
    metal,   // steel, gold: harder shade and a highlight
    glossy,  // slime, eyes, gems: a sharp bright highlight
    flat,    // no shade: marks and painted patterns
    glow,    // gives light: bright, unshaded, with a halo
};

class Figure {
public:
    Figure(const Frame& frame, const Color& ink);

    const Frame& frame() const { return frame_; }
    const Color& ink() const { return ink_; }

    // Shapes in figure coordinates.
    Sdf circle(float x, float y, float r) const;
    Sdf ellipse(float x, float y, float rx, float ry, float turn = 0.0F) const;
    Sdf capsule(float x0, float y0, float x1, float y1, float r) const;
    // A rounded cone from one end to the other: limbs, horns, tails, claws.
    Sdf limb(float x0, float y0, float r0, float x1, float y1, float r1) const;
    // Rounded cones along a path, its radius running from r0 to r1: tails, serpents, tentacles.
    Sdf chain(const std::vector<Point>& points, float r0, float r1) const;
    Sdf poly(const std::vector<Point>& points) const;
    // A box centred on (x, y), turned clockwise.
    Sdf box(float x, float y, float w, float h, float r, float turn = 0.0F) const;

    // An outlined, lit part drawn over what is there: its outline shows where it crosses parts beneath.
    void add(const Sdf& shape, const Color& colour, Finish finish = Finish::matte);
    // A detail without an outline of its own (eyes, marks, patterns).
    void mark(const Sdf& shape, const Color& colour, Finish finish = Finish::flat);
    // A soft light around a point, drawn with the marks in order.
    void shine(float x, float y, float radius, const Color& colour);
    // Two eyes: pupils turned towards the way the figure faces, or glowing without pupils.
    void eyes(Point a, Point b, float r, bool glowing, const Color& glow_colour);

    bool empty() const { return layers_.empty(); }
    // The union of every outlined part, for halos and shadows.
    Sdf silhouette() const;
    void paint(Canvas& out) const;

private:
    struct Layer {
        Sdf shape;
        Color colour;
        Finish finish;
        bool outlined;
        float glow_radius;  // > 0: a soft light, not a shape
        Point glow_centre;
    };
    Frame frame_;
    Color ink_;
    std::vector<Layer> layers_;
    std::vector<Sdf> outlined_;
};

// The lit colour of a part at a point, from its distance field's slope (a rounded relief).
Color lit_colour(const Sdf& shape, float x, float y, const Color& colour, Finish finish, float bevel);

// A ground shadow under a figure.
void ground_shadow(Canvas& out, Point centre, float rx, float ry, float alpha);

}  // namespace assetgen::art
