#pragma once
// The settings overlay: music, effects and game notifications, and the
// recommendation ribbons.
#include "components/overlays/SlideDownHost.h"

namespace zt::game {

class SettingsScreen : public SlideDownHost<SettingsScreen> {
public:
    explicit SettingsScreen(Token t) : SlideDownHost(t) {}
    static void show();
    static void hide();
};

}  // namespace zt::game
