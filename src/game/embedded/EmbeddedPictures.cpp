#include "embedded/EmbeddedPictures.h"

#include <SDL.h>

#include "platform/display/PictureDecoder.h"
#include "platform/util/Log.h"

namespace zt::game {

std::span<const unsigned char> EmbeddedPictures::bytes(const std::string& name) {
    for (const auto& e : entries())
        if (name == e.name) return {e.begin, static_cast<std::size_t>(e.end - e.begin)};
    return {};
}

SDL_Surface* EmbeddedPictures::surface(const std::string& name) {
    auto b = bytes(name);
    if (b.empty()) {
        ZT_TRACE("EmbeddedPictures.surface", "no embedded picture named ", name);
        return nullptr;
    }
    // The same loader as every other picture: PNG or JPEG within the limits.
    return zt::PictureDecoder::decode(b, zt::PictureDecoder::Limits{}, "EmbeddedPictures.surface", name);
}

zt::Texture::Ptr EmbeddedPictures::texture(const std::string& name, float scale) {
    // The bytes stay in the program, so the upload alone holds the pixels: a
    // read-back or a lost device decodes them again.
    if (!has(name)) {
        ZT_TRACE("EmbeddedPictures.texture", "no embedded picture named ", name);
        return nullptr;
    }
    return zt::Texture::fromDecoder("embedded picture " + name, [name] { return surface(name); }, scale);
}

}  // namespace zt::game
