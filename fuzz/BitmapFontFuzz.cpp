// Bitmap-font descriptors, and a layout of text in the parsed font.
#include "FuzzSupport.h"
#include "platform/display/BitmapFont.h"
#include "platform/display/TextLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zt::fuzz::quiet();
    auto font = zt::BitmapFont::parse(zt::fuzz::text(data, size), 2);
    if (!font) return 0;
    zt::TextFormat format;
    format.shrinkToFit = true;
    zt::TextLayout::arrange("Name something in a kitchen drawer AV To", 120, 40, format, *font);
    return 0;
}
