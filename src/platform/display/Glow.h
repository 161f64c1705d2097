#pragma once
// A glow: a blurred, tinted copy of another object's alpha, drawn beneath it.
// The glow is a display object of its own that follows its source: put it
// just beneath the source in the same parent, or inside a source container
// below its other children (`addBeneath` does either). It takes no touches
// and adds nothing to bounds.
//
// The picture is computed on pixels (PixelEffects) and cached as a texture,
// so it works on the software renderer too. It is rendered once; a change of
// blur (a pulse tweened through setBlur) is picked up at a bounded rate: at
// most every kFramesBetweenUpdates frames, or at once when the blur moved by
// more than kBlurStep points since the cached picture. Colour, strength,
// resolution and invalidate() redraw on the next frame.
//
// A pulse comes back to the same blurs again and again: the source is
// captured once, and the pictures are kept by blur, rounded to steps of
// kBlurRatio (a change too small to see), within kCacheBytes; a blur seen
// before costs neither a texture nor a blur pass.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Texture.h"

namespace zt {

class Glow : public DisplayObject {
public:
    static constexpr int kFramesBetweenUpdates = 4;
    static constexpr float kBlurStep = 1.0f;
    static constexpr float kBlurRatio = 1.06f;
    static constexpr std::size_t kCacheBytes = 4u << 20;

    struct Options {
        std::uint32_t color = 0x000000;  // 0xRRGGBB
        float strength = 1;              // multiplies the blurred alpha (capped at opaque)
        float blur = 1;                  // spread (Gaussian sigma) in points
        float resolution = 1;            // share of full detail the glow is computed at
        float scale = 1;                 // pixels per point of the source
    };

    Glow(std::shared_ptr<DisplayObject> source, Options options);
    ~Glow() override;

    // Makes a glow for `source` and places it beneath it: in the source's
    // parent just below it, or, when the source has no parent and is a
    // container, as its first child. Otherwise it stays unplaced (trace line).
    static std::shared_ptr<Glow> addBeneath(const std::shared_ptr<DisplayObject>& source, Options options);

    const Options& options() const { return _options; }
    float blur() const { return _options.blur; }
    void setBlur(float blur);
    void setColor(std::uint32_t rgb) override;
    void setStrength(float strength);
    void setResolution(float resolution);
    // The source looks different: redraw on the next frame.
    void invalidate() { _invalid = true; }

    // How often the picture has been computed (for tests and tuning); a
    // picture taken from the cache does not count.
    int updateCount() const { return _updates; }
    // How often the source has been drawn to make a picture.
    int captureCount() const { return _captures; }
    const Texture::Ptr& glowTexture() const { return _texture; }
    // Where the glow picture lies, in the source's space.
    Rect glowRect() const { return _rect; }

    Rect getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point) override { return nullptr; }
    void render(RenderSupport& support, float parentAlpha) override;
    void dispose() override;

private:
    void onFrame();
    void update(DisplayObject& source);
    bool sourceMatrix(DisplayObject& source, Matrix& out) const;
    void forgetPictures();

    struct Picture {
        int step = 0;  // the blur rounded: its kBlurRatio step in pixels
        Texture::Ptr texture;
        Rect rect;
        std::size_t bytes = 0;
        std::uint64_t used = 0;  // the frame it was last shown
    };

    std::weak_ptr<DisplayObject> _source;
    Options _options;
    Texture::Ptr _texture;
    Rect _rect;
    std::vector<Picture> _pictures;
    std::vector<std::uint8_t> _capture;  // the source's pixels, at _captureBounds
    int _captureWidth = 0, _captureHeight = 0;
    Rect _captureBounds;
    bool _captured = false;
    float _cachedBlur = -1;
    std::uint64_t _lastUpdateFrame = 0;
    bool _invalid = true;
    bool _updating = false;
    int _updates = 0;
    int _captures = 0;
};

}  // namespace zt
