#pragma once
// Named variables of a request: appended to the query of a GET, or sent as
// the URL-encoded HTML-form body of a POST. Names are unique; the order in
// which they were first set is kept, so requests are reproducible.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zt {

class UrlVariables {
public:
    UrlVariables() = default;
    UrlVariables(std::initializer_list<std::pair<std::string, std::string>> vars);

    // Sets a variable (replacing the value of one with the same name).
    UrlVariables& set(std::string name, std::string value);
    bool has(std::string_view name) const;
    std::optional<std::string> get(std::string_view name) const;
    bool empty() const { return _vars.empty(); }
    std::size_t size() const { return _vars.size(); }
    const std::vector<std::pair<std::string, std::string>>& items() const { return _vars; }

    // "name=value&..." with names and values form-encoded.
    std::string encode() const;
    // Reads such a text back; nothing when an item is not well-formed.
    static std::optional<UrlVariables> decode(std::string_view text);

private:
    std::vector<std::pair<std::string, std::string>> _vars;
};

}  // namespace zt
