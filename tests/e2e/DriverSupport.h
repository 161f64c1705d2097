#pragma once
// What the end-to-end drivers share: the checks they print and count, the
// folders they are given, runs of the real game binary as child processes
// (headless, in virtual time, at 480x320 and 163 dpi, on a script) and
// read-only looks into the databases a run leaves.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zt::e2e {

// Prints "ok  WHAT (found FOUND)" or "FAIL ..." and counts the failures.
void check(bool ok, const std::string& what, const std::string& found);
// 0 when every check so far passed, 1 otherwise.
int exitStatus();

// Quiet traces and the packaged scrambler key, so the driver reads and
// writes the ids the game and the server store.
void prepareDriver();

// The arguments of a round-trip driver: ZENTORRA DEVSERVER ASSETS_DIR
// SCRIPTS_DIR WORK_DIR. The work folder is emptied.
struct RoundTripPaths {
    std::filesystem::path zentorra, devserver, assets, scripts, work;
    std::filesystem::path serverData() const { return work / "server"; }
};
// Reads them (none, after the usage line naming `driver`, when some are missing).
std::optional<RoundTripPaths> roundTripPaths(int argc, char** argv, const char* driver);

// One run of the game on a script.
struct GameRun {
    std::filesystem::path zentorra, assets, dataDir, script;
    std::filesystem::path log;      // where its output goes
    std::string server;             // none: the packaged default (offline)
    std::vector<std::string> env;   // NAME=VALUE over this process's environment
};
// Runs it to its end; gives its exit status (-1 when it did not start or
// end normally) and what it wrote to its output.
int runGame(const GameRun& run, std::string& output);

// Runs `script` of the driver's scripts with its log in the work folder and
// checks that it ends with status 0 (its output is printed when not).
bool play(const RoundTripPaths& p, const std::filesystem::path& dataDir, const std::string& script,
          const std::string& server, const std::vector<std::string>& env = {}, std::string* output = nullptr);

// The rows of a query on a database opened read-only, every column as text
// (NULL: the empty text), the parameters bound in turn as text. None when
// the database does not open or the query fails.
std::vector<std::vector<std::string>> readRows(const std::filesystem::path& db, const std::string& sql,
                                               const std::vector<std::string>& params = {});
// A column as a whole number as the database would give it (0 when empty).
long long number(const std::string& column);

}  // namespace zt::e2e
