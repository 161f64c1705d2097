// The scrambler's decode of ids and values from outside.
#include "FuzzSupport.h"
#include "platform/util/Text.h"
#include "utils/Encode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zt::fuzz::quiet();
    using zt::game::Encode;
    if (Encode::KEY().empty()) Encode::setKey("fuzzer123");
    auto in = zt::fuzz::text(data, size);
    Encode::tryDecode(in);
    Encode::decode(in);
    // Text (valid UTF-8) that is encoded decodes back to itself.
    if (zt::text::encodeUtf8(zt::text::decodeUtf8(in)) == in) {
        auto back = Encode::tryDecode(Encode::encode(in));
        if (!back || *back != in) __builtin_trap();
    }
    return 0;
}
