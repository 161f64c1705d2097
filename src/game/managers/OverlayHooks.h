#pragma once
// The overlays that the Core's services show (the login notice, the message
// box, the busy veil, the top bar's refresh) belong to the UI; the UI sets
// these hooks when it builds them. A call with no hook set does nothing but
// write a trace line, so the services work before the overlays exist (and in
// tests that look only at the services).
#include <functional>
#include <string>

namespace zt::game {

class OverlayHooks {
public:
    OverlayHooks() = delete;

    // The login notice: title, message, seconds on screen.
    using Notice = std::function<void(const std::string& title, const std::string& message, double seconds)>;
    // The message box: title, message, auto-hide seconds (-1: stays until OK)
    // and what its OK button does (the caller hides the box there).
    using MessageBox = std::function<void(const std::string& title, const std::string& message, double autoHide,
                                          std::function<void()> onOk)>;
    using Action = std::function<void()>;

    static Notice loginNotice;
    static MessageBox showMessageBox;
    static Action hideMessageBox;
    static Action showBusyVeil;
    static Action hideBusyVeil;
    static Action refreshTopBar;

    // The calls the services make: each runs its hook or traces its absence.
    static void callLoginNotice(const std::string& title, const std::string& message, double seconds);
    static void callShowMessageBox(const std::string& title, const std::string& message, double autoHide,
                                   std::function<void()> onOk);
    static void callHideMessageBox();
    static void callShowBusyVeil();
    static void callHideBusyVeil();
    static void callRefreshTopBar();
    // Shows the coin reward (through the data managers' celebration hook).
    static void callGiftCoins(const std::string& title, const std::string& label, int coins);

    // Forgets every hook (tests).
    static void reset();
};

}  // namespace zt::game
