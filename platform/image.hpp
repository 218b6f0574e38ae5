#pragma once
// Leaves of the display tree that draw one rectangle: a coloured quad, or a picture.
#include "platform/display_object.hpp"
#include "platform/texture.hpp"

namespace platform {

class Quad : public DisplayObject {
public:
    Quad(double width, double height, Color color = {});
    static std::shared_ptr<Quad> make(double width, double height, std::uint32_t rgb = 0xffffff) {
        return std::make_shared<Quad>(width, height, Color::rgb(rgb));
    }

    Color color() const { return color_; }
    void set_color(Color c) { color_ = c; }
    void set_color_rgb(std::uint32_t rgb) { color_ = Color::rgb(rgb, color_.a); }
    // The quad's own (unscaled) size.
    double local_width() const { return w_; }
    double local_height() const { return h_; }
    void set_local_size(double w, double h) {
        w_ = w;
        h_ = h;
    }

    double get_property(std::string_view name) const override;
    bool set_property(std::string_view name, double value) override;

protected:
    Rect local_rect() const override { return {0, 0, w_, h_}; }
    void render_self(RenderSupport& out, const Matrix& m, double alpha) override;

    double w_, h_;
    Color color_;
};

class Image : public Quad {
public:
    explicit Image(TexturePtr texture);
    static std::shared_ptr<Image> make(TexturePtr texture) { return std::make_shared<Image>(std::move(texture)); }

    const TexturePtr& texture() const { return texture_; }
    // Swaps the picture and keeps the image's size; readjust_size() takes the new picture's size.
    void set_texture(TexturePtr texture);
    void readjust_size();
    bool smoothing() const { return smoothing_; }
    void set_smoothing(bool s) { smoothing_ = s; }

    // Appends this image's quad in the space given by m (used by render and by mesh batches).
    void emit(RenderSupport& out, const Matrix& m, double alpha, Color tint, BlendMode blend) const;

protected:
    void render_self(RenderSupport& out, const Matrix& m, double alpha) override;

private:
    TexturePtr texture_;
    bool smoothing_ = true;
};

using ImagePtr = std::shared_ptr<Image>;
using QuadPtr = std::shared_ptr<Quad>;

}  // namespace platform
