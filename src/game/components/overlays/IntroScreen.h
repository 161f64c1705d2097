#pragma once
// The seven-page introduction, shown once per installation over the main
// menu. The flag that it was shown lives in the player database and is
// stored before anything is shown, so closing the game during the
// introduction never brings it back. "complete" is sent on the instance once
// the introduction has slid out and been freed.
#include "components/overlays/SlideDownHost.h"

namespace zt::game {

class IntroScreen : public SlideDownHost<IntroScreen> {
public:
    explicit IntroScreen(Token t) : SlideDownHost(t) {}

    // Whether the introduction was shown before (creates the stored row with
    // "not seen" when it is missing). A stored value that does not read
    // "true" counts as not seen.
    static bool isIntroSeen();
    // Stores "seen", then slides the introduction in.
    static void show();
    static void hide();

protected:
    void onFreed() override;
};

}  // namespace zt::game
