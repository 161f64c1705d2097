#pragma once
// The desktop default: no social network. Nothing is supported, nobody is
// logged in, and no event ever comes; the share sheet is not available and
// an open() anyway ends as Failed.
#include <memory>

#include "platform/social/MicroblogSheet.h"
#include "platform/social/SocialNetwork.h"

namespace zt {

class UnsupportedSocialNetwork : public SocialNetwork {
public:
    bool isSupported() const override { return false; }
    void initialise(const std::string&) override {}
    bool isLoggedIn() const override { return false; }
    void login(const std::vector<std::string>&) override {}
    void logout() override {}
    void graphRequest(const std::string&, const std::string&, const nlohmann::json&) override {}
    void feedDialog(const FeedPost&) override {}
    void appRequestDialog(const std::string&, const std::string&) override {}
    void postPhoto(const std::string&, const std::vector<std::uint8_t>&) override {}
};

class UnavailableMicroblogSheet : public MicroblogSheet {
public:
    bool isAvailable() const override { return false; }
    void open(const std::string& text) override;
    void open(const std::string& text, const std::vector<std::uint8_t>& png) override;

private:
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace zt
