/*
 * Shortens texts and answers lists in place and reports whether anything changed. A list is split
 * at commas, then at bars, and each field goes through the single-text cut. The separators are put
 * back as they were, so empty entries and fields keep their places.
 */
#include "utils/ContentTextLimits.h"

#include <string_view>

#include "platform/util/Text.h"

namespace zt::game::contentTextLimits {

bool cut(std::string& text, std::size_t max) {
    // A character takes a byte at least: a text of no more bytes is short enough.
    if (text.size() <= max || zt::text::length(text) <= max) return false;
    text = zt::text::substr(text, 0, max);
    return true;
}

bool cutList(std::string& list, std::size_t max, std::size_t maxEntries) {
    // A list of n bytes has at most n + 1 entries (three commas make four), so a limit above n
    // cannot be exceeded.
    if (list.size() <= max && maxEntries > list.size()) return false;
    std::string out;
    out.reserve(list.size());
    bool changed = false;
    std::size_t entries = 0;
    std::string_view rest(list);
    for (bool more = true; more;) {
        const std::size_t comma = rest.find(',');
        std::string_view entry = rest.substr(0, comma);
        more = comma != std::string_view::npos;
        rest = more ? rest.substr(comma + 1) : std::string_view();
        // Tested before the comma is written, so a shortened list has no trailing separator.
        if (entries == maxEntries) {
            changed = true;
            break;
        }
        if (entries++) out += ',';
        for (bool fields = true; fields;) {
            const std::size_t bar = entry.find('|');
            std::string field(entry.substr(0, bar));
            changed |= cut(field, max);
            out += field;
            fields = bar != std::string_view::npos;
            if (fields) {
                out += '|';
                entry.remove_prefix(bar + 1);
            }
        }
    }
    // The views used above point into the list, so it is replaced only now.
    if (changed) list = std::move(out);
    return changed;
}

}  // namespace zt::game::contentTextLimits
