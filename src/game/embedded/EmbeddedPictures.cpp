#include "embedded/EmbeddedPictures.h"

#include <SDL.h>

#include <utility>
#include <vector>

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

namespace {

struct HandedOver {
    std::string name;
    zt::Texture::Ptr texture;
};

std::vector<HandedOver>& handedOver() {
    static std::vector<HandedOver> kept;
    return kept;
}

}  // namespace

zt::Texture::Ptr EmbeddedPictures::texture(const std::string& name, float scale) {
    auto& kept = handedOver();
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if (it->name == name && it->texture->scale() == scale) {
            zt::Texture::Ptr t = std::move(it->texture);
            kept.erase(it);
            return t;
        }
    }
    return texture(name, nullptr, scale);
}

zt::Texture::Ptr EmbeddedPictures::texture(const std::string& name, SDL_Surface* decoded, float scale) {
    // The bytes stay in the program, so the upload alone holds the pixels: a
    // read-back or a lost device decodes them again.
    if (!has(name)) {
        ZT_TRACE("EmbeddedPictures.texture", "no embedded picture named ", name);
        if (decoded) SDL_FreeSurface(decoded);
        return nullptr;
    }
    // The surface given is used once, for the first upload; the texture
    // frees what its decoder returns.
    struct Once {
        explicit Once(SDL_Surface* s) : surface(s) {}
        ~Once() {
            if (surface) SDL_FreeSurface(surface);
        }
        SDL_Surface* surface;
    };
    auto first = std::make_shared<Once>(decoded);
    return zt::Texture::fromDecoder(
        "embedded picture " + name,
        [name, first]() -> SDL_Surface* {
            if (SDL_Surface* s = std::exchange(first->surface, nullptr)) return s;
            return surface(name);
        },
        scale);
}

void EmbeddedPictures::handOver(const std::string& name, zt::Texture::Ptr texture) {
    if (!texture) return;
    auto& kept = handedOver();
    std::erase_if(kept, [&](const HandedOver& h) { return h.name == name && h.texture->scale() == texture->scale(); });
    kept.push_back({name, std::move(texture)});
}

void EmbeddedPictures::dropHandOvers() { handedOver().clear(); }

}  // namespace zt::game
