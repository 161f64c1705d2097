#pragma once
// The percent-encoding of content texts at rest: the classic script `escape`
// and `unescape` pair, working on UTF-16 code units. Texts in memory are UTF-8.
#include <string>
#include <string_view>

namespace zt::game {

class PercentEncoding {
public:
    // Every character but A-Z, a-z, 0-9 and @*_+-./ becomes %XX (code below
    // 256) or %uXXXX (one per UTF-16 code unit). Invalid UTF-8 input bytes are
    // written as U+FFFD.
    static std::string escape(std::string_view text);
    // %XX and %uXXXX become the code unit they name; anything else stays.
    // Surrogate pairs join into one character; a lone surrogate gives U+FFFD.
    static std::string unescape(std::string_view text);
    // Whether `text` is already what escape gives (upper-case hex digits, no
    // escape of a character that needs none), so that decoding and encoding
    // it again would give it back unchanged. False for some such texts (a
    // surrogate pair), never for a text that would change.
    static bool isEscaped(std::string_view text);

private:
    static std::string unescapeUnits(std::string_view text);
};

}  // namespace zt::game
