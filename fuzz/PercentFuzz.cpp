// Percent-decoding of stored and received text, and the form decoding of
// request variables.
#include "FuzzSupport.h"
#include "platform/net/UrlVariables.h"
#include "platform/util/Text.h"
#include "platform/util/UrlEncoding.h"
#include "utils/PercentEncoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zt::fuzz::quiet();
    auto in = zt::fuzz::text(data, size);
    using zt::game::PercentEncoding;
    std::string plain = PercentEncoding::unescape(in);
    // Valid text that is escaped comes back as it was.
    if (zt::text::encodeUtf8(zt::text::decodeUtf8(plain)) == plain &&
        PercentEncoding::unescape(PercentEncoding::escape(plain)) != plain)
        __builtin_trap();
    // A text taken as already escaped is stored as it stands: it must be
    // exactly what decoding and encoding it again would give.
    if (PercentEncoding::isEscaped(in) && PercentEncoding::escape(plain) != in) __builtin_trap();
    zt::url::decodeForm(in);
    zt::UrlVariables::decode(in);
    return 0;
}
