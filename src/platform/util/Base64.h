#pragma once
// Base64 with the standard alphabet and "=" padding.
#include <optional>
#include <string>
#include <string_view>

namespace zt::base64 {

std::string encode(std::string_view bytes);

// The bytes, or nothing when the text is not well-formed padded Base64
// (a wrong length, a character outside the alphabet, misplaced padding, or
// non-zero bits after the last full byte).
std::optional<std::string> decode(std::string_view text);

}  // namespace zt::base64
