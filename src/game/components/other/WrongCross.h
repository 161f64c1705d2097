#pragma once
// One of the three wrong-answer slots of the game board: the slot always
// shows; the cross over it pops in when a wrong answer lights it.
#include <memory>

#include "platform/display/Image.h"
#include "platform/display/Texture.h"
#include "quarn/core/StateGpu.h"

namespace zt::game {

class WrongCross : public quarn::StateGpu {
public:
    WrongCross(zt::Texture::Ptr offTex, zt::Texture::Ptr onTex);

    // Lights the cross: it grows from nothing with a small overshoot (0.4 s).
    void change();
    bool lit() const { return _lit; }
    const std::shared_ptr<zt::Image>& cross() const { return _on; }

    void purge(zt::Event* e) override;

private:
    std::shared_ptr<zt::Image> _off;
    std::shared_ptr<zt::Image> _on;
    bool _lit = false;
};

}  // namespace zt::game
