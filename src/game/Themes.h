#pragma once
// The game's three button skins, made once at start-up after the asset
// manager exists and before any button is made; only read afterwards.
#include <memory>

#include "quarn/dataObjects/ButtonBaseTheme.h"

namespace zt::game {

class Themes {
public:
    explicit Themes(zt::AssetManager* assets);

    static inline std::shared_ptr<quarn::ButtonBaseTheme> redBtn;
    static inline std::shared_ptr<quarn::ButtonBaseTheme> fbBtnTheme;
    static inline std::shared_ptr<quarn::ButtonBaseTheme> fbBorderTheme;

    // A skin whose six textures are the prefix plus the six standard endings,
    // white centred text, not bold.
    static std::shared_ptr<quarn::ButtonBaseTheme> makeSkin(zt::AssetManager* assets, const std::string& prefix,
                                                            const std::string& font);
};

}  // namespace zt::game
