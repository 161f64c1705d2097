#pragma once
// A tappable square picture (the user bar's rank and score icons): one
// picture of its texture stretched to maxSize x maxSize. It shrinks while
// pressed and sends the bubbling "triggered" on a release that began on it.
// The holder owns the texture drawn for it and lets go of it when it leaves
// the stage.
#include <memory>

#include "platform/display/Image.h"
#include "platform/display/Texture.h"
#include "quarn/core/StateGpuClickable.h"

namespace zt::game {

class AvatarHolder : public quarn::StateGpuClickable {
public:
    AvatarHolder(zt::Texture::Ptr texture, float maxSize);

    zt::Image* picture() const { return _image.get(); }

    void purge(zt::Event* e) override;

private:
    std::shared_ptr<zt::Image> _image;
};

}  // namespace zt::game
