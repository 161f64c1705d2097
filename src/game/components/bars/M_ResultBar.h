#pragma once
// The multiplayer result bar: one player's pick for one question. The
// player's tag ("P1" or "P2") sits in a disc at the left, the picked answer
// in upper case in the middle and its score in a box at the right, hidden
// until `markAsCorrect` pops it in with a star burst (called for every pick,
// right or wrong: a wrong or blank pick shows "0"). A mode uses it as a
// stand-alone widget: one bar per player in a result carousel, re-filled
// with `changeAnswer` for every question. The first player's bar is drawn
// from "top5_MainCurve" / "top5_LeftCurve", the second's from
// "multi_MainCurve" / "multi_LeftCurve".
#include <memory>
#include <string>

#include "components/bars/PointsPop.h"
#include "dataObjects/AnswerDO.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"
#include "quarn/core/StateGpu.h"
#include "quarn/text/TextField.h"

namespace zt::game {

class M_ResultBar : public quarn::StateGpu {
public:
    static constexpr double BURST_SECONDS = 0.25;
    static constexpr double BURST_CLEANUP_SECONDS = PointsPop::CLEANUP_SECONDS;
    static constexpr double POP_SECONDS = PointsPop::POP_SECONDS;

    // The skin is drawn once from the two curves; the bar keeps no hold on them.
    M_ResultBar(const std::string& tag, const AnswerDO& answer, float w, float h, zt::Texture::Ptr mainCurveTex,
                zt::Texture::Ptr leftCurveTex);

    // Another pick in the same bar; its score is hidden again.
    void changeAnswer(const AnswerDO& answer);
    // Pops the score in with a burst and draws the bar above its siblings.
    void markAsCorrect();

    const AnswerDO& answer() const { return _answer; }
    bool scoreShown() const;
    quarn::TextField* answerLine() const { return _line.get(); }
    zt::Image* scoreImage() const { return _score.get(); }
    zt::Image* tagImage() const { return _tag.get(); }
    bool hasBurst() const { return _pop.hasBurst(); }

    void purge(zt::Event* e) override;

private:
    void drawScore();

    AnswerDO _answer;
    float _w, _h;
    std::shared_ptr<zt::Image> _skin, _tag, _score;
    std::shared_ptr<quarn::TextField> _line;
    PointsPop _pop;
};

}  // namespace zt::game
