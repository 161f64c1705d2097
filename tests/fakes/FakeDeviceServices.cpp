/*
 * Records each yes/no dialog, then either posts the scripted answer to the ServiceQueue or holds
 * the callback until answerDialog() runs it, oldest first.
 */
#include "fakes/FakeDeviceServices.h"

#include "platform/net/ServiceQueue.h"

namespace zt::test {

void FakeDeviceServices::showYesNo(const YesNoDialog& dialog, std::function<void(bool)> answered) {
    dialogs.push_back(dialog);
    if (dialogAnswer) {
        ServiceQueue::post([answered = std::move(answered), yes = *dialogAnswer] {
            if (answered) answered(yes);
        });
        return;
    }
    _pending.push_back(std::move(answered));
}

bool FakeDeviceServices::answerDialog(bool yes) {
    if (_pending.empty()) return false;
    // Taken off the list before it runs, so a callback that opens another dialog can append to
    // _pending.
    auto fn = std::move(_pending.front());
    _pending.erase(_pending.begin());
    if (fn) fn(yes);
    return true;
}

}  // namespace zt::test
