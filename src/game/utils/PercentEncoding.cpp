#include "utils/PercentEncoding.h"

#include <cstdint>

#include "platform/util/Text.h"

namespace zt::game {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool isUnreserved(char16_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '@' ||
           c == '*' || c == '_' || c == '+' || c == '-' || c == '.' || c == '/';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads `n` hex digits at `at`; -1 when any is missing or not hex.
long readHex(std::string_view s, std::size_t at, int n) {
    if (at + n > s.size()) return -1;
    long v = 0;
    for (int k = 0; k < n; ++k) {
        int h = hexValue(s[at + k]);
        if (h < 0) return -1;
        v = v * 16 + h;
    }
    return v;
}

bool isAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

void appendEscaped(std::string& out, char16_t u) {
    if (u < 0x80 && isUnreserved(u)) {
        out += static_cast<char>(u);
    } else if (u < 256) {
        out += '%';
        out += kHex[u >> 4];
        out += kHex[u & 0xF];
    } else {
        out += "%u";
        out += kHex[(u >> 12) & 0xF];
        out += kHex[(u >> 8) & 0xF];
        out += kHex[(u >> 4) & 0xF];
        out += kHex[u & 0xF];
    }
}

// The common case of content texts: ASCII with %XX escapes of ASCII codes,
// decoded straight into bytes. False when the text needs the general path.
bool unescapeAscii(std::string_view text, std::string& out) {
    out.clear();
    out.reserve(text.size());
    std::size_t run = 0;  // start of the current run of literal characters
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) return false;
        if (c != '%') continue;
        if (i + 1 < text.size() && text[i + 1] == 'u' && readHex(text, i + 2, 4) >= 0) return false;
        long v = readHex(text, i + 1, 2);
        if (v >= 0x80) return false;
        if (v < 0) continue;  // a lone per-cent sign stays
        out.append(text, run, i - run);
        out += static_cast<char>(v);
        i += 2;
        run = i + 1;
    }
    out.append(text, run, text.size() - run);
    return true;
}
}  // namespace

std::string PercentEncoding::escape(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    if (isAscii(text)) {
        std::size_t run = 0;  // start of the current run of unreserved characters
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (isUnreserved(static_cast<char16_t>(text[i]))) continue;
            out.append(text, run, i - run);
            appendEscaped(out, static_cast<char16_t>(text[i]));
            run = i + 1;
        }
        out.append(text, run, text.size() - run);
        return out;
    }
    for (char16_t u : zt::text::utf8ToUtf16(text)) appendEscaped(out, u);
    return out;
}

std::string PercentEncoding::unescape(std::string_view text) {
    // Texts without an escape and without non-ASCII bytes read unchanged.
    if (text.find('%') == std::string_view::npos && isAscii(text)) return std::string(text);
    std::string ascii;
    if (unescapeAscii(text, ascii)) return ascii;
    return unescapeUnits(text);
}

bool PercentEncoding::isEscaped(std::string_view text) {
    // `n` upper-case hex digits at `at`, as escape writes them.
    auto upperHex = [text](std::size_t at, int n, long& v) {
        if (at + n > text.size()) return false;
        v = 0;
        for (int k = 0; k < n; ++k) {
            char c = text[at + k];
            if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
            v = v * 16 + hexValue(c);
        }
        return true;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c != '%') {
            if (c >= 0x80 || !isUnreserved(c)) return false;
            continue;
        }
        long v = 0;
        if (i + 1 < text.size() && text[i + 1] == 'u') {
            // A code unit above 255 that is no half of a surrogate pair.
            if (!upperHex(i + 2, 4, v) || v < 0x100 || (v >= 0xD800 && v <= 0xDFFF)) return false;
            i += 5;
        } else {
            if (!upperHex(i + 1, 2, v) || isUnreserved(static_cast<char16_t>(v))) return false;
            i += 2;
        }
    }
    return true;
}

std::string PercentEncoding::unescapeUnits(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    char32_t high = 0;  // a high surrogate waiting for its low half
    auto flushHigh = [&] {
        if (high) zt::text::appendUtf8(out, zt::text::kReplacement);
        high = 0;
    };
    auto unit = [&](char32_t u) {
        if (u >= 0xDC00 && u <= 0xDFFF && high) {
            zt::text::appendUtf8(out, 0x10000 + ((high - 0xD800) << 10) + (u - 0xDC00));
            high = 0;
            return;
        }
        flushHigh();
        if (u >= 0xD800 && u <= 0xDBFF)
            high = u;
        else
            zt::text::appendUtf8(out, u);  // a lone low surrogate becomes U+FFFD
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '%') {
            long v = -1;
            if (i + 1 < text.size() && text[i + 1] == 'u' && (v = readHex(text, i + 2, 4)) >= 0) {
                unit(static_cast<char32_t>(v));
                i += 6;
                continue;
            }
            if ((v = readHex(text, i + 1, 2)) >= 0) {
                unit(static_cast<char32_t>(v));
                i += 3;
                continue;
            }
        }
        // A run of literal text up to the next escape; malformed bytes in it
        // become U+FFFD.
        std::size_t next = text.find('%', i + 1);
        if (next == std::string_view::npos) next = text.size();
        flushHigh();
        std::string_view run = text.substr(i, next - i);
        if (isAscii(run))
            out.append(run);
        else
            out += zt::text::encodeUtf8(zt::text::decodeUtf8(run));
        i = next;
    }
    flushHigh();
    return out;
}

}  // namespace zt::game
