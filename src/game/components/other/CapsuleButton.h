#pragma once
// A tappable capsule drawn live from "curvedButton1_left"/"curvedButton1_mid"
// with a label and an optional icon at its left; a switch shows one of two
// icons by its flag (`reload`). Sends the bubbling "triggered".
#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/Texture.h"
#include "quarn/core/StateGpuClickable.h"
#include "quarn/text/TextField.h"

namespace zt::game {

class CapsuleButton : public quarn::StateGpuClickable {
public:
    CapsuleButton(float w, float h, const std::string& label, float fontSize, zt::Texture::Ptr firstIcon = nullptr,
                  zt::Texture::Ptr secondIcon = nullptr, bool flag = false);

    // Shows the second icon while `flag` is true, the first otherwise.
    void reload(bool flag);
    bool flag() const { return _flag; }
    // The icon shown now (null without icons).
    const zt::Texture::Ptr& shownIcon() const { return _flag ? _second : _first; }
    quarn::TextField* labelField() const { return _label.get(); }

private:
    float _w, _h;
    zt::Texture::Ptr _first, _second;
    bool _flag;
    std::shared_ptr<zt::Image> _icon;
    std::shared_ptr<quarn::TextField> _label;
};

}  // namespace zt::game
