#pragma once
// Textures are shared handles (std::shared_ptr<Texture>). A root texture
// holds its pixels in memory (straight-alpha RGBA) and uploads them to the
// renderer on first use, so it can be rebuilt after a lost device. A picture
// that can be decoded again (from a file, or from bytes the program carries)
// keeps no copy once uploaded: its decoder gives the pixels again to a
// read-back or a new upload. A sub-texture is a region of another texture
// (an atlas entry) with an optional frame (the untrimmed size); it keeps its
// parent alive.
// Sizes are in points: pixels divided by the texture's scale.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Geometry.h"

namespace zt {

// "Trilinear" means linear here: SDL has no mipmaps.
enum class TextureSmoothing { NONE, BILINEAR, TRILINEAR };

class Texture : public std::enable_shared_from_this<Texture> {
public:
    using Ptr = std::shared_ptr<Texture>;
    // Decodes a picture: a new surface (the caller frees it), or nullptr with
    // a trace line. It must give the same picture every time.
    using Decoder = std::function<SDL_Surface*()>;

    // Copies the surface's pixels (any format). nullptr for a null surface.
    static Ptr fromSurface(SDL_Surface* surface, float scale = 1);
    // Loads a PNG (or any format SDL_image reads); nullptr with a trace line
    // when the file is missing or broken.
    static Ptr fromFile(const std::string& path, float scale = 1);
    // Decodes the picture now and uploads it at once when there is a current
    // renderer (else its pixels wait for the first draw); from then on only
    // the upload holds it, and read-backs and lost devices decode it again.
    // `name` names the picture in trace lines. nullptr when the first decode
    // gives nothing.
    static Ptr fromDecoder(std::string name, Decoder decode, float scale = 1);
    // Straight-alpha RGBA bytes, w*h*4 of them; nullptr when too short.
    static Ptr fromPixels(const std::uint8_t* rgba, int w, int h, float scale = 1);
    static Ptr fromPixels(const std::vector<std::uint8_t>& rgba, int w, int h, float scale = 1);
    // One colour, w x h points.
    static Ptr fromColor(float w, float h, std::uint32_t rgb, float alpha = 1, float scale = 1);
    // A region (in the parent's points) with an optional frame: the frame's
    // x/y are the offset of the untrimmed picture (usually <= 0) and its size
    // the untrimmed size. The region is clamped to the parent.
    static Ptr sub(Ptr parent, Rect region, std::optional<Rect> frame = std::nullopt);

    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Size in points (the frame's size when there is a frame).
    float width() const;
    float height() const;
    float scale() const { return _scale; }
    // Size in pixels of the region.
    int nativeWidth() const;
    int nativeHeight() const;
    const std::optional<Rect>& frame() const { return _frame; }
    // The region in the parent's points (the whole texture for a root).
    const Rect& region() const { return _region; }
    // The region in pixels of the root texture.
    const Rect& rootPixelRegion() const { return _rootPixelRegion; }
    const Ptr& parent() const { return _parent; }
    Texture& root() { return *_root; }
    const Texture& root() const { return *_root; }
    bool isRoot() const { return !_parent; }

    TextureSmoothing smoothing() const { return _smoothing; }
    void setSmoothing(TextureSmoothing s) { _smoothing = s; }

    // Straight-alpha RGBA of this texture's region (row by row); a picture
    // with a decoder is decoded again for it.
    std::vector<std::uint8_t> readPixels() const;
    // Whether every pixel of it is fully opaque (false when it cannot be read).
    bool isOpaque() const;
    // Bytes of pixels the root holds in memory besides its upload (0 for an
    // uploaded picture that can be decoded again).
    std::size_t heldPixelBytes() const { return root()._pixels.size(); }
    // Replaces the pixels of a root texture (same size); false otherwise.
    bool updatePixels(const std::vector<std::uint8_t>& rgba);

    // The renderer's texture for the root, uploaded (again) when needed.
    // nullptr with a trace line when the upload fails.
    SDL_Texture* sdlTexture(SDL_Renderer* renderer) {
        // Inline for the usual case (uploaded and unchanged): every quad of
        // every frame asks.
        const Texture& rt = *_root;
        if (rt._upload && rt._uploadRenderer == renderer && !rt._uploadDirty) return rt._upload;
        return uploadFor(renderer);
    }

    // Drops every uploaded texture; the next draw uploads them again. The
    // app calls it on SDL_RENDER_TARGETS_RESET / SDL_RENDER_DEVICE_RESET.
    static void restoreAll();
    // Destroys the uploads made for one renderer (before it goes away).
    static void releaseRenderer(SDL_Renderer* renderer);
    // Number of root textures alive (tests, leak checks).
    static std::size_t liveRootCount();
    // Root textures made since the start (the frame statistics count the
    // new ones of each frame); never reset, read as differences.
    static std::uint64_t createdCount();

protected:
    Texture(int pixelWidth, int pixelHeight, float scale);
    // Pixels of a root texture, straight alpha, nativeWidth*nativeHeight*4.
    std::vector<std::uint8_t>& pixels() { return _pixels; }
    // Call after changing pixels(): the next draw uploads them again.
    void markPixelsChanged();
    // Counts changes of the pixels.
    std::uint64_t pixelGeneration() const { return _generation; }
    // Whether something was uploaded for this renderer.
    virtual bool usesRenderer(SDL_Renderer* renderer) const;
    // Forgets (and destroys) what was uploaded; subclasses drop their own too.
    virtual void dropUpload();

private:
    Texture(Ptr parent, Rect region, std::optional<Rect> frame);
    struct NoPixels {};
    Texture(int pixelWidth, int pixelHeight, float scale, NoPixels);

    Ptr _parent;
    Rect _region;
    std::optional<Rect> _frame;
    float _scale = 1;
    int _pixelWidth = 0;
    int _pixelHeight = 0;
    TextureSmoothing _smoothing = TextureSmoothing::BILINEAR;
    // Fixed at creation (drawing asks for them every frame).
    Texture* _root = this;
    Rect _rootPixelRegion;

    // The picture again as an RGBA32 surface the caller frees (nullptr, with
    // a trace line, when it fails or changed size).
    SDL_Surface* decodeAgain() const;
    // sdlTexture() when the root's upload is missing, stale or for another
    // renderer.
    SDL_Texture* uploadFor(SDL_Renderer* renderer);
    // Creates the renderer's texture when needed; false when it can't.
    bool ensureUpload(SDL_Renderer* renderer);
    // Uploads rows of RGBA32 pixels `pitch` bytes apart.
    void upload(const void* rgba, int pitch);

    // Root only.
    std::vector<std::uint8_t> _pixels;
    Decoder _decode;          // gives the pixels again; empty when they exist only here
    std::string _sourceName;  // names the decoded picture in trace lines
    SDL_Texture* _upload = nullptr;
    SDL_Renderer* _uploadRenderer = nullptr;
    bool _uploadDirty = true;
    std::uint64_t _generation = 0;
};

}  // namespace zt
