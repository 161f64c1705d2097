/*
 * Stacks a cross over a slot picture, both with a glow beneath, and keeps the cross at alpha 0
 * until `change` lights it.
 */
#include "components/other/WrongCross.h"

#include "components/btns/PreRender.h"
#include "components/other/ThinGlow.h"
#include "platform/anim/Juggler.h"
#include "platform/anim/Transitions.h"
#include "platform/display/Glow.h"

namespace zt::game {

WrongCross::WrongCross(zt::Texture::Ptr offTex, zt::Texture::Ptr onTex) {
    _off = ui::makeImage(offTex);
    addChild(_off);
    zt::Glow::addBeneath(_off, ui::thinGlow());
    _on = ui::makeImage(onTex);
    // The cross grows about the slot's centre.
    _on->setPivot(_on->width() / 2, _on->height() / 2);
    _on->setPosition(_off->width() / 2, _off->height() / 2);
    _on->setAlpha(0);
    addChild(_on);
    zt::Glow::addBeneath(_on, ui::thinGlow());
}

void WrongCross::change() {
    _lit = true;
    auto& juggler = zt::Juggler::main();
    // A second call while the cross still grows would leave two tweens on its scale, so the old
    // one goes first and the growth restarts from 0.
    juggler.removeTweens(_on.get());
    _on->setScale(0);
    _on->setAlpha(1);
    juggler.tween(_on, 0.4, {{zt::TweenProp::SCALE, 1.f}}, zt::Transitions::EASE_OUT_BACK);
}

void WrongCross::purge(zt::Event* e) {
    // Stops a growth still running, so the juggler no longer moves a cross whose slot is leaving.
    zt::Juggler::main().removeTweens(_on.get());
    quarn::StateGpu::purge(e);
}

}  // namespace zt::game
