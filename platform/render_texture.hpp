#pragma once
// A picture that display objects are drawn into. It is a Texture, so images show it like any
// other; its pixels change only when draw() or clear() is called (or a bundle ends).
//
// Drawing is done in software: the object's quads are rasterised by an offscreen SDL
// software renderer onto a transparent layer and composited over the picture's pixels, so
// the result is the same on every backend and every run. Window backends re-upload the
// picture when they next draw it.
#include "platform/render_support.hpp"
#include "platform/texture.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class DisplayObject;

class RenderTexture : public Texture {
public:
    // Transparent at first. Sizes below 1 are taken as 1.
    RenderTexture(int width, int height);
    ~RenderTexture();
    static std::shared_ptr<RenderTexture> make(int width, int height) {
        return std::make_shared<RenderTexture>(width, height);
    }

    int pixel_width() const { return source()->width(); }
    int pixel_height() const { return source()->height(); }

    // Draws `object` with its alpha, blend mode and filter times `alpha`, placed by its own
    // transform, or by `m` instead when given (in this picture's pixels). Returns false, with
    // last_error() set, when the software renderer cannot be had.
    bool draw(DisplayObject& object, const Matrix* m = nullptr, double alpha = 1);
    // Fills every pixel with the colour (transparent by default).
    void clear(Color color = {0, 0, 0, 0});
    // Runs `draws` (calls of draw()) and rasterises them together at the end: one pass for
    // many objects. Objects drawn in a bundle should be owned by shared pointers (they are
    // then held until the end); a stack object must outlive the bundle.
    bool bundle(const std::function<void()>& draws);

    const std::string& last_error() const { return error_; }

private:
    bool flush();

    std::unique_ptr<Renderer> renderer_;  // made at the first draw
    RenderSupport pending_;
    std::vector<std::shared_ptr<DisplayObject>> held_;  // drawn in the open bundle
    bool bundling_ = false;
    std::string error_;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace platform
