#pragma once
// The single-player answer tile: after its tap the screen calls changeSkin,
// which turns it green when its answer is one of the top five (rank 1 to 5)
// and red otherwise. A tile never goes back to its default look.
#include "components/btns/AnswerButtonBase.h"

namespace zt::game {

class AnswerButton : public AnswerButtonBase {
public:
    AnswerButton(AnswerPtr answerDO, float maxWidth, float maxHeight, zt::Texture::Ptr defaultSkinTex,
                 zt::Texture::Ptr wrongSkinTex, zt::Texture::Ptr correctSkinTex);

    // Correct skin for a top-five answer, wrong skin otherwise; repeated calls change nothing.
    void changeSkin();

    void purge(zt::Event* e) override;

private:
    zt::Texture::Ptr _wrongSkin, _correctSkin;
};

}  // namespace zt::game
