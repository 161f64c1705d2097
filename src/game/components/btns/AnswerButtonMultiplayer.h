#pragma once
// The answer tile of the survey, pass-and-play and online screens: after the
// pick it only turns to its "selected" look, whatever the answer.
#include "components/btns/AnswerButtonBase.h"

namespace zt::game {

class AnswerButtonMultiplayer : public AnswerButtonBase {
public:
    AnswerButtonMultiplayer(AnswerPtr answerDO, float maxWidth, float maxHeight, zt::Texture::Ptr defaultSkinTex,
                            zt::Texture::Ptr selectedSkinTex);

    // The selected skin; repeated calls change nothing.
    void changeSkin() { showSkin(_selectedSkin); }

    void purge(zt::Event* e) override {
        _selectedSkin.reset();
        AnswerButtonBase::purge(e);
    }

private:
    zt::Texture::Ptr _selectedSkin;
};

}  // namespace zt::game
