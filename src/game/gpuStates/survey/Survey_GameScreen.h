#pragma once
// The survey run's screen: one question at a time with every option as a
// tile in two columns; one tap records the answer and moves on, and after
// the last question the result screen follows. No timer, no score, no way
// back: the run ends only by answering.
#include <memory>
#include <optional>

#include "components/other/AnswerTileGrid.h"
#include "components/panels/Panel1.h"
#include "dataObjects/QuestionDO.h"
#include "platform/display/Sprite.h"
#include "quarn/core/StateGpu.h"
#include "quarn/text/TextField.h"

namespace zt::game {

class Survey_GameScreen : public quarn::StateGpu {
public:
    static constexpr double LIVE_AFTER = 1.5;

    Survey_GameScreen();

    AnswerTileGrid* grid() const { return _grid.get(); }
    quarn::TextField* title() const { return _title.get(); }
    quarn::TextField* questionText() const { return _questionText.get(); }
    const AnswerTileGrid::Skins& skins() const { return _skins; }

    void purge(zt::Event* e) override;

protected:
    void onReady() override;

private:
    std::string titleText() const;
    void buildGrid();
    void onPick(const AnswerPtr& answer);
    void showNextQuestion();

    // The question shown, kept equal to the run's current question.
    std::optional<QuestionDO> _question;
    std::shared_ptr<zt::Sprite> _titleBox;
    std::shared_ptr<quarn::TextField> _title;
    std::shared_ptr<Panel1> _panel;
    std::shared_ptr<quarn::TextField> _questionText;
    std::shared_ptr<AnswerTileGrid> _grid;
    AnswerTileGrid::Skins _skins;
    float _gridX = 0, _gridY = 0, _gridW = 0, _gridH = 0, _panelX = 0, _titleX = 0;
};

}  // namespace zt::game
