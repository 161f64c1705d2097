/*
 * Lays out a row of dots and animates their scale and alpha through the main juggler. The dots are
 * built invisible at scale 0; onReady() grows them one after another to the dim state, turnOn()
 * moves the lit state between them, and animOut() shrinks the row starting from its last dot. The
 * last two remove a dot's running tweens before adding new ones, so that two tweens never pull the
 * same dot in different directions.
 */
#include "components/carousel/CarouselIndicator.h"

#include <algorithm>
#include <cmath>

#include "G.h"
#include "components/btns/PreRender.h"
#include "components/other/AssetTexture.h"
#include "platform/anim/Juggler.h"
#include "platform/anim/Transitions.h"

namespace zt::game {

CarouselIndicator::CarouselIndicator(int numDots, float dotSize) : _dotSize(std::max(1.f, dotSize)) {
    const float u = static_cast<float>(G::scaleFactor);
    const auto tex = ui::assetTexture("whiteDot");
    for (int i = 0; i < std::max(0, numDots); ++i) {
        auto dot = ui::makeImage(tex);
        const float tw = dot->width() > 0 ? dot->width() : 1;
        // Kept as a member because the dots themselves start at scale 0; the tweens that show a
        // dot need this value as their target.
        _dotScale = _dotSize / tw;
        dot->setPivot(dot->width() / 2, dot->height() / 2);
        dot->setPosition(std::floor(_dotSize / 2) + static_cast<float>(i) * (_dotSize + 10 * u), _dotSize / 2);
        dot->setScaleX(_dotScale);
        dot->setScaleY(_dotSize / (dot->height() > 0 ? dot->height() : 1));
        dot->setScale(0);
        dot->setAlpha(0);
        dot->setTouchable(false);
        addChild(dot);
        _dots.push_back(dot);
    }
}

float CarouselIndicator::rowWidth() const {
    const float u = static_cast<float>(G::scaleFactor);
    const float n = static_cast<float>(_dots.size());
    // There is no gap after the last dot: 5 dots of size 10 at a scale factor of 1 give 50 + 40 =
    // 90. An empty row is 0, not minus one gap.
    return n > 0 ? n * _dotSize + (n - 1) * 10 * u : 0;
}

void CarouselIndicator::onReady() {
    auto& j = zt::Juggler::main();
    // Each dot starts 0.1 s after the one before, so in a row of five the last begins at 0.4 s and
    // is done at 0.8 s.
    for (std::size_t i = 0; i < _dots.size(); ++i)
        j.tween(_dots[i], 0.4, {{zt::TweenProp::SCALE, _dotScale}, {zt::TweenProp::ALPHA, OFF_ALPHA}},
                zt::Transitions::EASE_OUT, {}, 0.1 * static_cast<double>(i));
}

void CarouselIndicator::turnOn(int n) {
    auto& j = zt::Juggler::main();
    auto pop = [&](const std::shared_ptr<zt::Image>& dot, float alpha) {
        // The dot may still be in its entry animation or an earlier pop. Only its scale restarts
        // from 0; its alpha goes on from the present value.
        j.removeTweens(dot.get());
        dot->setScale(0);
        j.tween(dot, 0.3, {{zt::TweenProp::SCALE, _dotScale}, {zt::TweenProp::ALPHA, alpha}},
                zt::Transitions::EASE_OUT_QUAD);
    };
    // The dot lit before dims (also one still lighting up), and any other fully lit one.
    for (std::size_t i = 0; i < _dots.size(); ++i)
        if (static_cast<int>(i) + 1 == _lit || _dots[i]->alpha() >= 1) pop(_dots[i], OFF_ALPHA);
    // Cleared before the range check, so turnOn(0) or a number past the row leaves no dot lit.
    _lit = 0;
    if (n < 1 || n > static_cast<int>(_dots.size())) return;
    _lit = n;
    pop(_dots[n - 1], 1);
}

void CarouselIndicator::animOut() {
    auto& j = zt::Juggler::main();
    const std::size_t n = _dots.size();
    for (std::size_t k = 0; k < n; ++k) {
        const auto& dot = _dots[n - 1 - k];
        j.removeTweens(dot.get());
        j.tween(dot, 0.4, {{zt::TweenProp::SCALE, 0.f}, {zt::TweenProp::ALPHA, 0.f}}, zt::Transitions::EASE_OUT, {},
                0.1 * static_cast<double>(k));
    }
}

void CarouselIndicator::purge(zt::Event* e) {
    auto& j = zt::Juggler::main();
    // Done while _dots still names the dots, or the juggler would go on animating dots that have
    // left the row.
    for (auto& dot : _dots) j.removeTweens(dot.get());
    removeChildren(0, -1, true);
    quarn::StateGpu::purge(e);
}

}  // namespace zt::game
