// Entry point: reads the command line, then the platform app runs the game.
#include <iostream>
#include <memory>

#include "G.h"
#include "Platform.h"
#include "SettingsDefaults.h"
#include "Zentorra.h"
#include "utils/ManagerServices.h"
#include "platform/app/App.h"
#include "platform/app/AppOptions.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Script.h"
#include "platform/app/Settings.h"
#include "platform/display/FontRegistry.h"
#include "platform/display/Stage.h"

int main(int argc, char** argv) {
    zt::AppOptions options;
    zt::CommandLine cmd;
    options.addTo(cmd);
    if (auto error = cmd.parse(argc, argv)) {
        std::cerr << "zentorra: " << *error << "\n" << cmd.usage("zentorra");
        return 2;
    }
    if (options.help) {
        std::cout << cmd.usage("zentorra") << "\n" << zt::Script::help();
        return 0;
    }

    zt::Settings& settings = zt::Settings::global();
    settings.setDefaults(zt::game::settingsDefaults());
    if (!options.server.empty()) settings.set("server", options.server);

    zt::App app(options);
    // Everything the game holds goes before the open transfers and the HTTP
    // engine, and all of it before static destruction.
    app.shuttingDown.connect([] { zt::game::Zentorra::releaseForExit(); });
    return app.run([&settings](zt::App& app) {
        // The packaged settings file lies under the defaults and above the
        // command line.
        settings.loadFile((app.assetsDir() / "settings.json").string());
        zt::game::G::storageDir = app.dataDir();
        zt::game::G::assetsDir = app.assetsDir();
        zt::game::G::init(settings);
        // The managers reach HTTP and delayed calls through these.
        zt::game::ManagerServices::connectPlatform();
        // The packaged fonts the game names by family; the splash needs the
        // first before the asset manager exists.
        zt::FontRegistry::registerTrueType("MyriadPro-Bold", app.assetsDir() / "fonts" / "MyriadPro-Bold.ttf");
        zt::FontRegistry::registerTrueType("Verdana", app.assetsDir() / "fonts" / "Verdana.ttf");
        zt::game::Platform::createFromSettings(settings);

        app.nativeStage().addChild(std::make_shared<zt::game::Zentorra>(app));
    });
}
