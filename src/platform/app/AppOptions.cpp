/*
 * Turns launch arguments into settings: addTo() registers each option with a callback that checks
 * its text and writes the result into the options object. Nothing is written at registration; the
 * values arrive when the command line is parsed. A callback refuses a value by returning an error
 * text and then leaves its field as it was.
 */
#include "platform/app/AppOptions.h"

#include <charconv>
#include <cmath>

namespace zt {
namespace {
constexpr int kMaxSide = 16384;

// The whole text must be a number: from_chars stops at the first character it cannot use, so
// "640px" ends before the "p" and is refused. A number too large for int is refused through ec.
bool parseInt(std::string_view s, int& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// The callback keeps a reference to the target, so the options object must stay in place until
// parsing is done; a copy made earlier would not receive the values.
CommandLine::ValueFn pathInto(std::filesystem::path& target) {
    return [&target](const std::string& v) -> std::optional<std::string> {
        if (v.empty()) return "needs a folder or file";
        target = v;
        return CommandLine::ok();
    };
}
}  // namespace

bool parseScreenSize(const std::string& text, int& width, int& height) {
    auto x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    // Only the first x splits the text: "960x640x2" leaves "640x2" as the height, which parseInt
    // refuses. Both sides go to locals first, so a failure leaves width and height unchanged.
    if (!parseInt(std::string_view(text).substr(0, x), w) || !parseInt(std::string_view(text).substr(x + 1), h))
        return false;
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) return false;
    width = w;
    height = h;
    return true;
}

void AppOptions::addTo(CommandLine& cmd) {
    cmd.addOption("--size", "WxH", "emulated screen size in pixels (default 960x640)",
                  [this](const std::string& v) -> std::optional<std::string> {
                      if (!parseScreenSize(v, width, height)) return "expected WxH such as 480x320, got \"" + v + "\"";
                      return CommandLine::ok();
                  });
    cmd.addOption("--dpi", "N", "emulated screen density in dots per inch (default 326)",
                  [this](const std::string& v) -> std::optional<std::string> {
                      double d = 0;
                      auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), d);
                      // from_chars also reads "nan" and "inf". The isfinite test is needed because
                      // NaN passes both range comparisons.
                      if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(d) || d < 1 || d > 10000)
                          return "expected a density between 1 and 10000, got \"" + v + "\"";
                      dpi = d;
                      return CommandLine::ok();
                  });
    cmd.addOption("--data-dir", "DIR",
                  "folder for the player's data (default: the per-user folder); one that cannot be used stops the start",
                  pathInto(dataDir));
    cmd.addOption("--assets", "DIR", "folder of the packaged assets (default: next to the executable)",
                  pathInto(assetsDir));
    cmd.addFlag("--headless", "no window: dummy video and audio drivers, software renderer",
                [this] { headless = true; });
    cmd.addFlag("--virtual-time", "clocks advance only by the script's waits, in 60 Hz frames, without sleeping",
                [this] { virtualTime = true; });
    cmd.addOption("--script", "FILE", "drive the game with a script of commands (one a line)", pathInto(script));
    cmd.addOption("--shot-dir", "DIR", "folder that the script's relative shot files go to", pathInto(shotDir));
    cmd.addOption("--server", "URL", "base address of the game server, with its scheme",
                  [this](const std::string& v) {
                      server = v;
                      return CommandLine::ok();
                  });
    cmd.addOption("--stats", "FILE",
                  "write one line per frame to FILE: frame, screen, CPU ms, draw calls, textures made",
                  pathInto(statsFile));
    cmd.addFlag("--help", "list the options and exit", [this] { help = true; });
}

}  // namespace zt
