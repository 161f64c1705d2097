/*
 * Connects the press to released, which sends triggerData in its event, and stops listening before
 * the base purge.
 */
#include "components/other/PressableRow.h"

namespace zt::game {

PressableRow::PressableRow() {
    // The call happens at tap time, so a subclass's override of released is the one that runs.
    _press.onTap([this] { released(); });
}

void PressableRow::startListening() { _press.listen(); }

void PressableRow::stopListening() { _press.stopListening(); }

void PressableRow::released() { dispatchEventWith(zt::Event::TRIGGERED, true, triggerData()); }

void PressableRow::purge(zt::Event* e) {
    stopListening();
    quarn::StateGpu::purge(e);
}

}  // namespace zt::game
