#pragma once
// The microblog's share sheet. Each open() is answered by exactly one later
// outcome on `finished` of the sheet itself.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/util/Signal.h"

namespace zt {

enum class MicroblogOutcome { Finished, Cancelled, Failed };

class MicroblogSheet {
public:
    virtual ~MicroblogSheet() = default;

    virtual bool isAvailable() const = 0;
    virtual void open(const std::string& text) = 0;
    virtual void open(const std::string& text, const std::vector<std::uint8_t>& png) = 0;

    Signal<MicroblogOutcome> finished;
};

}  // namespace zt
