/*
 * Draws a player's disc with a name and a score line on it, placed by fractions of the fitted
 * picture's size. Each change of the score text, and the winner display, starts a particle burst;
 * the bursts are kept in a list so that purge can halt and remove them.
 */
#include "components/other/PlayerOrb.h"

#include <algorithm>

#include "G.h"
#include "components/other/AssetParticles.h"
#include "components/other/TextPicture.h"
#include "components/other/ThinGlow.h"
#include "utils/Numbers.h"

namespace zt::game {

PlayerOrb::PlayerOrb(float maxWidth, float maxHeight, zt::Texture::Ptr skinTex, const MultiplayerDO& player) {
    const float u = static_cast<float>(G::scaleFactor);
    maxHeight = std::min(maxHeight, MAX_HEIGHT_UNITS * u);
    // Without a skin a transparent pixel takes its place, so the layout below still has a size, a
    // square one, to work from.
    _picture = std::make_shared<zt::Image>(skinTex ? skinTex : zt::Texture::fromColor(1, 1, 0, 0, 1));
    const float tw = _picture->width(), th = _picture->height();
    // Fits the width first, then the height, keeping the proportions: a 200 x 300 skin with limits
    // of 100 and 120 becomes 100 x 150, then 80 x 120. A height limit of zero or less is ignored.
    float w = std::max(1.f, maxWidth), h = th > 0 && tw > 0 ? w * th / tw : w;
    if (h > maxHeight && maxHeight > 0) {
        w = w * maxHeight / h;
        h = maxHeight;
    }
    _picture->setWidth(w);
    _picture->setHeight(h);
    _picture->setTouchable(false);
    addChild(_picture);

    // The name in the upper middle of the disc, the score line just under it.
    const float lineW = 0.8f * w, lineX = (w - lineW) / 2;
    // Never under the readable size, even on a small orb: what does not fit
    // then is cut with an ellipsis.
    _name = std::make_shared<quarn::TextField>(lineW, 0.27f * h, shownName(player.name),
                                               "BitmapFont2", 40 * u, 0xFFFFFF, false, false);
    _name->setHAlign(zt::HAlign::CENTER);
    _name->setVAlign(zt::VAlign::BOTTOM);
    ui::fitReadable(*_name);
    _name->setPosition(lineX, 0.2f * h);
    _name->setTouchable(false);
    addChild(_name);
    auto glow = ui::thinGlow();
    glow.blur = 1 * u;
    _nameGlow = zt::Glow::addBeneath(_name, glow);

    // The score box starts at 0.47 h, where the name box ends (0.2 h + 0.27 h). With the name
    // aligned to the bottom and the score to the top, the two lines stay close together.
    _score = std::make_shared<quarn::TextField>(lineW, 0.22f * h, "0", G::MyriadProBold, 40 * u, 0xFFFFFF, false,
                                                false);
    _score->setHAlign(zt::HAlign::CENTER);
    _score->setVAlign(zt::VAlign::TOP);
    ui::fitReadable(*_score);
    _score->setPosition(lineX, 0.47f * h);
    _score->setTouchable(false);
    addChild(_score);
}

// A text that does not parse as a number counts as 0, though it is still shown as given.
int PlayerOrb::score() const { return Numbers::parse(_scoreText) ? Numbers::textToInt32(_scoreText) : 0; }

void PlayerOrb::setScore(int value) { setScoreText(std::to_string(value)); }

void PlayerOrb::setScoreText(const std::string& text) {
    // The line may show the text cut short; the score is the whole text.
    _scoreText = text;
    _score->setText(text);
    // Fitted again for each text, as the earlier fit was made for another length.
    ui::fitReadable(*_score);
    auto burst = ui::assetParticles("starsEmitter", "starsEmitterTexture");
    if (!burst) return;
    burst->setEmitterPosition(_score->x() + _score->width() / 2, _score->y() + _score->height() / 2);
    // Taking the score's own index puts the burst just behind the digits and in front of the disc.
    addChildAt(burst, getChildIndex(_score.get()));
    burst->start(SCORE_BURST_SECONDS);
    _bursts.push_back(std::move(burst));
}

void PlayerOrb::showWinner() {
    auto burst = ui::assetParticles("starsEmitter2", "starsEmitterTexture2");
    if (!burst) return;
    burst->setEmitterPosition(_score->x() + _score->width() / 2, _score->y());
    // Index 0 puts this burst behind the disc and everything else.
    addChildAt(burst, 0);
    burst->start(WINNER_BURST_SECONDS);
    _bursts.push_back(std::move(burst));
}

void PlayerOrb::purge(zt::Event* e) {
    // Each burst stops emitting, loses its live particles and stops advancing before it leaves the
    // orb, including those whose time has already run out.
    for (auto& b : _bursts) {
        b->stop();
        b->clear();
        b->setAdvancing(false);
        removeChild(b.get(), true);
    }
    _bursts.clear();
    removeChildren(0, -1, true);
    _nameGlow.reset();
    quarn::StateGpu::purge(e);
}

}  // namespace zt::game
