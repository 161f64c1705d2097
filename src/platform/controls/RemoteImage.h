#pragma once
// A picture loaded from a web address into a box: the picture is scaled to
// fit the box with its proportions kept and centred in it. A picture larger
// than it is shown is kept at the size it is shown at (in device pixels),
// not at the size it came in. On success the
// image dispatches Event::COMPLETE (not bubbling) once per load; a failed
// download, or a reply that is no picture, dispatches IO_ERROR (data: a
// short reason, a std::string) and leaves the box empty.
//
// Only PNG and JPEG are shown, checked by the picture decoder before any
// decoding: a picture over kMaxSide pixels on a side or kMaxPixels in all
// is refused from its header (a phone could not hold it as a texture, and
// the decode would stall the frames), and a reply over kMaxBytes is refused
// before anything is decoded.
#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/PictureDecoder.h"
#include "platform/display/Sprite.h"
#include "platform/net/HttpLoader.h"

namespace zt {

class RemoteImage : public Sprite {
public:
    static constexpr const char* IO_ERROR = "ioError";
    static constexpr int kMaxSide = 4096;
    static constexpr std::size_t kMaxPixels = std::size_t(2048) * 2048;
    static constexpr std::size_t kMaxBytes = std::size_t(4) << 20;

    RemoteImage(float width, float height);
    ~RemoteImage() override;

    // Starts loading (a load under way is dropped first). An empty address
    // loads nothing and sends nothing.
    void load(const std::string& url);
    // Drops a load under way; nothing is sent for it.
    void cancel();
    bool isLoading() const { return _loader.loading(); }
    bool isLoaded() const { return _image != nullptr; }
    const std::string& source() const { return _url; }

    float boxWidth() const { return _boxWidth; }
    float boxHeight() const { return _boxHeight; }
    // The picture shown (nullptr before it has loaded).
    Image* image() const { return _image.get(); }

    // Decodes picture bytes (PNG or JPEG within the limits) into a texture,
    // shrunk to fit `fitWidth` x `fitHeight` pixels when it is larger (0: as
    // it came); nullptr when they are refused (with a trace line).
    static Texture::Ptr decode(const std::string& bytes, int fitWidth = 0, int fitHeight = 0);
    static PictureDecoder::Limits limits() { return {kMaxSide, kMaxPixels, kMaxBytes}; }

    Rect getBounds(const DisplayObject* targetSpace) const override;
    void dispose() override;

private:
    void onLoaded(const std::string& body);
    void fail(const std::string& reason);
    void show(Texture::Ptr texture);

    float _boxWidth, _boxHeight;
    std::string _url;
    HttpLoader _loader;
    std::shared_ptr<Image> _image;
};

}  // namespace zt
