#pragma once
// A scriptable social network for tests. It records every call; outcomes are
// delivered either by the test (deliver, answer, failRequest) or, when
// scripted, by itself on the next ServiceQueue::drain() / Http::pump(), as
// the real extensions do.
#include <map>
#include <memory>
#include <optional>

#include "platform/social/MicroblogSheet.h"
#include "platform/social/SocialNetwork.h"

namespace zt::test {

class FakeSocialNetwork : public SocialNetwork {
public:
    struct GraphCall {
        std::string path, method;
        nlohmann::json params;
    };

    // --- script ---
    bool supported = true;
    // The outcome of each login(), delivered later; none: the test delivers it.
    std::optional<SocialEventKind> loginOutcome = SocialEventKind::LoggedIn;
    // Answers delivered later for graph requests of these paths; other paths
    // wait for the test (or fail, when failUnknownPaths).
    std::map<std::string, nlohmann::json> answers;
    bool failUnknownPaths = false;
    std::optional<SocialEventKind> dialogOutcome = SocialEventKind::DialogFinished;

    // --- what the game did ---
    std::optional<std::string> initialisedWith;
    std::vector<std::vector<std::string>> logins;
    std::vector<GraphCall> graphCalls;
    std::vector<FeedPost> feedPosts;
    std::vector<std::pair<std::string, std::string>> appRequests;  // message, title
    std::vector<std::pair<std::string, std::size_t>> photoPosts;   // message, PNG size
    int logouts = 0;

    // --- delivering by hand (at once) ---
    void deliver(SocialEventKind kind);
    void answer(const std::string& path, nlohmann::json answer);
    void failRequest(const std::string& path = "");
    void setLoggedIn(bool on) { _loggedIn = on; }

    bool isSupported() const override { return supported; }
    void initialise(const std::string& appId) override;
    bool isLoggedIn() const override { return supported && _loggedIn; }
    void login(const std::vector<std::string>& readPermissions) override;
    void logout() override;
    void graphRequest(const std::string& path, const std::string& method, const nlohmann::json& params) override;
    void feedDialog(const FeedPost& post) override;
    void appRequestDialog(const std::string& message, const std::string& title) override;
    void postPhoto(const std::string& message, const std::vector<std::uint8_t>& png) override;

private:
    void emitEvent(const SocialEvent& e);
    void later(SocialEvent e);
    bool _loggedIn = false;
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

class FakeMicroblogSheet : public MicroblogSheet {
public:
    bool available = true;
    // Delivered later for each open(); none: the test calls finish().
    std::optional<MicroblogOutcome> outcome = MicroblogOutcome::Finished;
    std::vector<std::pair<std::string, std::size_t>> opened;  // text, PNG size (0: text only)

    void finish(MicroblogOutcome o);

    bool isAvailable() const override { return available; }
    void open(const std::string& text) override { open(text, {}); }
    void open(const std::string& text, const std::vector<std::uint8_t>& png) override;

private:
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace zt::test
