#pragma once
// The about overlay: its panel slides down over the faded screens when the
// top bar's about button is tapped and slides away on its close button.
#include "components/overlays/SlideDownHost.h"

namespace zt::game {

class AboutScreen : public SlideDownHost<AboutScreen> {
public:
    explicit AboutScreen(Token t) : SlideDownHost(t) {}

    static void show();
    static void hide();
};

}  // namespace zt::game
