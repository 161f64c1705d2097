#pragma once
// A row of the question list: the question's number in a disc, the start of
// its text, five stars for its last play and its last score ("Play" when it
// was never played), or a lock when it cannot be played yet.
#include <memory>
#include <string>

#include "components/other/PressableRow.h"
#include "dataObjects/QuestionDO.h"
#include "platform/display/Texture.h"

namespace zt::game {

class QuestionSelectButton : public PressableRow {
public:
    QuestionSelectButton(int number, QuestionDO question, float w, float h, zt::Texture::Ptr leftCurve = nullptr,
                         zt::Texture::Ptr middle = nullptr, zt::Texture::Ptr rightCurve = nullptr,
                         zt::Texture::Ptr starTexture = nullptr, zt::Texture::Ptr skin = nullptr,
                         bool skinOnly = false);

    // The first 40 UTF-16 units of a text followed by "..." (always).
    static std::string teaser(const std::string& text);

    const zt::Texture::Ptr& getSkin() const { return _skin; }
    const QuestionDO& questionDO() const { return _question; }
    // What the right-hand side reads ("Play", a score; empty on a locked row).
    const std::string& rightText() const { return _rightText; }

    void purge(zt::Event* e) override;

protected:
    std::any triggerData() const override { return _question; }
    void onReady() override { startListening(); }

private:
    QuestionDO _question;
    zt::Texture::Ptr _skin;
    std::string _rightText;
};

}  // namespace zt::game
