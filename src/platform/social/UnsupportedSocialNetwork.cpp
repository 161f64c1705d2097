#include "platform/social/UnsupportedSocialNetwork.h"

#include "platform/net/ServiceQueue.h"
#include "platform/util/Log.h"

namespace zt {

// A caller that opens the sheet without asking first still gets its one outcome.
void UnavailableMicroblogSheet::open(const std::string&) {
    ZT_TRACE("UnavailableMicroblogSheet.open", "no share sheet on this device");
    ServiceQueue::post(_life, [this] {
        auto signal = finished;
        signal.emit(MicroblogOutcome::Failed);
    });
}

void UnavailableMicroblogSheet::open(const std::string& text, const std::vector<std::uint8_t>&) { open(text); }

}  // namespace zt
