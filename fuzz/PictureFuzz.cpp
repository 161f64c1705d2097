// The picture loader with the limits of pictures from outside: whatever the
// bytes, the result is refused or a picture within the limits.
#include "FuzzSupport.h"
#include "platform/controls/RemoteImage.h"
#include "platform/display/PictureDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zt::fuzz::quiet();
    const auto limits = zt::RemoteImage::limits();
    SDL_Surface* s = zt::PictureDecoder::decode(std::span(data, size), limits, "fuzz", "picture");
    if (!s) return 0;
    if (s->w > limits.maxSide || s->h > limits.maxSide ||
        std::size_t(s->w) * std::size_t(s->h) > limits.maxPixels)
        __builtin_trap();
    SDL_FreeSurface(s);
    return 0;
}
