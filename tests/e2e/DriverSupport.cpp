/*
 * Runs the game as a child process, reads the databases left behind and keeps the pass or fail
 * tally of a driver. A driver reads its paths, prepares the scrambler key, then alternates play
 * with readRows and check, and returns exitStatus at the end. The tally is one counter for the
 * whole process, so a failed check does not stop the driver but still decides its exit status.
 */
#include "DriverSupport.h"

#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "SettingsDefaults.h"
#include "platform/util/Log.h"
#include "utils/Encode.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace fs = std::filesystem;

namespace zt::e2e {
namespace {
int failures = 0;
}  // namespace

void check(bool ok, const std::string& what, const std::string& found) {
    std::printf("%s %s (found %s)\n", ok ? "ok  " : "FAIL", what.c_str(), found.c_str());
    if (!ok) ++failures;
}

int exitStatus() { return failures == 0 ? 0 : 1; }

// Call this before encoding any id: ids made under another key would not match the stored ones.
void prepareDriver() {
    zt::log::setQuiet(true);
    for (const auto& [key, value] : zt::game::settingsDefaults())
        if (key == "scramblerKey") zt::game::Encode::setKey(value);
}

std::optional<RoundTripPaths> roundTripPaths(int argc, char** argv, const char* driver) {
    // The program's own name plus five paths makes six; further arguments are ignored.
    if (argc < 6) {
        std::fprintf(stderr, "usage: %s ZENTORRA DEVSERVER ASSETS_DIR SCRIPTS_DIR WORK_DIR\n", driver);
        return std::nullopt;
    }
    RoundTripPaths p{argv[1], argv[2], argv[3], argv[4], argv[5]};
    // Deletes everything under the given work folder, so it must hold nothing worth keeping.
    fs::remove_all(p.work);
    fs::create_directories(p.work);
    return p;
}

int runGame(const GameRun& run, std::string& output) {
    std::vector<std::string> args = {run.zentorra.string(), "--headless", "--virtual-time", "--size", "480x320",
                                     "--dpi", "163", "--data-dir", run.dataDir.string(), "--assets",
                                     run.assets.string(), "--script", run.script.string()};
    if (!run.server.empty()) {
        args.push_back("--server");
        args.push_back(run.server);
    }
    // These pointers lead into the strings of args, which must not change or grow from here until
    // the spawn. The list ends with a null pointer, as the call requires.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The run's own settings replace those of the same name.
    auto named = [](const std::string& entry, const std::string& other) {
        // Compares names up to and including the equals sign: for SIZE=2 that is five characters,
        // so SIZE=1 matches and SIZE_MAX=1 does not. Entries of run.env must contain the sign;
        // without it eq + 1 wraps to 0 and every variable would count as replaced.
        const auto eq = other.find('=');
        return entry.compare(0, eq + 1, other, 0, eq + 1) == 0;
    };
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        bool replaced = false;
        for (const auto& mine : run.env) replaced = replaced || named(*e, mine);
        if (!replaced) env.emplace_back(*e);
    }
    env.insert(env.end(), run.env.begin(), run.env.end());
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Output goes to the log first and the error stream is then made a copy of it; in the other
    // order errors would miss the log. Truncating keeps only this run's text.
    posix_spawn_file_actions_addopen(&actions, 1, run.log.string().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    // Blocks until the child ends, so the log is complete when it is read.
    waitpid(pid, &status, 0);
    std::ifstream in(run.log);
    std::stringstream s;
    s << in.rdbuf();
    output = s.str();
    // A child ended by a signal has no exit status and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The log is named after the script, so playing a script again in the same work folder replaces
// its earlier log.
bool play(const RoundTripPaths& p, const fs::path& dataDir, const std::string& script, const std::string& server,
          const std::vector<std::string>& env, std::string* output) {
    std::string out;
    const int rc = runGame(GameRun{p.zentorra, p.assets, dataDir, p.scripts / script, p.work / (script + ".log"),
                                   server, env},
                           out);
    check(rc == 0, script + " runs to its end", "exit " + std::to_string(rc));
    if (rc != 0) std::printf("%s\n", out.c_str());
    if (output) *output = out;
    return rc == 0;
}

std::vector<std::vector<std::string>> readRows(const fs::path& db, const std::string& sql,
                                               const std::vector<std::string>& params) {
    std::vector<std::vector<std::string>> out;
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(db.string().c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, and it has to be closed too.
        sqlite3_close(handle);
        return out;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
        // SQLite numbers parameters from 1, so params[0] fills ?1.
        for (std::size_t i = 0; i < params.size(); ++i)
            sqlite3_bind_text(st, static_cast<int>(i + 1), params[i].c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                // The pointer is good only until the next step, so the text is copied into the
                // row.
                auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                row.emplace_back(t ? t : "");
            }
            out.push_back(std::move(row));
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(handle);
    return out;
}

long long number(const std::string& column) { return std::strtoll(column.c_str(), nullptr, 10); }

}  // namespace zt::e2e
