#pragma once
// One logging function for trace lines. Each line names the class and method
// ("Class.method: text"). Tests can silence it or capture it.
// Never pass a player id, a key or a token.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace zt::log {

// Writes one trace line to stderr (unless silenced) and to the capture hook.
void trace(std::string_view where, std::string_view text);

// Silence output (tests set ZT_QUIET=1 or call this).
void setQuiet(bool quiet);
bool quiet();

// A hook that sees every line (tests use it to assert a trace was written).
using Hook = std::function<void(const std::string& line)>;
void setHook(Hook hook);

template <typename... T>
void tracef(std::string_view where, const T&... parts) {
    std::ostringstream s;
    (s << ... << parts);
    trace(where, s.str());
}

}  // namespace zt::log

#define ZT_TRACE(where, ...) ::zt::log::tracef(where, __VA_ARGS__)
