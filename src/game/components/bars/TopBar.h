#pragma once
// The strip of buttons along the top edge of the stage. Every screen sets
// it on entry with the buttons it wants, by name; the bar makes them,
// attaches their own actions and the screens' callbacks and lines them up
// (the left list from the left edge, the right list so that it ends at the
// right edge and reads left to right). One bar for the whole run, above the
// screen layer and below every overlay. Its factory `getBtn` also gives the
// slide-down popups their close button.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "components/btns/PreRender.h"
#include "dataObjects/TopBarButtonDO.h"
#include "platform/display/Geometry.h"
#include "platform/display/Image.h"
#include "quarn/core/StateGpu.h"

namespace zt::game {

class TopBar : public quarn::StateGpu {
    class Token {
        friend class TopBar;
        Token() = default;
    };

public:
    using ButtonList = std::vector<TopBarButtonDO>;

    static inline const std::string PROFILE_BTN = "PROFILE_BTN";
    static inline const std::string SETTINGS_BTN = "SETTINGS_BTN";
    static inline const std::string ABOUT_BTN = "ABOUT_BTN";
    static inline const std::string COINS_BTN = "COINS_BTN";
    static inline const std::string BACK_BTN = "BACK_BTN";
    static inline const std::string HOME_BTN = "HOME_BTN";
    static inline const std::string CLOSE_BTN = "CLOSE_BTN";
    static inline const std::string MUTE_BTN = "MUTE_BTN";
    static inline const std::string FACEBOOK_BTN = "FACEBOOK_BTN";
    static inline const std::string REFRESH_BTN = "REFRESH_BTN";

    // 55 x the layout scale, set by init: the height of the bar, of every
    // bar button and of every slide-down popup's header strip.
    static constexpr float UNSCALED_HEIGHT = 55;
    static inline float MAX_HEIGHT = UNSCALED_HEIGHT;

    // What the settings and coins buttons open (the overlays that own those
    // screens set them; unset, a tap only writes a trace line).
    static inline std::function<void()> openSettings;
    static inline std::function<void()> openCoins;

    explicit TopBar(Token) {}

    // Creates the bar once on `context` (later calls only store the lists).
    static void init(zt::DisplayObjectContainer* context, ButtonList left = {}, ButtonList right = {});
    // Replaces every button; before init it does nothing. The coin counter
    // shows the whole balance again.
    static void changeButtons(ButtonList left = {}, ButtonList right = {});
    // Rebuilds the current buttons: new balance, gift glow and login state.
    static void refresh();
    // Coins already credited whose coin is still flying to the counter: the
    // counter leaves them out (through refreshes too) until they land
    // (`holdBackCoins(0)`) or the buttons change. Rebuilds the buttons.
    static void holdBackCoins(std::int32_t coins);
    // (0, 0, stage width, MAX_HEIGHT) while any descriptor is listed; else
    // an empty rectangle at (0, 0).
    static zt::Rect bounds();
    static TopBar* instance() { return _instance.get(); }
    // The factory: the button for a descriptor's name, or null (no
    // descriptor, an unknown name, the login button while logged in).
    static std::shared_ptr<zt::DisplayObject> getBtn(const TopBarButtonDO* buttonDO);

    // The buttons made for the lists, in placement order (tests, layout).
    static const std::vector<std::shared_ptr<zt::DisplayObject>>& leftButtons();
    static const std::vector<std::shared_ptr<zt::DisplayObject>>& rightButtons();
    static zt::Image* strip() { return _instance ? _instance->_strip.get() : nullptr; }

    // Forgets the bar (tests build a fresh stage each time).
    static void resetForTests();

    void purge(zt::Event* e) override { quarn::StateGpu::purge(e); }

private:
    void rebuild(ButtonList left, ButtonList right);
    void clearButtons();
    static void onLoginTapped();

    std::shared_ptr<zt::Image> _strip;
    ButtonList _left, _right;
    std::vector<std::shared_ptr<zt::DisplayObject>> _leftBtns, _rightBtns;
    // The buttons' faces by what they show, kept from one rebuild to the
    // next: the next screen's bar mostly shows the same icons and balance,
    // and drawing them again is most of a rebuild's time.
    static ui::UpDown faces(const std::string& key, const std::function<ui::UpDown()>& draw);
    static std::shared_ptr<zt::DisplayObject> iconButton(float size, const std::string& icon);
    std::map<std::string, ui::UpDown> _faces, _facesUsed;

    static inline std::shared_ptr<TopBar> _instance;
    static inline std::int32_t _heldBackCoins = 0;
    static inline zt::ListenerId _loginListener = 0;
};

}  // namespace zt::game
