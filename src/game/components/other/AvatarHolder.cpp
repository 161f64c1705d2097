/*
 * Builds the square picture once, in the constructor, and gives it up in purge before the base
 * class runs its own purge.
 */
#include "components/other/AvatarHolder.h"

#include "platform/util/Log.h"

namespace zt::game {

AvatarHolder::AvatarHolder(zt::Texture::Ptr texture, float maxSize) {
    if (!texture) {
        ZT_TRACE("AvatarHolder", "no picture given; the holder stays blank");
        // Even a 1 x 1 texture gives the image something to stretch, so picture() is not null
        // until purge.
        texture = zt::Texture::fromColor(1, 1, 0xFFFFFF, 0);
    }
    _image = std::make_shared<zt::Image>(std::move(texture));
    _image->setWidth(maxSize);
    _image->setHeight(maxSize);
    addChild(_image);
}

void AvatarHolder::purge(zt::Event* e) {
    if (_image) removeChild(_image.get(), true);
    _image.reset();
    quarn::StateGpuClickable::purge(e);
}

}  // namespace zt::game
