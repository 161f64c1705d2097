#pragma once
// One of the five bars of the game board: the rank in a disc and, once the
// answer is found, the answer wiped in from the left with sparks along its
// edge. The first bar draws the skin; the others share it.
#include <memory>

#include "dataObjects/AnswerDO.h"
#include "platform/display/Image.h"
#include "platform/display/ParticleSystem.h"
#include "platform/display/Sprite.h"
#include "platform/display/Texture.h"
#include "platform/anim/Juggler.h"
#include "quarn/core/StateGpu.h"

namespace zt::game {

class TopFiveBar : public quarn::StateGpu {
public:
    TopFiveBar(std::shared_ptr<AnswerDO> answerDO, float w, float h, zt::Texture::Ptr mainCurveTex = nullptr,
               zt::Texture::Ptr leftCurveTex = nullptr, zt::Texture::Ptr skin = nullptr, bool justSkinPlease = false);

    // The skin, for the next bars to share.
    const zt::Texture::Ptr& getSkin() const { return _skin; }
    // Starts the reveal of the answer; once per bar.
    void markAsCorrect();

    bool revealing() const { return _wipeListener != 0; }
    bool revealed() const { return _revealed; }
    float revealWidth() const { return _window; }
    float answerWidth() const { return _answer ? _answer->width() : 0; }
    bool hasSparks() const { return _sparks != nullptr; }

    void purge(zt::Event* e) override;

    std::shared_ptr<AnswerDO> answerDO;

private:
    void wipeStep();
    void dropSparks();

    float _w, _h;
    zt::Texture::Ptr _skin;
    std::shared_ptr<zt::Image> _skinImage;
    std::shared_ptr<zt::Image> _rank;
    std::shared_ptr<zt::Sprite> _holder;
    std::shared_ptr<zt::Image> _answer;
    std::shared_ptr<zt::ParticleSystem> _sparks;
    zt::ListenerId _wipeListener = 0;
    zt::AnimationId _sparksCall = 0;
    float _window = 0;
    bool _started = false;
    bool _revealed = false;
};

}  // namespace zt::game
