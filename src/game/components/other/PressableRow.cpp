#include "components/other/PressableRow.h"

namespace zt::game {

PressableRow::PressableRow() {
    _press.onTap([this] { dispatchEventWith(zt::Event::TRIGGERED, true, triggerData()); });
}

void PressableRow::startListening() { _press.listen(); }

void PressableRow::stopListening() { _press.stopListening(); }

void PressableRow::purge(zt::Event* e) {
    stopListening();
    quarn::StateGpu::purge(e);
}

}  // namespace zt::game
