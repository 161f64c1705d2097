/*
 * Builds one line per trace call, hands it to the hook first and then to stderr; both settings
 * live in function-local statics, created on first use.
 */
#include "platform/util/Log.h"

#include <cstdio>
#include <cstdlib>

namespace zt::log {
namespace {
bool& quietFlag() {
    // The environment is read once; an unset or empty ZT_QUIET, or one starting with 0, leaves
    // output on.
    static bool q = [] {
        const char* e = std::getenv("ZT_QUIET");
        return e && *e && *e != '0';
    }();
    return q;
}
Hook& hook() {
    static Hook h;
    return h;
}
}  // namespace

void trace(std::string_view where, std::string_view text) {
    std::string line;
    line.reserve(where.size() + text.size() + 2);
    line.append(where).append(": ").append(text);
    if (hook()) hook()(line);
    if (!quietFlag()) std::fprintf(stderr, "%s\n", line.c_str());
}

void setQuiet(bool q) { quietFlag() = q; }
bool quiet() { return quietFlag(); }
void setHook(Hook h) { hook() = std::move(h); }

}  // namespace zt::log
