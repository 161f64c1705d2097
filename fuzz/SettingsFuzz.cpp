// The packaged settings file and the typed reads of its values.
#include "FuzzSupport.h"
#include "platform/app/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zt::fuzz::quiet();
    zt::Settings settings;
    settings.setDefaults({{"server", ""}, {"count", "3"}});
    settings.loadText(zt::fuzz::text(data, size), "fuzz");
    for (const auto& key : settings.keys()) {
        settings.get(key);
        settings.getInt(key, 0);
        settings.getBool(key, false);
    }
    return 0;
}
