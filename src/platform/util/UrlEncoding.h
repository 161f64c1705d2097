#pragma once
// Percent-encoding for addresses and HTML forms (UTF-8 bytes).
#include <optional>
#include <string>
#include <string_view>

namespace zt::url {

// Every byte but A-Z a-z 0-9 - _ . ~ becomes %XX (upper-case hex): safe in a
// path segment or a query value.
std::string encodeComponent(std::string_view text);

// application/x-www-form-urlencoded as browsers send forms: A-Z a-z 0-9
// * - . _ stay, a blank is "+", every other byte is %XX.
std::string encodeForm(std::string_view text);

// Undoes encodeForm ("+" is a blank, %XX the byte it names). Nothing when a
// "%" is not followed by two hex digits.
std::optional<std::string> decodeForm(std::string_view text);

}  // namespace zt::url
