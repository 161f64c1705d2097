#pragma once
// Managers and overlays are classes of static operations that live for the
// whole run. Constructing one without its private token fails, as misuse of
// the framework should.
#include <stdexcept>

namespace zt::game {

inline constexpr const char* STATIC_CLASS_ERROR = "Error: Instantiation failed: This static class cannot be instantiated";

// Base whose constructor demands the derived class's private token.
template <typename Token>
class StaticClass {
protected:
    explicit StaticClass(const Token* token, const char* message = STATIC_CLASS_ERROR) {
        if (!token) throw std::runtime_error(message);
    }
};

}  // namespace zt::game
