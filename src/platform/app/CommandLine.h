#pragma once
// A table-driven command-line parser. Each option is registered with its name,
// its help text and what to do with its value, so later features add their
// own options without touching the parser:
//
//     cmd.addOption("--server", "URL", "address of the game server",
//                   [&](const std::string& v) { server = v; return CommandLine::ok(); });
//
// Options take their value as the next argument or after "=" ("--dpi=163").
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

class CommandLine {
public:
    // Returns an error text when the value is not acceptable, nothing when it is.
    using ValueFn = std::function<std::optional<std::string>(const std::string& value)>;
    using FlagFn = std::function<void()>;

    static std::optional<std::string> ok() { return std::nullopt; }

    void addFlag(std::string name, std::string help, FlagFn onSet);
    void addOption(std::string name, std::string valueName, std::string help, ValueFn onValue);

    // Parses the arguments after the program name. Returns the first error
    // ("unknown option --x", "--size needs a value WxH", "--size: ..."), or nothing.
    std::optional<std::string> parse(const std::vector<std::string>& args) const;
    std::optional<std::string> parse(int argc, const char* const* argv) const;

    // One line per option, in the order they were added.
    std::string usage(std::string_view program) const;

    bool has(std::string_view name) const;

private:
    struct Option {
        std::string name;
        std::string valueName;  // empty for a flag
        std::string help;
        FlagFn onFlag;
        ValueFn onValue;
    };
    const Option* find(std::string_view name) const;
    std::vector<Option> _options;
};

}  // namespace zt
