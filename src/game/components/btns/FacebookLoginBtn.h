#pragma once
// The social-network login button: a live (not pre-rendered) tappable
// widget on the network's nine-slice skin, with the network's logo behind a
// thin divider and a label. Shrinks while pressed and sends "triggered" on
// release.
#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "quarn/components/ButtonBase.h"
#include "quarn/core/StateGpuClickable.h"
#include "quarn/text/TextField.h"

namespace zt::game {

class FacebookLoginBtn : public quarn::StateGpuClickable {
public:
    FacebookLoginBtn(float maxWidth, float maxHeight, const std::string& text, float fontSize);

    void purge(zt::Event* e) override;

    quarn::ButtonBase* skin() const { return _skin.get(); }
    zt::Image* logo() const { return _logo.get(); }
    quarn::TextField* labelField() const { return _label.get(); }
    zt::Quad* blackDivider() const { return _black.get(); }
    zt::Quad* whiteDivider() const { return _white.get(); }

private:
    float _maxWidth, _maxHeight;
    std::string _text;
    std::shared_ptr<quarn::ButtonBase> _skin;
    std::shared_ptr<zt::Quad> _black, _white, _pad;
    std::shared_ptr<zt::Image> _logo;
    std::shared_ptr<quarn::TextField> _label;
};

}  // namespace zt::game
