/*
 * Simulates a share sheet: open() shows nothing and posts the configured outcome to ServiceQueue,
 * which emits it on finished at a later drain.
 */
#include "platform/social/DevMicroblogSheet.h"

#include "platform/app/Settings.h"
#include "platform/net/ServiceQueue.h"
#include "platform/util/Log.h"

namespace zt {

std::unique_ptr<DevMicroblogSheet> DevMicroblogSheet::fromSettings(const Settings& settings) {
    std::string v = settings.get("devMicroblogOutcome");
    auto outcome = MicroblogOutcome::Finished;
    if (v == "cancelled") outcome = MicroblogOutcome::Cancelled;
    else if (v == "failed") outcome = MicroblogOutcome::Failed;
    else if (v != "finished")
        ZT_TRACE("DevMicroblogSheet.fromSettings", "\"devMicroblogOutcome\" has no known outcome; using finished");
    return std::make_unique<DevMicroblogSheet>(outcome);
}

void DevMicroblogSheet::open(const std::string& text) {
    ZT_TRACE("DevMicroblogSheet.open", "sharing \"", text, "\"");
    // _life expires with this sheet, after which the queue skips the call and the captured this is
    // not used.
    ServiceQueue::post(_life, [this] {
        // Emits on a copy, so the Signal in use outlives a listener that destroys the sheet.
        auto signal = finished;
        signal.emit(_outcome);
    });
}

void DevMicroblogSheet::open(const std::string& text, const std::vector<std::uint8_t>& png) {
    ZT_TRACE("DevMicroblogSheet.open", "with a picture of ", png.size(), " bytes");
    open(text);
}

}  // namespace zt
