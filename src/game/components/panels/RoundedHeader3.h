#pragma once
// A static capsule-shaped title label ("Free coins!"), pre-rendered like the
// capsule buttons but not tappable and always fully opaque.
#include <string>

#include "platform/display/Button.h"

namespace zt::game {

class RoundedHeader3 : public zt::Button {
public:
    RoundedHeader3(float w, float h, const std::string& text = "");

private:
    static zt::Texture::Ptr draw(float w, float h, const std::string& text);
};

}  // namespace zt::game
