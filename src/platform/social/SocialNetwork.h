#pragma once
// The social-network extension as the game uses it. Every operation that has
// an outcome reports it later, on the main thread, as one SocialEvent on
// `events`. An unsupported network never reports anything.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/util/Signal.h"

namespace zt {

enum class SocialEventKind {
    LoggedIn,
    LoggedOut,
    LoginFailed,
    LoginCancelled,
    RequestAnswered,  // a graph request or a photo post was answered
    RequestFailed,
    DialogFinished,   // a feed or app-request dialog sent its content
    DialogFailed,
    DialogCancelled,
};

// The kind's name, for event dispatchers and trace lines ("loggedIn", ...).
const char* socialEventName(SocialEventKind kind);

struct SocialEvent {
    SocialEventKind kind;
    std::string path;        // RequestAnswered / RequestFailed: the graph path of the request ("me/photos" for a photo post)
    nlohmann::json answer;   // RequestAnswered: the answer as an object tree
};

struct FeedPost {
    std::string title;
    std::string caption;
    std::string message;
    std::string description;
    std::string link;
    std::string pictureLink;
};

class SocialNetwork {
public:
    virtual ~SocialNetwork() = default;

    virtual bool isSupported() const = 0;
    virtual void initialise(const std::string& appId) = 0;
    virtual bool isLoggedIn() const = 0;
    // Exactly one later LoggedIn, LoginFailed or LoginCancelled.
    virtual void login(const std::vector<std::string>& readPermissions) = 0;
    virtual void logout() = 0;
    // One later RequestAnswered (with this path) or RequestFailed.
    // `params` is an object; the game passes one member "fields".
    virtual void graphRequest(const std::string& path, const std::string& method,
                              const nlohmann::json& params) = 0;
    // One later DialogFinished, DialogFailed or DialogCancelled.
    virtual void feedDialog(const FeedPost& post) = 0;
    virtual void appRequestDialog(const std::string& message, const std::string& title) = 0;
    // A picture (PNG bytes) with a message; a later RequestAnswered or RequestFailed.
    virtual void postPhoto(const std::string& message, const std::vector<std::uint8_t>& png) = 0;

    Signal<const SocialEvent&> events;
};

}  // namespace zt
