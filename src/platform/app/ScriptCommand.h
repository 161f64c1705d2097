#pragma once
// One command of a driving script (one line of the script file).
#include <string>

namespace zt {

struct ScriptCommand {
    enum class Kind {
        Wait,          // wait MS
        WaitScreen,    // wait-screen NAME MS
        Tap,           // tap X Y
        Drag,          // drag X1 Y1 X2 Y2 MS
        TapText,       // tap-text TEXT
        Shot,          // shot FILE.png
        ExpectScreen,  // expect-screen NAME
        Type,          // type TEXT
        Key,           // key NAME
        ExpectText,    // expect-text TEXT
        Quit,          // quit
    };
    Kind kind = Kind::Quit;
    int line = 0;       // 1-based line in the script
    std::string text;   // the line as written (trimmed), for error messages
    std::string arg;    // NAME, TEXT or FILE (Key: the key's name, lower case)
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // stage pixels
    double ms = 0;      // Wait, WaitScreen, Drag
};

}  // namespace zt
