#pragma once
// The pictures the program carries inside itself (the splash and logo
// pictures, the rank badges, the score icon): PNG bytes by name. Each use
// decodes a new picture, unless one was handed over for it.
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/display/Texture.h"

struct SDL_Surface;

namespace zt::game {

class EmbeddedPictures {
public:
    struct Entry {
        const char* name;
        const unsigned char* begin;
        const unsigned char* end;
    };
    static const std::vector<Entry>& entries();

    // The PNG bytes of a picture (empty when there is none of that name).
    static std::span<const unsigned char> bytes(const std::string& name);
    static bool has(const std::string& name) { return !bytes(name).empty(); }
    // A new RGBA surface of the picture (the caller frees it), or nullptr
    // with a trace line.
    static SDL_Surface* surface(const std::string& name);
    // A new texture of the picture (at texture scale 1 by default) that holds
    // no copy of its pixels once uploaded, or nullptr. A texture handed over
    // for the picture at that scale is given out instead, once.
    static zt::Texture::Ptr texture(const std::string& name, float scale = 1);
    // The same from a surface of the picture its caller has decoded already
    // (to read its pixels too); the texture takes the surface over.
    static zt::Texture::Ptr texture(const std::string& name, SDL_Surface* decoded, float scale = 1);
    // Keeps a texture of the picture for the next `texture` call that asks
    // for it, so a screen that shows the picture after another need not
    // decode it again. `dropHandOvers` lets go of those not taken.
    static void handOver(const std::string& name, zt::Texture::Ptr texture);
    static void dropHandOvers();
};

}  // namespace zt::game
