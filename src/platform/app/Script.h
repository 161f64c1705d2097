#pragma once
// A driving script: one command a line; blank lines and lines starting with
// "#" are ignored. Commands:
//   wait MS                    let MS milliseconds of frames pass
//   wait-screen NAME MS        wait at most MS until the current screen is NAME
//   tap X Y                    a touch that begins and ends at X, Y (stage pixels)
//   drag X1 Y1 X2 Y2 MS        a touch moved from X1, Y1 to X2, Y2 over MS
//   tap-text TEXT              tap the topmost visible, touchable object labelled TEXT
//   shot FILE.png              save the stage as PNG
//   expect-screen NAME         fail unless the current screen is NAME
//   type TEXT                  type TEXT into the focused text input, as a phone keyboard would
//   key NAME                   press a key: return, backspace or back
//   expect-text TEXT           fail unless a visible object shows TEXT (touchable or not)
//   quit                       end the run with success
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/ScriptCommand.h"

namespace zt {

class Script {
public:
    // Parses a whole script. On failure returns nothing and sets `error` to
    // "line N: TEXT: reason".
    static std::optional<Script> parse(std::string_view source, std::string& error);
    // Reads and parses a file; a missing file is an error too.
    static std::optional<Script> load(const std::filesystem::path& file, std::string& error);

    const std::vector<ScriptCommand>& commands() const { return _commands; }

    // The commands, one a line with what each does (for --help).
    static std::string help();
    // The key names `key` takes.
    static const std::vector<std::string>& keyNames();

private:
    std::vector<ScriptCommand> _commands;
};

}  // namespace zt
