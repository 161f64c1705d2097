/*
 * Keeps a list of registered options and walks the arguments against it, calling the matching
 * option's callback as each one is reached. Parsing stops at the first error, and callbacks that
 * ran before it are not undone. The same list produces the usage text.
 */
#include "platform/app/CommandLine.h"

#include <algorithm>
#include <sstream>

#include "platform/util/Log.h"

namespace zt {

void CommandLine::addFlag(std::string name, std::string help, FlagFn onSet) {
    // A repeated name is traced but still added. find() returns the first match, so the later
    // callback is never reached, though usage() lists both.
    if (has(name)) ZT_TRACE("CommandLine.addFlag", "option registered twice: ", name);
    _options.push_back({std::move(name), {}, std::move(help), std::move(onSet), {}});
}

void CommandLine::addOption(std::string name, std::string valueName, std::string help, ValueFn onValue) {
    if (has(name)) ZT_TRACE("CommandLine.addOption", "option registered twice: ", name);
    // An empty valueName is what marks a flag, so an option without one gets a placeholder;
    // otherwise parse() would refuse its value.
    if (valueName.empty()) valueName = "VALUE";
    _options.push_back({std::move(name), std::move(valueName), std::move(help), {}, std::move(onValue)});
}

bool CommandLine::has(std::string_view name) const { return find(name) != nullptr; }

// The pointer leads into the vector and is good only until the next option is added.
const CommandLine::Option* CommandLine::find(std::string_view name) const {
    auto it = std::find_if(_options.begin(), _options.end(), [&](const Option& o) { return o.name == name; });
    return it == _options.end() ? nullptr : &*it;
}

std::optional<std::string> CommandLine::parse(const std::vector<std::string>& args) const {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string name = arg;
        std::optional<std::string> inlineValue;
        // Only the first "=" splits, so a value may contain more of them: "--server=a=b" gives
        // "--server" and "a=b".
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        const Option* opt = find(name);
        if (!opt) return "unknown option " + arg;
        if (opt->valueName.empty()) {
            if (inlineValue) return opt->name + " takes no value";
            if (opt->onFlag) opt->onFlag();
            continue;
        }
        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            // The next argument is taken as it stands, even when it begins with "--".
            value = args[++i];
        } else {
            return opt->name + " needs a value " + opt->valueName;
        }
        if (opt->onValue) {
            if (auto err = opt->onValue(value)) return opt->name + ": " + *err;
        }
    }
    return std::nullopt;
}

std::optional<std::string> CommandLine::parse(int argc, const char* const* argv) const {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
    return parse(args);
}

std::string CommandLine::usage(std::string_view program) const {
    std::size_t width = 0;
    auto left = [](const Option& o) { return o.valueName.empty() ? o.name : o.name + " " + o.valueName; };
    for (const auto& o : _options) width = std::max(width, left(o).size());
    std::ostringstream s;
    s << "usage: " << program << " [options]\n";
    for (const auto& o : _options) {
        std::string l = left(o);
        // Pads to the widest entry plus two: with a width of 14, "--size WxH" (10) gets 6 spaces.
        s << "  " << l << std::string(width - l.size() + 2, ' ') << o.help << "\n";
    }
    return s.str();
}

}  // namespace zt
