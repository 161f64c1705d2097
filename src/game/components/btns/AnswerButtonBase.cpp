/*
 * Builds a tile from a skin picture at the back and a label above it, then flattens the pair. The
 * constructor sets what a tap sends, but listening starts in onReady and stops first in purge. A
 * skin change replaces the back picture and flattens again.
 */
#include "components/btns/AnswerButtonBase.h"

#include "G.h"
#include "components/progressBars/CappedStrip.h"
#include "platform/display/DrawToTexture.h"
#include "platform/display/Sprite.h"
#include "platform/util/Log.h"
#include "platform/util/Text.h"

namespace zt::game {

zt::Texture::Ptr AnswerButtonBase::skinMaker(float maxWidth, float maxHeight, const zt::Texture::Ptr& curveTex) {
    if (!curveTex || maxWidth <= 0 || maxHeight <= 0) {
        ZT_TRACE("AnswerButton.skinMaker", "no cap texture or an empty size; the skin is blank");
        return zt::Texture::fromColor(1, 1, 0xFFFFFF, 0);
    }
    zt::Sprite assembly;
    // The pieces live in a local sprite that is gone on return; only the drawn texture leaves this
    // method.
    CappedStrip::build(assembly, curveTex, maxWidth, maxHeight, 2);
    // Drawn at the cap's own texture scale, so the skin is as sharp as the cap.
    return zt::drawToTexture(assembly, curveTex->scale(), zt::Rect{0, 0, maxWidth, maxHeight});
}

// A null answer becomes an empty record, so the code below and the subclasses can read it
// unchecked.
AnswerButtonBase::AnswerButtonBase(AnswerPtr answer, float maxWidth, float maxHeight, zt::Texture::Ptr defaultSkin)
    : _answer(answer ? std::move(answer) : std::make_shared<AnswerDO>(0, "", 0)) {
    _press.onTap([this] { dispatchEventWith(zt::Event::TRIGGERED, true, _answer); });
    if (!defaultSkin) {
        ZT_TRACE("AnswerButton", "no default skin; the tile shows a blank one");
        defaultSkin = zt::Texture::fromColor(maxWidth, maxHeight, 0xFFFFFF, 0);
    }
    _skin = std::make_shared<zt::Image>(std::move(defaultSkin));
    addChild(_skin);

    // For a 200 x 100 tile the label box is 180 x 80 at (10, 15), so it ends 5 above the bottom
    // edge.
    _label = std::make_shared<quarn::TextField>(0.9f * maxWidth, 0.8f * maxHeight, zt::text::toUpper(_answer->answer),
                                                G::MyriadProBold, 0.4f * maxHeight, 0xFFFFFF, true, true);
    _label->setPosition(0.05f * maxWidth, 0.15f * maxHeight);
    _label->setHAlign(zt::HAlign::CENTER);
    _label->setVAlign(zt::VAlign::CENTER);
    _label->setAutoScale(true);
    _label->setTouchable(false);
    addChild(_label);
    flatten();
}

const zt::Texture::Ptr& AnswerButtonBase::shownSkin() const {
    static const zt::Texture::Ptr none;
    return _skin ? _skin->texture() : none;
}

void AnswerButtonBase::showSkin(const zt::Texture::Ptr& skin) {
    // A null skin keeps the present look, and the same texture again costs no rebuild.
    if (!skin || (_skin && _skin->texture() == skin)) return;
    if (_skin) removeChild(_skin.get(), true);
    _skin = std::make_shared<zt::Image>(skin);
    // Index 0 keeps the new picture behind the label, which is already a child.
    addChildAt(_skin, 0);
    // The tile was flattened with the old picture, so it must be flattened again for the new one
    // to show.
    flatten();
}

void AnswerButtonBase::onReady() {
    quarn::StateGpu::onReady();
    _press.listen();
}

void AnswerButtonBase::purge(zt::Event* e) {
    _press.stopListening();
    // Only the tile's own picture and label go; the skin textures stay with the screen.
    if (_skin) removeChild(_skin.get(), true);
    if (_label) removeChild(_label.get(), true);
    _skin.reset();
    _label.reset();
    quarn::StateGpu::purge(e);
}

}  // namespace zt::game
