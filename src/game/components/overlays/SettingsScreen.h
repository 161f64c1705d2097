#pragma once
// The settings overlay: music, effects and game notifications, and the
// recommendation ribbons.
#include "components/overlays/SlideDownHost.h"

namespace zt::game {

class SettingsScreen : public SlideDownHost<SettingsScreen> {
public:
    explicit SettingsScreen(Token t) : SlideDownHost(t) {}
    // Creates the host and makes it what the top bar's button opens.
    static void init(zt::DisplayObjectContainer* context);
    static void show();
    static void hide();
};

}  // namespace zt::game
