#pragma once
// Shared by the fuzz targets: the bytes as text, and trace lines silenced
// (a parser traces every broken input, which would drown the fuzzer's own
// report).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/util/Log.h"

namespace zt::fuzz {

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline void quiet() {
    static const bool once = [] {
        log::setQuiet(true);
        return true;
    }();
    (void)once;
}

}  // namespace zt::fuzz
