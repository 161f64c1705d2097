/*
 * Downloads a picture and shows it as a child image fitted into a fixed box. The loader's complete
 * signal leads through decode and show to COMPLETE; a loader error or refused bytes lead to fail
 * and IO_ERROR. All loads share one loader, so it is closed before the next request starts.
 */
#include "platform/controls/RemoteImage.h"

#include <algorithm>

#include "platform/display/PictureDecoder.h"
#include "platform/util/Log.h"

namespace zt {

RemoteImage::RemoteImage(float width, float height)
    : _boxWidth(std::max(0.0f, width)), _boxHeight(std::max(0.0f, height)) {
    _loader.complete.connect([this](const std::string& body) { onLoaded(body); }, this);
    _loader.ioError.connect([this](const HttpError& e) {
        // Status 0 means that no HTTP answer came at all.
        fail(e.status ? "status " + std::to_string(e.status) : std::string("no connection"));
    }, this);
}

RemoteImage::~RemoteImage() = default;

void RemoteImage::load(const std::string& url) {
    _loader.close();
    _url = url;
    if (url.empty()) return;
    _loader.load(HttpRequest(url));
}

void RemoteImage::cancel() { _loader.close(); }

Texture::Ptr RemoteImage::decode(const std::string& bytes) {
    SDL_Surface* surface = PictureDecoder::decode(bytes, limits(), "RemoteImage.decode", "the reply");
    if (!surface) return nullptr;
    Texture::Ptr texture = Texture::fromSurface(surface, 1);
    // The surface is freed here whether or not a texture was made from it.
    SDL_FreeSurface(surface);
    return texture;
}

void RemoteImage::onLoaded(const std::string& body) {
    Texture::Ptr texture = decode(body);
    if (!texture) {
        fail("no picture");
        return;
    }
    show(std::move(texture));
    dispatchEventWith(Event::COMPLETE);
}

void RemoteImage::fail(const std::string& reason) {
    ZT_TRACE("RemoteImage.load", "cannot load \"", HttpLoader::describe(_url), "\": ", reason);
    dispatchEventWith(IO_ERROR, false, reason);
}

void RemoteImage::show(Texture::Ptr texture) {
    if (_image) {
        removeChild(_image.get());
        _image.reset();
    }
    texture->setSmoothing(TextureSmoothing::BILINEAR);
    _image = std::make_shared<Image>(texture);
    const float tw = texture->width(), th = texture->height();
    // The smaller ratio makes both sides fit: a 400x400 picture in a 200x100 box gets k = 0.25, is
    // drawn 100x100 and sits at x = 50, y = 0. Smaller pictures are enlarged the same way.
    const float k = (tw > 0 && th > 0) ? std::min(_boxWidth / tw, _boxHeight / th) : 0;
    _image->setScale(k);
    _image->setPosition((_boxWidth - tw * k) / 2, (_boxHeight - th * k) / 2);
    addChild(_image);
}

// Reports the box and not the picture, so layout around it does not shift when a load finishes.
Rect RemoteImage::getBounds(const DisplayObject* targetSpace) const {
    return getTransformationMatrix(targetSpace).transformRect(Rect{0, 0, _boxWidth, _boxHeight});
}

void RemoteImage::dispose() {
    _loader.close();
    _image.reset();
    Sprite::dispose();
}

}  // namespace zt
