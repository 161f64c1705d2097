#pragma once
// A texture that display objects are drawn into. Its pixels are straight
// alpha: SDL blending into a cleared target leaves colours premultiplied, so
// after each drawing the pixels are read back and un-premultiplied once. The
// pixels stay in memory, so a lost device costs nothing but an upload; the
// drawing canvas exists only while drawing.
// Drawing needs a Renderer (the current one); without one it is a no-op with
// a trace line.
#include <functional>
#include <optional>

#include "platform/display/Texture.h"

namespace zt {

class DisplayObject;
class Renderer;

class RenderTexture : public Texture {
public:
    // Size in points; pixels = points * scale (at least 1x1).
    RenderTexture(float width, float height, float scale = 1);
    ~RenderTexture() override;

    // Draws the object with `matrix` (its own transform when not given) and
    // its alpha times `alpha`. Inside drawBundled the read-back waits for the end.
    void draw(DisplayObject& object, std::optional<Matrix> matrix = std::nullopt, float alpha = 1);
    void drawBundled(const std::function<void()>& block);
    // Paints with the renderer directly (its matrix maps this texture's
    // points to its pixels).
    void drawCustom(const std::function<void(Renderer&)>& paint);
    // Fills with one colour (transparent black by default).
    void clear(std::uint32_t rgb = 0, float alpha = 0);

    Renderer* renderer() const;

protected:
    void dropUpload() override;
    bool usesRenderer(SDL_Renderer* renderer) const override;

private:
    bool beginDrawing();
    void endDrawing();
    // `blank`: set when the canvas is new and the pixels were never drawn or
    // filled, so it is cleared instead of filled from them.
    SDL_Texture* canvas(SDL_Renderer* r, bool* blank = nullptr);

    SDL_Texture* _canvas = nullptr;
    SDL_Renderer* _canvasRenderer = nullptr;
    std::uint64_t _canvasGeneration = 0;
    Renderer* _drawingRenderer = nullptr;
    int _bundleDepth = 0;
    bool _drawing = false;
};

}  // namespace zt
