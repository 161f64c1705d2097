/*
 * Turns script text into a list of commands that are checked before anything runs. Loading a file
 * reads it whole and hands the text to the parser, which cuts it into lines, skips blank and
 * comment lines, and has each other line matched against one table of command shapes. That table
 * decides how many words a line must have and also supplies the help text. The first bad line ends
 * parsing with an error and no script, so a caller never gets half a script.
 */
#include "platform/app/Script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace zt {
namespace {

// The result is a view into `s`, empty when `s` is all blanks. Stripping "\r" is what lets scripts
// with Windows line ends parse.
std::string_view trim(std::string_view s) {
    const char* ws = " \t\r\n";
    auto b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    auto e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

// Runs of blanks count as one separator, so no empty words come out. The views point into `s`,
// which must outlive them.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        std::size_t b = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        if (i > b) out.push_back(s.substr(b, i - b));
    }
    return out;
}

bool number(std::string_view s, double& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole word must be used up: "12px" fails because reading stops at "p". from_chars also
    // accepts "inf" and "nan", hence the finite check.
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// The rest of the line after the command word; surrounding double quotes are
// dropped so a text with leading or trailing blanks can be written.
std::string restAfter(std::string_view line, std::string_view word) {
    // Cutting by the word's length works only because the line was trimmed, so the command word
    // starts at index 0.
    std::string_view rest = trim(line.substr(word.size()));
    // A lone quote is kept, as the size test demands two characters. Empty quotes give an empty
    // text, which parseLine rejects.
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
    return std::string(rest);
}

// The grammar of one command. `takesRest` excludes the other forms: parseLine then ignores
// `numbers` and `takesName`.
struct Shape {
    std::string_view word;
    ScriptCommand::Kind kind;
    int numbers;       // how many numbers follow (after the name, if any)
    bool takesName;    // one word before the numbers (wait-screen, expect-screen)
    bool takesRest;    // the rest of the line is the argument (tap-text, shot)
    const char* usage;
    const char* what;
};

// A new command that takes numbers also needs a case in parseLine's switch, and may take at most
// five, the size of the array there.
constexpr Shape kShapes[] = {
    {"wait", ScriptCommand::Kind::Wait, 1, false, false, "wait MS", "let MS milliseconds of frames pass"},
    {"wait-screen", ScriptCommand::Kind::WaitScreen, 1, true, false, "wait-screen NAME MS",
     "wait at most MS until the current screen is NAME"},
    {"tap", ScriptCommand::Kind::Tap, 2, false, false, "tap X Y", "a touch that begins and ends at X, Y"},
    {"drag", ScriptCommand::Kind::Drag, 5, false, false, "drag X1 Y1 X2 Y2 MS",
     "a touch moved from X1, Y1 to X2, Y2 over MS"},
    {"tap-text", ScriptCommand::Kind::TapText, 0, false, true, "tap-text TEXT",
     "tap the topmost visible, touchable object showing TEXT"},
    {"type", ScriptCommand::Kind::Type, 0, false, true, "type TEXT",
     "type TEXT into the focused text input, as the phone keyboard would"},
    {"key", ScriptCommand::Kind::Key, 0, true, false, "key NAME", "press a key: return, backspace or back"},
    {"expect-text", ScriptCommand::Kind::ExpectText, 0, false, true, "expect-text TEXT",
     "fail unless a visible object shows TEXT, touchable or not"},
    {"shot", ScriptCommand::Kind::Shot, 0, false, true, "shot FILE.png", "save the stage as PNG"},
    {"expect-screen", ScriptCommand::Kind::ExpectScreen, 0, true, false, "expect-screen NAME",
     "fail unless the current screen is NAME"},
    {"quit", ScriptCommand::Kind::Quit, 0, false, false, "quit", "end the run with success"},
};

bool knownKey(const std::string& name) {
    for (const auto& k : Script::keyNames())
        if (k == name) return true;
    return false;
}

// Fills `cmd` from one non-empty line; returns the reason when the line is wrong.
std::optional<std::string> parseLine(std::string_view line, ScriptCommand& cmd) {
    auto w = words(line);
    const Shape* shape = nullptr;
    for (const auto& s : kShapes)
        if (s.word == w[0]) shape = &s;
    if (!shape) return "unknown command \"" + std::string(w[0]) + "\"";
    cmd.kind = shape->kind;
    std::string usage = std::string("expected ") + shape->usage;

    // The argument keeps its inner blanks, so the word count is not checked here.
    if (shape->takesRest) {
        cmd.arg = restAfter(line, w[0]);
        if (cmd.arg.empty()) return usage;
        // A path ending in a slash, such as "shots/", has no file name.
        if (cmd.kind == ScriptCommand::Kind::Shot && std::filesystem::path(cmd.arg).filename().empty())
            return "the shot needs a file name";
        return std::nullopt;
    }
    // For example, "wait-screen NAME MS" needs 1 + 1 + 1 = 3 words and drag needs 1 + 0 + 5 = 6.
    // Extra words are errors too, so "quit now" fails.
    std::size_t expected = 1 + (shape->takesName ? 1 : 0) + shape->numbers;
    if (w.size() != expected) return usage;
    std::size_t i = 1;
    if (shape->takesName) cmd.arg = std::string(w[i++]);
    if (cmd.kind == ScriptCommand::Kind::Key) {
        // The cast matters because tolower is undefined for negative char values. The message
        // below quotes the word as it was written.
        for (auto& c : cmd.arg) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!knownKey(cmd.arg)) return "unknown key \"" + std::string(w[1]) + "\" (return, backspace or back)";
    }
    double v[5] = {};
    for (int n = 0; n < shape->numbers; ++n, ++i)
        if (!number(w[i], v[n])) return usage + " (\"" + std::string(w[i]) + "\" is not a number)";

    switch (cmd.kind) {
        case ScriptCommand::Kind::Wait:
        case ScriptCommand::Kind::WaitScreen:
            cmd.ms = v[0];
            break;
        case ScriptCommand::Kind::Tap:
            cmd.x1 = static_cast<float>(v[0]);
            cmd.y1 = static_cast<float>(v[1]);
            break;
        case ScriptCommand::Kind::Drag:
            cmd.x1 = static_cast<float>(v[0]);
            cmd.y1 = static_cast<float>(v[1]);
            cmd.x2 = static_cast<float>(v[2]);
            cmd.y2 = static_cast<float>(v[3]);
            cmd.ms = v[4];
            break;
        default:
            break;
    }
    // `ms` stays 0 for commands without a duration, so one check serves them all. Negative
    // coordinates are allowed.
    if (cmd.ms < 0) return "a duration cannot be negative";
    return std::nullopt;
}

}  // namespace

const std::vector<std::string>& Script::keyNames() {
    static const std::vector<std::string> names = {"return", "backspace", "back"};
    return names;
}

std::string Script::help() {
    // Pads every usage to the longest one, 19 characters at present, so "quit" gets 17 blanks and
    // the descriptions line up.
    std::size_t width = 0;
    for (const auto& s : kShapes) width = std::max(width, std::string_view(s.usage).size());
    std::ostringstream out;
    out << "script commands (--script FILE, one a line; # starts a comment):\n";
    for (const auto& s : kShapes) {
        const std::string_view usage(s.usage);
        out << "  " << usage << std::string(width - usage.size() + 2, ' ') << s.what << "\n";
    }
    return out.str();
}

std::optional<Script> Script::parse(std::string_view source, std::string& error) {
    Script script;
    int lineNo = 0;
    std::size_t pos = 0;
    // The `<=` lets an empty source or a final newline yield one last empty line, which is
    // skipped. In "wait 5\nquit", `pos` goes 0, 7, then 12, past the size of 11, which ends the
    // loop.
    while (pos <= source.size()) {
        auto nl = source.find('\n', pos);
        std::string_view raw = source.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? source.size() + 1 : nl + 1;
        // Counted before the skip below, so error messages match the line numbers an editor shows.
        ++lineNo;
        std::string_view line = trim(raw);
        if (line.empty() || line.front() == '#') continue;
        ScriptCommand cmd;
        cmd.line = lineNo;
        cmd.text = std::string(line);
        if (auto reason = parseLine(line, cmd)) {
            error = "line " + std::to_string(lineNo) + ": " + cmd.text + ": " + *reason;
            return std::nullopt;
        }
        script._commands.push_back(std::move(cmd));
    }
    return script;
}

std::optional<Script> Script::load(const std::filesystem::path& file, std::string& error) {
    // An empty file is not an error: it parses to a script without commands.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the script " + file.string();
        return std::nullopt;
    }
    std::ostringstream s;
    s << in.rdbuf();
    return parse(s.str(), error);
}

}  // namespace zt
