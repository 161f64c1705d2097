#pragma once
// The coins overlay: the store's free-coins panel (the daily gift, the tweet
// and share rewards). Closing it refreshes the top bar's coin counter first.
#include <string>

#include "components/overlays/SlideDownHost.h"

namespace zt::game {

class BuyCoinsScreen : public SlideDownHost<BuyCoinsScreen> {
public:
    explicit BuyCoinsScreen(Token t) : SlideDownHost(t) {}
    // Creates the host and makes it what the top bar's button opens.
    static void init(zt::DisplayObjectContainer* context);

    // The caller's title and message (the reveal that the coins do not
    // cover) are kept for the showing; the panel shows its own "Store".
    static void show(const std::string& title = "", const std::string& message = "");
    static void hide();

    static const std::string& lastTitle() { return _title; }
    static const std::string& lastMessage() { return _message; }

private:
    static inline std::string _title, _message;
};

}  // namespace zt::game
