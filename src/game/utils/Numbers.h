#pragma once
// Number conversions shared by the records and the stored values: a number or
// a decimal text read the way content and stored values are written.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zt::game {

class Numbers {
public:
    // A number cut to a 32-bit integer: the fraction is dropped, values
    // outside the range wrap around, and NaN or infinity give 0.
    static std::int32_t toInt32(double value);
    // A decimal text (blanks around it allowed, a fraction or exponent too) as
    // a number; nothing when the text is not a number. The empty text is 0.
    static std::optional<double> parse(std::string_view text);
    // A decimal text as a 32-bit integer; 0 when it is not a number.
    static std::int32_t textToInt32(std::string_view text);
    // The shortest decimal text of a number: whole numbers without a fraction.
    static std::string text(double value);
};

}  // namespace zt::game
