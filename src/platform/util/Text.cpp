/*
 * Converts between UTF-8, UTF-16 and code points, and changes or compares case over the decoded
 * text. Whatever reads UTF-8 here steps through it with next(), which moves the index by at least
 * one byte, so the loops end on malformed input too. UTF-8 output goes through appendUtf8(), which
 * replaces values that cannot be encoded. Bad input therefore shows up as U+FFFD and is never
 * reported as an error.
 */
#include "platform/util/Text.h"

namespace zt::text {

namespace {

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Reads one code point at `i`, advances `i` past it. Invalid input consumes
// one byte and yields U+FFFD.
char32_t next(std::string_view s, std::size_t& i) {
    // The caller must ensure i < s.size(); there is no check here. The cast keeps bytes from 0x80
    // up from turning negative where char is signed.
    auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra;
    char32_t c;
    // Smallest value that needs this sequence length; anything lower is an overlong form.
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1, c = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, c = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, c = b0 & 0x07, min = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    // The last byte needed is at i + extra. With one byte left and a two-byte lead, 0 + 1 >= 1, so
    // nothing is read past the end.
    if (i + extra >= s.size()) {  // truncated sequence
        ++i;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        auto b = static_cast<unsigned char>(s[i + k]);
        // Only the lead byte is consumed, so the byte that broke the sequence is read afresh: C3
        // 41 gives U+FFFD and then 'A'.
        if (!isContinuation(b)) {
            ++i;
            return kReplacement;
        }
        c = (c << 6) | (b & 0x3F);
    }
    // C0 80 would decode to 0, below the minimum of 0x80, and is refused; so are surrogates and
    // values past the Unicode range.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += extra + 1;
    return c;
}

}  // namespace

std::u32string decodeUtf8(std::string_view utf8) {
    std::u32string out;
    // Each code point takes at least one byte, so the byte count is an upper bound.
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) out.push_back(next(utf8, i));
    return out;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        // For example U+00E9: 0xE9 >> 6 is 3, giving C3, and the low six bits 0x29 give A9.
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string encodeUtf8(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t c : codePoints) appendUtf8(out, c);
    return out;
}

std::u16string utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c = next(utf8, i);
        if (c >= 0x10000) {
            // U+1F600 leaves 0xF600: the top ten bits 0x3D give D83D, the low ten 0x200 give DE00.
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
                // The reverse step: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra
                // increment skips the low half just used.
                c = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
                ++i;
            } else {
                // The following unit is not skipped, so it is still converted by itself.
                c = kReplacement;
            }
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            c = kReplacement;
        }
        appendUtf8(out, c);
    }
    return out;
}

std::size_t length(std::string_view utf8) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < utf8.size(); ++n) next(utf8, i);
    return n;
}

std::string substr(std::string_view utf8, std::size_t start, std::size_t count) {
    // Walks by code point to find byte offsets. A start beyond the end leaves an empty range, and
    // the default count runs to the end of the text.
    std::size_t i = 0, cp = 0;
    while (i < utf8.size() && cp < start) next(utf8, i), ++cp;
    std::size_t from = i;
    std::size_t taken = 0;
    while (i < utf8.size() && taken < count) next(utf8, i), ++taken;
    // Re-encode so that invalid bytes come out as U+FFFD, like every other helper.
    return encodeUtf8(decodeUtf8(utf8.substr(from, i - from)));
}

char32_t toUpper(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 0x20;
    if (c < 0xB5) return c;
    // Latin-1 Supplement: à..þ map 0x20 down, except the division sign.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    // The capital of ÿ lies outside Latin-1, so the 0x20 offset does not apply.
    if (c == 0xFF) return 0x178;  // ÿ -> Ÿ
    if (c < 0x100 || c > 0x17F) return c;
    // Latin Extended-A: pairs of capital and small letter.
    if (c == 0x131) return 'I';   // dotless i
    if (c == 0x17F) return 'S';   // long s
    if (c == 0x138 || c == 0x149) return c;  // kra, n preceded by apostrophe: no capital
    // In these ranges capitals are even: 0x101 becomes 0x100.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return (c & 1) ? c - 1 : c;
    // Here capitals are odd, so the parity test flips: 0x13A becomes 0x139.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
    return c;  // 0x178 Ÿ is already a capital
}

char32_t toLower(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 0x20;
    if (c < 0xC0) return c;
    // 0xD7 is the multiplication sign, which sits among the capitals but has no small form.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    if (c == 0x178) return 0xFF;
    if (c < 0x100 || c > 0x17F) return c;
    if (c == 0x130) return 'i';   // capital I with dot
    if (c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return (c & 1) ? c : c + 1;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
    return c;
}

namespace {
template <typename Fn>
std::string mapText(std::string_view utf8, Fn fn) {
    // The byte length can change: dotless i shrinks from two bytes to one, and an invalid byte
    // grows to three.
    std::string out;
    out.reserve(utf8.size() + 4);
    for (std::size_t i = 0; i < utf8.size();) appendUtf8(out, fn(next(utf8, i)));
    return out;
}
}  // namespace

std::string toUpper(std::string_view utf8) { return mapText(utf8, [](char32_t c) { return toUpper(c); }); }
std::string toLower(std::string_view utf8) { return mapText(utf8, [](char32_t c) { return toLower(c); }); }

int compareIgnoreCase(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        // Upper then lower folds letters that share a capital: long s becomes 'S' and then 's',
        // and dotless i ends as 'i'. Lower-casing alone would leave both distinct.
        char32_t ca = toLower(toUpper(next(a, i)));
        char32_t cb = toLower(toUpper(next(b, j)));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // When one text is a prefix of the other, the shorter sorts first.
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) { return compareIgnoreCase(a, b) == 0; }

bool isBreakSpace(char32_t c) { return c == ' ' || c == '\t'; }

}  // namespace zt::text
