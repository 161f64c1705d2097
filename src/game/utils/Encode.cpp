/*
 * Scrambles text by XOR with a repeating key followed by Base64, and reverses it. XOR with the
 * same key undoes itself, so both directions share one helper and differ in whether Base64 comes
 * after or before it. The key is one process-wide string that has to be set before the first value
 * is encoded or decoded; while it is empty, the bytes pass through and Base64 alone is applied.
 */
#include "utils/Encode.h"

#include "platform/util/Base64.h"
#include "platform/util/Log.h"
#include "platform/util/Text.h"

namespace zt::game {
namespace {
std::string& key() {
    static std::string k;
    return k;
}

bool hasKeyForm(const std::string& k) {
    if (k.size() != 9) return false;
    for (int i = 0; i < 6; ++i)
        if (k[i] < 'a' || k[i] > 'z') return false;
    for (int i = 6; i < 9; ++i)
        if (k[i] < '0' || k[i] > '9') return false;
    return true;
}

std::string xorWithKey(std::string_view bytes) {
    const std::string& k = key();
    std::string out(bytes);
    if (k.empty()) return out;
    // The key repeats: with nine key bytes, byte 9 of the text is combined with key byte 0 again.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char>(out[i] ^ k[i % k.size()]);
    return out;
}
}  // namespace

const std::string& Encode::KEY() { return key(); }

void Encode::setKey(std::string k) {
    // A key of another form is traced but still takes effect.
    if (!hasKeyForm(k)) ZT_TRACE("Encode.setKey", "the scrambler key is not six letters and three digits");
    key() = std::move(k);
}

std::string Encode::encode(std::string_view input) {
    if (key().empty()) ZT_TRACE("Encode.encode", "no scrambler key set");
    return zt::base64::encode(xorWithKey(input));
}

std::optional<std::string> Encode::tryDecode(std::string_view input) {
    auto bytes = zt::base64::decode(input);
    if (!bytes) return std::nullopt;
    std::string plain = xorWithKey(*bytes);
    // Bytes that are not UTF-8 (a wrong key, a tampered value) are unreadable.
    if (zt::text::encodeUtf8(zt::text::decodeUtf8(plain)) != plain) return std::nullopt;
    return plain;
}

std::string Encode::decode(std::string_view input) {
    auto plain = tryDecode(input);
    if (!plain) {
        ZT_TRACE("Encode.decode", "unreadable scrambled text (", input.size(), " characters)");
        return {};
    }
    return *plain;
}

}  // namespace zt::game
