#pragma once
// The scrambler: gives a stored player value its stored form and a player
// identifier the form in which it travels to the game's servers. The UTF-8
// bytes are combined by XOR with the key's bytes (position modulo the key
// length, counted in bytes) and written as standard Base64.
#include <optional>
#include <string>
#include <string_view>

namespace zt::game {

class Encode {
public:
    Encode() = delete;

    // The key, a setting ("scramblerKey": six lower-case letters and three
    // digits). It must stay the same for existing databases and the servers.
    static const std::string& KEY();
    static void setKey(std::string key);

    static std::string encode(std::string_view input);
    // The plain text; the empty text (with a trace line) when the input is
    // not Base64 or does not give UTF-8.
    static std::string decode(std::string_view input);
    // The plain text, or nothing when the input is unreadable.
    static std::optional<std::string> tryDecode(std::string_view input);
};

}  // namespace zt::game
