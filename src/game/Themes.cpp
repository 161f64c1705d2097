/*
 * Builds the shared button skins from texture name prefixes and keeps them in static pointers. The
 * skins therefore outlive the Themes object, and constructing another replaces them.
 */
#include "Themes.h"

#include "G.h"

namespace zt::game {

std::shared_ptr<quarn::ButtonBaseTheme> Themes::makeSkin(zt::AssetManager* assets, const std::string& prefix,
                                                         const std::string& font) {
    // The prefix must carry its own separator, since the endings are appended directly: "redBtn1_"
    // becomes "redBtn1_topLeftCorner".
    auto t = std::make_shared<quarn::ButtonBaseTheme>(assets, prefix + "topLeftCorner", prefix + "bottomLeftCorner",
                                                      prefix + "vStretcher", prefix + "hStretcherTop",
                                                      prefix + "hStretcherMid", prefix + "hStretcherBottom");
    t->fontName = font;
    t->textColor = 0xFFFFFF;
    t->hAlign = "center";
    t->bold = false;
    return t;
}

Themes::Themes(zt::AssetManager* assets) {
    redBtn = makeSkin(assets, "redBtn1_", G::MyriadProBold);
    fbBtnTheme = makeSkin(assets, "fbLoginBtn_", G::MyriadProBold);
    fbBorderTheme = makeSkin(assets, "fbBorder1_", "BitmapFont2");
}

}  // namespace zt::game
