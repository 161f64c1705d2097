#pragma once
// The development share sheet: available, and ends every open() with the
// outcome set by "devMicroblogOutcome".
#include <memory>

#include "platform/social/MicroblogSheet.h"

namespace zt {

class Settings;

class DevMicroblogSheet : public MicroblogSheet {
public:
    explicit DevMicroblogSheet(MicroblogOutcome outcome = MicroblogOutcome::Finished) : _outcome(outcome) {}
    static std::unique_ptr<DevMicroblogSheet> fromSettings(const Settings& settings);

    bool isAvailable() const override { return true; }
    void open(const std::string& text) override;
    void open(const std::string& text, const std::vector<std::uint8_t>& png) override;

private:
    MicroblogOutcome _outcome;
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace zt
