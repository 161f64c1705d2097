#include "platform/display/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/util/Log.h"
#include "platform/util/Text.h"

namespace zt {

// Case does not matter, and an unknown name gives the fallback without a trace.
HAlign hAlignFromName(std::string_view name, HAlign fallback) {
    if (text::equalsIgnoreCase(name, "left")) return HAlign::LEFT;
    if (text::equalsIgnoreCase(name, "center") || text::equalsIgnoreCase(name, "centre")) return HAlign::CENTER;
    if (text::equalsIgnoreCase(name, "right")) return HAlign::RIGHT;
    return fallback;
}

VAlign vAlignFromName(std::string_view name, VAlign fallback) {
    if (text::equalsIgnoreCase(name, "top")) return VAlign::TOP;
    if (text::equalsIgnoreCase(name, "center") || text::equalsIgnoreCase(name, "centre")) return VAlign::CENTER;
    if (text::equalsIgnoreCase(name, "bottom")) return VAlign::BOTTOM;
    return fallback;
}

float TextLayout::measure(std::u32string_view run, float size, const TextMetrics& metrics, bool kerning) {
    float w = 0;
    for (std::size_t i = 0; i < run.size(); ++i) {
        // Kerning belongs to a pair, so n characters have n - 1 of them, and a run can be wider or
        // narrower than its parts measured apart. The pen in arrangeAt() must advance in the same
        // way, or aligned lines would be off.
        if (kerning && i > 0) w += metrics.kerning(run[i - 1], run[i], size);
        w += metrics.advance(run[i], size);
    }
    return w;
}

namespace {

constexpr float kSlack = 0.01f;  // rounding room when comparing widths

bool finite(float v) { return std::isfinite(v); }

std::u32string trimRight(std::u32string s) {
    while (!s.empty() && text::isBreakSpace(s.back())) s.pop_back();
    return s;
}

// Splits text into paragraphs at "\n", "\r\n" and "\r", resolving every
// character through the font (tabs count as spaces).
std::vector<std::u32string> paragraphs(std::string_view utf8, const TextMetrics& metrics) {
    // Starts with one paragraph, so empty text still yields a line, and "a" followed by a line
    // break yields two paragraphs, the second empty.
    std::vector<std::u32string> out(1);
    auto cps = text::decodeUtf8(utf8);
    for (std::size_t i = 0; i < cps.size(); ++i) {
        char32_t c = cps[i];
        if (c == '\r' || c == '\n') {
            // Steps over the "\n" of a "\r\n" pair, which would otherwise count as a second break.
            if (c == '\r' && i + 1 < cps.size() && cps[i + 1] == '\n') ++i;
            out.emplace_back();
            continue;
        }
        if (c == '\t') c = ' ';
        // A space is kept as it is, so the font cannot replace it and remove a place to wrap.
        out.back().push_back(c == ' ' ? c : metrics.resolve(c));
    }
    return out;
}

struct Wrapped {
    std::vector<std::u32string> lines;
    // The broken pieces may each fit the width, so this flag is what tells shrink-to-fit to try a
    // smaller size.
    bool wordTooWide = false;
};

// Greedy word wrap of one paragraph; a word wider than the box is broken
// between characters (at least one character per line, so this always ends).
// A line's width grows with the line and is never measured again from its
// start, so the work is linear in the paragraph's length, however long a
// word runs. Wrapping stops once more than `maxLines` lines are out: the
// caller drops those past the box anyway.
void wrapParagraph(std::u32string_view para, float width, float size, const TextFormat& f, const TextMetrics& m,
                   std::size_t maxLines, Wrapped& out) {
    const float limit = width + kSlack;
    // The width of para[start, to) from `w`, the width of para[start, from):
    // the same sums, in the same order, as measure() of the whole run. A run
    // only grows wider as it goes on, so the sum stops once past the box.
    auto widen = [&](float w, std::size_t start, std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to && w <= limit; ++k) {
            if (f.kerning && k > start) w += m.kerning(para[k - 1], para[k], size);
            w += m.advance(para[k], size);
        }
        return w;
    };
    const std::size_t before = out.lines.size();
    // The line so far, para[lineStart, lineEnd), ends in a word when not empty.
    std::size_t lineStart = 0, lineEnd = 0;
    float lineWidth = 0;
    bool lineEmpty = true;
    std::size_t i = 0;
    while (i < para.size() && out.lines.size() <= maxLines) {
        const std::size_t spaceStart = i;
        while (i < para.size() && text::isBreakSpace(para[i])) ++i;
        const std::size_t wordStart = i;
        while (i < para.size() && !text::isBreakSpace(para[i])) ++i;
        const std::size_t wordEnd = i;
        if (wordStart == wordEnd) break;  // spaces at the end vanish

        // An empty line takes the spaces before the word with it.
        const std::size_t from = lineEmpty ? spaceStart : lineStart;
        const float candidate = widen(lineEmpty ? 0 : lineWidth, from, lineEmpty ? spaceStart : lineEnd, wordEnd);
        if (candidate <= limit) {
            lineStart = from, lineEnd = wordEnd, lineWidth = candidate, lineEmpty = false;
            continue;
        }
        if (!lineEmpty) out.lines.emplace_back(para.substr(lineStart, lineEnd - lineStart));
        lineEmpty = true;
        // The word starts a new line; break it while it is too wide alone,
        // after the longest start of it that fits (at least one character).
        std::size_t start = wordStart;
        while (start < wordEnd && out.lines.size() <= maxLines) {
            float w = 0;
            std::size_t k = start;
            for (; k < wordEnd; ++k) {
                const float next = widen(w, start, k, k + 1);
                if (next > limit) break;
                w = next;
            }
            if (k == wordEnd) {
                lineStart = start, lineEnd = wordEnd, lineWidth = w, lineEmpty = false;
                break;
            }
            out.wordTooWide = true;
            const std::size_t n = std::max<std::size_t>(1, k - start);
            out.lines.emplace_back(para.substr(start, n));
            start += n;
        }
    }
    // The rest of the paragraph; an empty paragraph is still one (empty) line.
    if (!lineEmpty) out.lines.emplace_back(para.substr(lineStart, lineEnd - lineStart));
    else if (out.lines.size() == before) out.lines.emplace_back();
}

TextLayout::Result arrangeAt(const std::vector<std::u32string>& paras, float width, float height, float size,
                             const TextFormat& f, const TextMetrics& m) {
    TextLayout::Result r;
    r.size = size;
    r.lineHeight = m.lineHeight(size) + f.leading;

    // The lines the box has room for: a font with a tiny line height gives
    // room for more lines than any text holds, so the count is kept within
    // the text's length before converting (it cannot overflow).
    std::size_t room = std::numeric_limits<std::size_t>::max();
    if (finite(height) && r.lineHeight > 0) {
        std::size_t most = paras.size();
        for (const auto& p : paras) most += p.size();
        const float rows = std::floor((height + kSlack) / r.lineHeight);
        room = !(rows > 0) ? 0 : rows >= static_cast<float>(most) ? most : static_cast<std::size_t>(rows);
    }

    Wrapped wrapped;
    for (const auto& p : paras) {
        if (wrapped.lines.size() > room) break;
        if (f.wordWrap && finite(width))
            wrapParagraph(p, width, size, f, m, room, wrapped);
        else
            wrapped.lines.push_back(trimRight(p));
    }

    bool fits = !wrapped.wordTooWide;
    std::vector<std::u32string>& lines = wrapped.lines;
    if (lines.size() > room) {
        fits = false;
        lines.resize(std::max<std::size_t>(1, room));
    }

    float totalHeight = r.lineHeight * static_cast<float>(lines.size());
    float boxW = finite(width) ? width : 0;
    float boxH = finite(height) ? height : totalHeight;
    float top = 0;
    if (f.vAlign == VAlign::CENTER) top = (boxH - totalHeight) / 2;
    if (f.vAlign == VAlign::BOTTOM) top = boxH - totalHeight;

    float minX = 0, maxRight = 0;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        float lineW = TextLayout::measure(lines[li], size, m, f.kerning);
        if (finite(width) && lineW > width + kSlack) fits = false;
        float x = 0;
        float slack = finite(width) ? boxW - lineW : 0;
        if (f.hAlign == HAlign::CENTER) x = slack / 2;
        if (f.hAlign == HAlign::RIGHT) x = slack;
        float y = top + r.lineHeight * static_cast<float>(li);
        float pen = x;
        for (std::size_t k = 0; k < lines[li].size(); ++k) {
            if (f.kerning && k > 0) pen += m.kerning(lines[li][k - 1], lines[li][k], size);
            r.glyphs.push_back({lines[li][k], pen, y, li});
            pen += m.advance(lines[li][k], size);
        }
        if (li == 0 || x < minX) minX = x;
        if (li == 0 || x + lineW > maxRight) maxRight = x + lineW;
        r.lines.push_back({lines[li], x, y, lineW});
    }
    r.fits = fits;
    bool empty = std::all_of(r.lines.begin(), r.lines.end(), [](const auto& l) { return l.text.empty(); });
    if (empty) {
        // Nothing visible: an empty box at the alignment point.
        float x = f.hAlign == HAlign::LEFT ? 0 : f.hAlign == HAlign::CENTER ? boxW / 2 : boxW;
        float y = f.vAlign == VAlign::TOP ? 0 : f.vAlign == VAlign::CENTER ? boxH / 2 : boxH;
        r.bounds = {x, y, 0, 0};
    } else {
        r.bounds = {minX, top, maxRight - minX, totalHeight};
    }
    return r;
}

}  // namespace

TextLayout::Result TextLayout::arrange(std::string_view utf8, float width, float height, const TextFormat& format,
                                       const TextMetrics& metrics) {
    TextFormat f = format;
    if (!finite(f.size) || f.size <= 0) {
        ZT_TRACE("TextLayout.arrange", "bad type size ", f.size, ", using 12");
        f.size = 12;
    }
    // A positive minimum keeps shrinking from reaching size 0.
    if (!finite(f.minSize) || f.minSize <= 0) f.minSize = 1;
    if (!finite(f.leading)) f.leading = 0;
    // Infinity passes through, as it means no limit; NaN and negative sizes become 0.
    if (std::isnan(width) || width < 0) width = 0;
    if (std::isnan(height) || height < 0) height = 0;

    auto paras = paragraphs(utf8, metrics);
    float size = f.size;
    for (;;) {
        Result r = arrangeAt(paras, width, height, size, f, metrics);
        // At the minimum size the result is returned even if it does not fit, with `fits` false.
        if (r.fits || !f.shrinkToFit || size <= f.minSize) return r;
        // Clamped so the last try is exactly the minimum: 14.5 with a minimum of 12 tries 14.5,
        // 13.5, 12.5 and 12.
        size = std::max(f.minSize, size - 1);
    }
}

}  // namespace zt
