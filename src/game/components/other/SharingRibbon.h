#pragma once
// A wide tappable strip: the ribbon picture's left end drawn unstretched and
// its last columns stretched to the wanted width, with an icon and a title.
// The coin variant adds a second line "+amount" with a coin icon. A completed
// tap sends the bubbling "triggered"; `disable` only dims it. A press dims the
// ribbon (the platform's shared press, Press.h, with a look of its own).
#include <memory>
#include <string>

#include "platform/display/Geometry.h"
#include "platform/display/Image.h"
#include "platform/display/Press.h"
#include "platform/display/Sprite.h"
#include "platform/display/Texture.h"
#include "quarn/core/StateGpu.h"
#include "quarn/text/TextField.h"

namespace zt::game {

class SharingRibbon : public quarn::StateGpu {
public:
    // How far (stage pixels) a touch may stray outside before the press drops.
    static constexpr float PRESS_MARGIN = zt::Press::DEFAULT_MARGIN;

    void setText(const std::string& text);
    const std::string& text() const;
    void disable();
    bool pressed() const { return _press.pressed(); }

    zt::Image* ribbonEnd() const { return _end.get(); }
    zt::Image* stretcher() const { return _stretcher.get(); }
    // The ribbon end and the stretcher together; dimmed as one picture.
    zt::Sprite* band() const { return _band.get(); }
    zt::Image* icon() const { return _icon.get(); }
    quarn::TextField* title() const { return _title.get(); }
    quarn::TextField* coinLine() const { return _coinLine.get(); }
    zt::Image* coinIcon() const { return _coinIcon.get(); }
    const zt::Rect& contentArea() const { return _content; }
    const zt::Rect& iconArea() const { return _iconArea; }

    void purge(zt::Event* e) override;

protected:
    SharingRibbon(float maxWidth, float maxHeight, const zt::Texture::Ptr& ribbonTex, const zt::Texture::Ptr& iconTex,
                  const std::string& titleText, bool withCoins, const zt::Texture::Ptr& coinTex, int coinAmount);
    void onReady() override;

private:
    zt::Press _press{*this, 1, PRESS_MARGIN};
    std::shared_ptr<zt::Sprite> _band;
    std::shared_ptr<zt::Image> _end, _stretcher, _icon, _coinIcon;
    std::shared_ptr<quarn::TextField> _title, _coinLine;
    zt::Rect _content, _iconArea;
    bool _withCoins;
};

}  // namespace zt::game
