#pragma once
// The bounds on content texts that come from outside (a server reply): no
// real question, category title, answer or survey option comes near them,
// so a text past one is cut there rather than stored and laid out whole.
#include <cstddef>
#include <limits>
#include <string>

namespace zt::game::contentTextLimits {

// Characters (code points) of one text: a question, a title, one answer.
constexpr std::size_t MAX_CHARACTERS = 500;

// Cuts a UTF-8 text to at most `max` characters, never inside a character;
// returns whether it cut.
bool cut(std::string& text, std::size_t max = MAX_CHARACTERS);

// The same for an answers list: entries joined by ",", each of fields joined
// by "|" ("text|points"); every field is cut to `max` characters, and the
// entries past `maxEntries` are left out. Returns whether it changed the list.
bool cutList(std::string& list, std::size_t max = MAX_CHARACTERS,
             std::size_t maxEntries = std::numeric_limits<std::size_t>::max());

}  // namespace zt::game::contentTextLimits
