#include "platform/display/ScreenBlend.h"

#include <algorithm>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/RenderTexture.h"

namespace zt {
namespace {

struct Piece {
    DisplayObject* object;
    float alpha;  // the ancestors' alphas up to (and with) the composed object
};

void collectPieces(DisplayObject& o, float alpha, std::vector<Piece>& out) {
    auto* container = dynamic_cast<DisplayObjectContainer*>(&o);
    if (!container) {
        out.push_back({&o, alpha});
        return;
    }
    const float inner = alpha * o.alpha();
    for (const auto& child : container->children())
        if (child && child->visible() && child->alpha() > 0) collectPieces(*child, inner, out);
}

}  // namespace

PixelImage ScreenBlend::compose(DisplayObject& object, const Matrix& toPixels, int pixelWidth, int pixelHeight,
                                float alpha) {
    PixelImage out(pixelWidth, pixelHeight);
    if (out.empty() || !object.visible()) return out;

    std::vector<Piece> pieces;
    if (dynamic_cast<DisplayObjectContainer*>(&object)) {
        collectPieces(object, alpha, pieces);
    } else {
        pieces.push_back({&object, alpha});
    }
    if (pieces.empty()) return out;

    // One scratch canvas in pixels (scale 1), cleared before each piece.
    RenderTexture scratch(static_cast<float>(pixelWidth), static_cast<float>(pixelHeight), 1);
    for (const Piece& piece : pieces) {
        // Piece space -> object space -> pixels. The object itself has no
        // transform here; the piece's own transform is part of the chain.
        const Matrix m = (piece.object == &object)
                             ? toPixels
                             : piece.object->getTransformationMatrix(&object) * toPixels;
        const float pieceAlpha = piece.object == &object ? alpha : piece.alpha;
        scratch.clear();
        scratch.draw(*piece.object, m, pieceAlpha);
        const auto rgba = scratch.readPixels();
        if (rgba.size() < out.rgba.size()) continue;
        PixelImage layer(pixelWidth, pixelHeight);
        std::copy_n(rgba.begin(), layer.rgba.size(), layer.rgba.begin());
        pixels::screenOver(out, layer, 0, 0, 1.0f);
    }
    return out;
}

}  // namespace zt
