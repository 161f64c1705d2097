/*
 * Keeps name/value pairs in a plain vector and converts them to and from form-encoded text. The
 * constructor and decode() both fill it through set(), which is what keeps names unique; lookups
 * are linear scans.
 */
#include "platform/net/UrlVariables.h"

#include "platform/util/UrlEncoding.h"

namespace zt {

UrlVariables::UrlVariables(std::initializer_list<std::pair<std::string, std::string>> vars) {
    for (const auto& [n, v] : vars) set(n, v);
}

UrlVariables& UrlVariables::set(std::string name, std::string value) {
    for (auto& [n, v] : _vars) {
        if (n == name) {
            v = std::move(value);
            return *this;
        }
    }
    _vars.emplace_back(std::move(name), std::move(value));
    return *this;
}

bool UrlVariables::has(std::string_view name) const { return get(name).has_value(); }

std::optional<std::string> UrlVariables::get(std::string_view name) const {
    for (const auto& [n, v] : _vars)
        if (n == name) return v;
    return std::nullopt;
}

std::string UrlVariables::encode() const {
    std::string out;
    for (const auto& [n, v] : _vars) {
        // Works as a first-item test because each item writes at least "=", even with an empty
        // name and value.
        if (!out.empty()) out += '&';
        out += url::encodeForm(n);
        out += '=';
        out += url::encodeForm(v);
    }
    return out;
}

std::optional<UrlVariables> UrlVariables::decode(std::string_view text) {
    UrlVariables vars;
    while (!text.empty()) {
        auto amp = text.find('&');
        auto item = text.substr(0, amp);
        text = amp == std::string_view::npos ? std::string_view{} : text.substr(amp + 1);
        // Skips the gaps in texts such as "a=1&&b=2" or after a trailing "&".
        if (item.empty()) continue;
        auto eq = item.find('=');
        // Splits at the first "=": "a=b=c" gives the value part "b=c", and a bare "a" gets an
        // empty value.
        auto name = url::decodeForm(item.substr(0, eq));
        auto value = url::decodeForm(eq == std::string_view::npos ? std::string_view{} : item.substr(eq + 1));
        if (!name || !value) return std::nullopt;
        vars.set(std::move(*name), std::move(*value));
    }
    return vars;
}

}  // namespace zt
