#pragma once
// What both answer tiles share: one answer record, the skin picture at the
// back, the upper-cased label, the press and the skin maker. The press is the
// platform's shared one (Press.h) at 98 %: a touch that strays more than 50
// stage pixels outside the tile cancels it (and nothing is sent, even if the
// finger comes back); a release of a live press sends the bubbling
// "triggered" with the answer record (a std::shared_ptr<AnswerDO>).
//
// The skin textures belong to the screen that made them and are shared by
// the whole grid: a tile only holds references to them.
#include <memory>

#include "dataObjects/AnswerDO.h"
#include "platform/display/Geometry.h"
#include "platform/display/Image.h"
#include "platform/display/Press.h"
#include "platform/display/Texture.h"
#include "quarn/core/StateGpu.h"
#include "quarn/text/TextField.h"

namespace zt::game {

class AnswerButtonBase : public quarn::StateGpu {
public:
    using AnswerPtr = std::shared_ptr<AnswerDO>;

    static constexpr float PRESSED_SCALE = 0.98f;
    static constexpr float PRESS_MARGIN = 50.0f;

    // A new tile skin `maxWidth` x `maxHeight` (owned by the caller) from a cap
    // texture: the cap without its last column scaled to the height at the
    // left, its mirror ending at the width, the cap's last two columns
    // stretched between. A missing cap gives a 1 x 1 transparent texture.
    static zt::Texture::Ptr skinMaker(float maxWidth, float maxHeight, const zt::Texture::Ptr& curveTex);

    // While false the tile ignores every touch (no press, no event); switching
    // it off during a press lets the press go.
    zt::PressSwitch enabled{_press};

    const AnswerPtr& answer() const { return _answer; }
    bool pressed() const { return _press.pressed(); }
    const zt::Texture::Ptr& shownSkin() const;
    quarn::TextField* label() const { return _label.get(); }

    void purge(zt::Event* e) override;

protected:
    AnswerButtonBase(AnswerPtr answer, float maxWidth, float maxHeight, zt::Texture::Ptr defaultSkin);

    // Shows `skin` at the back unless it already shows (then nothing changes).
    void showSkin(const zt::Texture::Ptr& skin);

    void onReady() override;

private:
    zt::Press _press{*this, PRESSED_SCALE, PRESS_MARGIN};
    AnswerPtr _answer;
    std::shared_ptr<zt::Image> _skin;
    std::shared_ptr<quarn::TextField> _label;
};

}  // namespace zt::game
