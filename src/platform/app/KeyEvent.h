#pragma once
// A key press as the game sees it. Escape and the phone's back key are both
// the back key. A handler that calls preventDefault() stops the default
// action (for the back key: leaving the app).
#include <SDL.h>

namespace zt {

struct KeyEvent {
    enum class Key { Back, Menu, Search, Other };

    Key key = Key::Other;
    SDL_Keycode keycode = SDLK_UNKNOWN;  // the key as SDL reported it

    void preventDefault() { _defaultPrevented = true; }
    bool isDefaultPrevented() const { return _defaultPrevented; }

    static Key keyOf(SDL_Keycode code) {
        switch (code) {
            case SDLK_ESCAPE:
            case SDLK_AC_BACK:
                return Key::Back;
            case SDLK_MENU:
            case SDLK_APPLICATION:
                return Key::Menu;
            case SDLK_AC_SEARCH:
                return Key::Search;
            default:
                return Key::Other;
        }
    }

private:
    bool _defaultPrevented = false;
};

}  // namespace zt
