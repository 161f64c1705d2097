/*
 * Maps each SocialEventKind to a fixed text in static storage, so the pointer stays valid and
 * callers must not free it.
 */
#include "platform/social/SocialNetwork.h"

namespace zt {

const char* socialEventName(SocialEventKind kind) {
    switch (kind) {
        case SocialEventKind::LoggedIn: return "loggedIn";
        case SocialEventKind::LoggedOut: return "loggedOut";
        case SocialEventKind::LoginFailed: return "loginFailed";
        case SocialEventKind::LoginCancelled: return "loginCancelled";
        case SocialEventKind::RequestAnswered: return "requestAnswered";
        case SocialEventKind::RequestFailed: return "requestFailed";
        case SocialEventKind::DialogFinished: return "dialogFinished";
        case SocialEventKind::DialogFailed: return "dialogFailed";
        case SocialEventKind::DialogCancelled: return "dialogCancelled";
    }
    // Reached only by a value outside the enumerators; with no default case, compilers can warn
    // when a new kind is unhandled.
    return "unknown";
}

}  // namespace zt
