// The JSON reader and its typed getters, as every server reply meets them.
#include "FuzzSupport.h"
#include "platform/util/Json.h"

// Parses the input and, if that yields a value, runs the getters on the root and on each direct
// child of an array or object, whatever its type. Results are dropped, so only a crash or
// sanitizer report counts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zt::fuzz::quiet();
    auto value = zt::json::parse(zt::fuzz::text(data, size), "fuzz");
    if (!value) return 0;
    auto visit = [](const zt::json::Value& v) {
        zt::json::toInt(v);
        zt::json::toText(v);
        for (const char* key : {"id", "points", "score", "name", "picture"}) {
            zt::json::getString(v, key);
            zt::json::getInt(v, key);
            zt::json::getBool(v, key);
        }
    };
    visit(*value);
    if (value->is_structured())
        for (const auto& element : *value) visit(element);
    return 0;
}
