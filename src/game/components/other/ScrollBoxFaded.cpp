/*
 * Stacks two fade strips over a vertical-only scroll list and refreshes them on each scroll notice
 * from that list, from onReady until purge.
 */
#include "components/other/ScrollBoxFaded.h"

namespace zt::game {

ScrollBoxFaded::ScrollBoxFaded(float w, float h, zt::Texture::Ptr topFaderTex, zt::Texture::Ptr bottomFaderTex) {
    _scroller = std::make_shared<zt::ScrollContainer>(w, h);
    _scroller->setHorizontalPolicy(zt::ScrollContainer::Policy::OFF);
    addChild(_scroller);
    _strips = FadeStrips(topFaderTex, bottomFaderTex, zt::Rect{0, 0, w, h});
    _strips.addTo(*this);
}

zt::ListenerId ScrollBoxFaded::addScrollListener(const std::string& type, zt::Listener fn) {
    return _scroller->addEventListener(type, std::move(fn), this);
}

void ScrollBoxFaded::onReady() {
    _scrollListener =
        _scroller->addEventListener(zt::ScrollContainer::SCROLL, [this](zt::Event&) { _strips.update(*_scroller); });
}

void ScrollBoxFaded::purge(zt::Event* e) {
    if (_scrollListener) _scroller->removeEventListener(_scrollListener);
    _scrollListener = 0;
    // Listeners added through addScrollListener carry this box as their owner, so one call drops
    // them together; the box's own strip listener has no owner and goes by its id above.
    _scroller->removeEventListenersOf(this);
    if (_strips.top()) removeChild(_strips.top().get(), true);
    if (_strips.bottom()) removeChild(_strips.bottom().get(), true);
    _strips.reset();
    quarn::StateGpu::purge(e);
}

}  // namespace zt::game
