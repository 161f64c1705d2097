#include "embedded/EmbeddedPictures.h"

#include <SDL.h>
#include <SDL_image.h>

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
    SDL_RWops* rw = SDL_RWFromConstMem(b.data(), static_cast<int>(b.size()));
    SDL_Surface* raw = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!raw) {
        ZT_TRACE("EmbeddedPictures.surface", "cannot decode ", name, ": ", IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return rgba;
}

zt::Texture::Ptr EmbeddedPictures::texture(const std::string& name, float scale) {
    SDL_Surface* s = surface(name);
    if (!s) return nullptr;
    auto t = zt::Texture::fromSurface(s, scale);
    SDL_FreeSurface(s);
    return t;
}

}  // namespace zt::game
