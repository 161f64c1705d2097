// Texture-atlas descriptions: every region they name cut from a picture and
// read back.
#include "FuzzSupport.h"
#include "platform/display/TextureAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zt::fuzz::quiet();
    static auto picture = zt::Texture::fromColor(64, 32, 0x336699, 1, 2);
    zt::TextureAtlas atlas(picture, std::string(zt::fuzz::text(data, size)));
    for (const auto& name : atlas.names()) {
        auto t = atlas.getTexture(name);
        if (!t) continue;
        t->width();
        t->height();
        t->readPixels();
    }
    return 0;
}
