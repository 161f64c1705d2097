#pragma once
// What the app is told at launch: the emulated screen, the folders, how it
// runs (headless, virtual time) and the script to drive it with.
#include <filesystem>
#include <string>

#include "platform/app/CommandLine.h"

namespace zt {

struct AppOptions {
    int width = 960;  // emulated screen in pixels
    int height = 640;
    double dpi = 326;
    std::filesystem::path dataDir;    // empty: the platform's per-user folder
    std::filesystem::path assetsDir;  // empty: next to the executable
    bool headless = false;            // dummy video and audio drivers, no window
    bool virtualTime = false;         // clocks move only by the script's waits
    std::filesystem::path script;     // empty: no script
    std::filesystem::path shotDir;    // where relative shot files go
    std::string server;               // empty: not given (the settings keep theirs)
    std::filesystem::path statsFile;  // empty: no frame statistics (see FrameStats.h)
    bool help = false;

    // Registers the app's options on a command line, writing into this object.
    void addTo(CommandLine& cmd);
};

// "960x640" -> 960, 640. Each side 1..16384.
bool parseScreenSize(const std::string& text, int& width, int& height);

}  // namespace zt
