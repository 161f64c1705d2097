// Writes the packaged settings file from the game's own table of defaults, so
// the file and the program can never disagree.
#include "Baker.h"

#if ZT_BAKE_SETTINGS
#include "SettingsDefaults.h"

namespace {

void bakeSettings(const bake::Context& ctx) {
    bake::writeIfChanged(ctx.out / "settings.json", zt::game::settingsDefaultsJson());
}

}  // namespace

ZT_REGISTER_BAKER("settings", bakeSettings);
#endif
