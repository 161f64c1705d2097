/*
 * Percent-encodes byte by byte, with one encoder serving both the component and the form rules,
 * and decodes the form variant. Multi-byte UTF-8 characters become one %XX per byte.
 */
#include "platform/util/UrlEncoding.h"

namespace zt::url {
namespace {
constexpr char kHex[] = "0123456789ABCDEF";

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string encode(std::string_view text, bool form) {
    std::string out;
    out.reserve(text.size() * 3 / 2);
    for (char ch : text) {
        // Unsigned, so that c >> 4 stays a valid index into kHex for bytes from 0x80 up.
        auto c = static_cast<unsigned char>(ch);
        // Form encoding differs from component encoding in keeping "*" and escaping "~".
        if (form ? (isUnreserved(c) && c != '~') || c == '*' : isUnreserved(c)) {
            out += ch;
        } else if (form && c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}
}  // namespace

std::string encodeComponent(std::string_view text) { return encode(text, false); }
std::string encodeForm(std::string_view text) { return encode(text, true); }

std::optional<std::string> decodeForm(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // Both digits must exist: "%4" fails as 0 + 2 >= 2, while "%41" passes and gives 4 *
            // 16 + 1 = 65, 'A'.
            if (i + 2 >= text.size()) return std::nullopt;
            int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out += char(hi * 16 + lo);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace zt::url
