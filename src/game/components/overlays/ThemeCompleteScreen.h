#pragma once
// The celebration of a completed category: title, the category's name, the
// player's rank icon and score on it, and the friends' panel, which either
// offers the social-network login or lists the three best friends' scores on
// that category. It stays until closed; a tap on the backdrop does nothing.
#include <memory>
#include <string>

#include "components/other/AvatarHolder.h"
#include "components/other/FB_ImageLoader.h"
#include "components/other/FB_ThemeScoreHolder.h"
#include "components/other/FriendThemeScoresHolder.h"
#include "components/overlays/OverlayBase.h"
#include "dataObjects/ThemeDO.h"
#include "managers/FriendDataManager.h"
#include "platform/display/Geometry.h"
#include "quarn/text/TextField.h"

namespace zt::game {

class ThemeCompleteScreen : public OverlayBase<ThemeCompleteScreen> {
public:
    explicit ThemeCompleteScreen(Token t) : OverlayBase(t) {}

    static void show(const std::string& titleText, const ThemeDO& themeDO);
    static void hide();

    // The parts of the showing (null while hidden), for layout checks.
    static AvatarHolder* rankIcon();
    static quarn::TextField* scoreText();
    static quarn::TextField* categoryName();
    static FB_ThemeScoreHolder* prompt();
    static FriendThemeScoresHolder* topFriends();
    static FB_ImageLoader* playerPicture();
    static zt::DisplayObject* closeButton();
    static FriendDataManager* flow();

protected:
    void onShowingEnds() override;

private:
    void build(const std::string& titleText);
    void startFlow();
    void onFlowSucceeded();

    ThemeDO _theme;
    zt::Rect _playerArea, _friendsArea;
    std::shared_ptr<AvatarHolder> _rankIcon;
    std::shared_ptr<quarn::TextField> _score, _name;
    std::shared_ptr<FB_ThemeScoreHolder> _prompt;
    std::shared_ptr<FriendThemeScoresHolder> _friends;
    std::shared_ptr<FB_ImageLoader> _picture;
    std::shared_ptr<zt::DisplayObject> _close;
    std::unique_ptr<FriendDataManager> _flow;
};

}  // namespace zt::game
