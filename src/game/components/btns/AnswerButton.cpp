/*
 * Holds the two outcome skins and picks one by whether the answer's rank is zero.
 */
#include "components/btns/AnswerButton.h"

namespace zt::game {

AnswerButton::AnswerButton(AnswerPtr answerDO, float maxWidth, float maxHeight, zt::Texture::Ptr defaultSkinTex,
                           zt::Texture::Ptr wrongSkinTex, zt::Texture::Ptr correctSkinTex)
    : AnswerButtonBase(std::move(answerDO), maxWidth, maxHeight, std::move(defaultSkinTex)),
      _wrongSkin(std::move(wrongSkinTex)),
      _correctSkin(std::move(correctSkinTex)) {}

// After purge both skins are null, which showSkin ignores, so a late call changes nothing.
void AnswerButton::changeSkin() { showSkin(answer()->rank != 0 ? _correctSkin : _wrongSkin); }

void AnswerButton::purge(zt::Event* e) {
    _wrongSkin.reset();
    _correctSkin.reset();
    AnswerButtonBase::purge(e);
}

}  // namespace zt::game
