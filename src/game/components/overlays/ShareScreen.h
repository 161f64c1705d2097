#pragma once
// The share overlay of the online winner screen. A ribbon closes it and hands
// over the winner screen's share operation, which runs 0.9 s after the hide
// began, once the overlay is gone and the stage shows the winner screen alone.
#include <functional>

#include "components/overlays/SlideDownHost.h"

namespace zt::game {

class ShareScreen : public SlideDownHost<ShareScreen> {
public:
    static constexpr double SHARE_DELAY_SECONDS = 0.9;

    explicit ShareScreen(Token t) : SlideDownHost(t) {}
    static void show();
    // `func`, when given, runs SHARE_DELAY_SECONDS later whatever happens meanwhile.
    static void hide(std::function<void()> func = {});

    // The winner screen's two share operations. Empty until the online
    // screens set them; a ribbon tap then only closes (with a trace line).
    static inline std::function<void()> shareTwitterScreenshot;
    static inline std::function<void()> shareFBScreenshot;
};

}  // namespace zt::game
