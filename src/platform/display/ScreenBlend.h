#pragma once
// The "screen" blend mode, which SDL_Renderer cannot do on every backend.
// An object drawn with it is composed on pixels: each of its pieces (the
// leaves of its subtree, in drawing order) is drawn alone into a scratch
// render texture and screen-blended onto the pieces drawn before it, at the
// piece's alpha times the alphas of its ancestors up to the object.
//
// Used once per picture (pre-rendered buttons), never per frame. Clip
// rectangles of containers inside the object are not applied to the pieces.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/display/PixelEffects.h"

namespace zt {

class DisplayObject;
class RenderTexture;

class ScreenBlend {
public:
    // Composes `object`'s subtree with the screen mode into a new straight-
    // alpha image of `pixelWidth` x `pixelHeight`; `toPixels` maps the
    // object's own space to image pixels (its own transform is not used).
    // `alpha` multiplies the object's own alpha.
    static PixelImage compose(DisplayObject& object, const Matrix& toPixels, int pixelWidth, int pixelHeight,
                              float alpha = 1);

    // The same composition a piece at a time, so that it can be spread over
    // frames; the picture is the same however it is split. The object and
    // its subtree must stay alive and unchanged until it is done.
    class Composition {
    public:
        Composition(DisplayObject& object, const Matrix& toPixels, int pixelWidth, int pixelHeight, float alpha = 1);
        ~Composition();
        Composition(const Composition&) = delete;
        Composition& operator=(const Composition&) = delete;

        bool done() const { return _next >= _pieces.size(); }
        // Composes the next piece (nothing once done).
        void step();
        void finish() {
            while (!done()) step();
        }
        // The picture so far; whole once done.
        PixelImage& image() { return _out; }

    private:
        struct Piece {
            DisplayObject* object;
            float alpha;  // the ancestors' alphas up to (and with) the composed object
        };
        DisplayObject& _object;
        Matrix _toPixels;
        float _alpha;
        PixelImage _out;
        std::vector<Piece> _pieces;
        std::size_t _next = 0;
        std::unique_ptr<RenderTexture> _scratch;

        static void collect(DisplayObject& o, float alpha, std::vector<Piece>& out);
    };
};

}  // namespace zt
