#pragma once
// The development social backend: logs in at once as a configured person and
// answers "me" and "me/friends" from the development server's social routes
// (whose picture addresses point at pictures that server serves). Dialogs and
// photo posts end with outcomes taken from the settings.
#include <memory>
#include <vector>

#include "platform/social/SocialNetwork.h"

namespace zt {

class HttpLoader;
class Settings;

struct DevSocialConfig {
    std::string server;    // base address of the development server
    std::string identity;  // the person logged in
    SocialEventKind loginOutcome = SocialEventKind::LoggedIn;
    SocialEventKind dialogOutcome = SocialEventKind::DialogFinished;
    bool photoPostAnswered = true;

    // From "server", "devIdentity", "devLoginOutcome", "devDialogOutcome" and
    // "devPhotoPostOutcome"; an unknown outcome text keeps the default with
    // a trace line.
    static DevSocialConfig fromSettings(const Settings& settings);
};

class DevSocialNetwork : public SocialNetwork {
public:
    explicit DevSocialNetwork(DevSocialConfig config);
    ~DevSocialNetwork() override;

    bool isSupported() const override { return true; }
    void initialise(const std::string& appId) override;
    bool isLoggedIn() const override { return _loggedIn; }
    void login(const std::vector<std::string>& readPermissions) override;
    void logout() override;
    void graphRequest(const std::string& path, const std::string& method, const nlohmann::json& params) override;
    void feedDialog(const FeedPost& post) override;
    void appRequestDialog(const std::string& message, const std::string& title) override;
    void postPhoto(const std::string& message, const std::vector<std::uint8_t>& png) override;

    // The development server's address of a graph path ("me" -> ".../devSocial/me").
    static std::string routeFor(const std::string& server, const std::string& path);

private:
    void later(SocialEvent event);
    void deliver(const SocialEvent& event);

    DevSocialConfig _config;
    bool _initialised = false;
    bool _loggedIn = false;
    int _photoCount = 0;
    std::vector<std::unique_ptr<HttpLoader>> _loaders;
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace zt
