#include "platform/display/ScreenBlend.h"

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/RenderTexture.h"

namespace zt {

void ScreenBlend::Composition::collect(DisplayObject& o, float alpha, std::vector<Piece>& out) {
    auto* container = dynamic_cast<DisplayObjectContainer*>(&o);
    if (!container) {
        out.push_back({&o, alpha});
        return;
    }
    const float inner = alpha * o.alpha();
    for (const auto& child : container->children())
        if (child && child->visible() && child->alpha() > 0) collect(*child, inner, out);
}

ScreenBlend::Composition::Composition(DisplayObject& object, const Matrix& toPixels, int pixelWidth, int pixelHeight,
                                      float alpha)
    : _object(object), _toPixels(toPixels), _alpha(alpha), _out(pixelWidth, pixelHeight) {
    if (_out.empty() || !object.visible()) return;
    if (dynamic_cast<DisplayObjectContainer*>(&object))
        collect(object, alpha, _pieces);
    else
        _pieces.push_back({&object, alpha});
}

ScreenBlend::Composition::~Composition() = default;

void ScreenBlend::Composition::step() {
    if (done()) return;
    const Piece piece = _pieces[_next++];
    // One scratch canvas in pixels (scale 1), cleared before each piece on
    // the renderer: the canvas is not uploaded again for it.
    if (!_scratch)
        _scratch = std::make_unique<RenderTexture>(static_cast<float>(_out.width), static_cast<float>(_out.height), 1);
    // Piece space -> object space -> pixels. The object itself has no
    // transform here; the piece's own transform is part of the chain.
    const bool whole = piece.object == &_object;
    const Matrix m = whole ? _toPixels : piece.object->getTransformationMatrix(&_object) * _toPixels;
    const float pieceAlpha = whole ? _alpha : piece.alpha;
    _scratch->drawBundled([&] {
        _scratch->clear();
        _scratch->draw(*piece.object, m, pieceAlpha);
    });
    PixelImage layer;
    layer.width = _out.width;
    layer.height = _out.height;
    layer.rgba = _scratch->readPixels();
    if (layer.rgba.size() < _out.rgba.size()) return;
    pixels::screenOver(_out, layer, 0, 0, 1.0f);
}

PixelImage ScreenBlend::compose(DisplayObject& object, const Matrix& toPixels, int pixelWidth, int pixelHeight,
                                float alpha) {
    Composition c(object, toPixels, pixelWidth, pixelHeight, alpha);
    c.finish();
    return std::move(c.image());
}

}  // namespace zt
