#pragma once
// The social-network login button of the top bar: the login capsule drawn
// into a bar-high picture.
#include <string>

#include "components/btns/PreRender.h"
#include "platform/display/Button.h"

namespace zt::game {

class FacebookLoginBtn_SMALL : public zt::Button {
public:
    FacebookLoginBtn_SMALL(float size, const std::string& text);

private:
    explicit FacebookLoginBtn_SMALL(const ui::UpDown& pictures);
    static ui::UpDown draw(float size, const std::string& text);
};

}  // namespace zt::game
