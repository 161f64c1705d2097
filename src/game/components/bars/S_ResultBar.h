#pragma once
// A result bar of the single-player result screen: one of the question's
// five top answers with its rank in a disc. A found bar shows the answer and
// its points (popped in by markAsCorrect); a missed bar offers to reveal it
// ("Reveal Answer?", free or for coins) and sends "triggered" on a tap.
#include <memory>

#include "components/bars/PointsPop.h"
#include "components/other/PressableRow.h"
#include "components/other/AnswerGrid.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"

namespace zt::game {

class S_ResultBar : public PressableRow {
public:
    S_ResultBar(AnswerPtr answer, const AnswerList& foundAnswers, float w, float h, zt::Texture::Ptr mainCurveTex = nullptr,
                zt::Texture::Ptr leftCurveTex = nullptr, zt::Texture::Ptr foundSkin = nullptr,
                zt::Texture::Ptr missedSkin = nullptr, bool skinOnly = false);

    // Builds the bar again from a new list (it keeps standing for its answer).
    void rebuild(const AnswerList& foundAnswers, zt::Texture::Ptr mainCurveTex = nullptr,
                 zt::Texture::Ptr leftCurveTex = nullptr, zt::Texture::Ptr foundSkin = nullptr,
                 zt::Texture::Ptr missedSkin = nullptr, bool skinOnly = false);
    // A copy of the bar's skin, owned by the caller.
    zt::Texture::Ptr cloneSkin() const;
    // Pops a found bar's points in with a star burst; nothing on a missed bar.
    void markAsCorrect();

    const AnswerPtr answerDO;
    bool correct = false;
    int revealAnswerCost;

    // What the bar shows (tests and layout).
    zt::Image* answerLine() const { return _line.get(); }
    zt::Image* rightText() const { return _right.get(); }
    zt::Image* coin() const { return _coin.get(); }
    bool hasBurst() const { return _pop.hasBurst(); }

    void purge(zt::Event* e) override;

protected:
    std::any triggerData() const override { return answerDO; }

private:
    void build(const AnswerList& foundAnswers, zt::Texture::Ptr mainCurveTex, zt::Texture::Ptr leftCurveTex,
               zt::Texture::Ptr foundSkin, zt::Texture::Ptr missedSkin, bool skinOnly);
    void clearContent();

    float _w, _h;
    zt::Texture::Ptr _skin;
    std::shared_ptr<zt::Image> _skinImage, _rank, _line, _right, _coin;
    PointsPop _pop;
};

}  // namespace zt::game
