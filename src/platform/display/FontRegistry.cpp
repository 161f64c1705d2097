/*
 * Holds one process-wide table of fonts by name, with bitmap fonts and TrueType families kept
 * apart. Both TrueType registration calls load a font and pass it to one helper, which also picks
 * the default family; lookups then return shared pointers, so a font in use survives its removal
 * from the table.
 */
#include "platform/display/FontRegistry.h"

#include <map>
#include <set>

#include "platform/display/BitmapFont.h"
#include "platform/display/TrueTypeFont.h"
#include "platform/util/Log.h"

namespace zt {

namespace {

struct Registry {
    std::map<std::string, std::shared_ptr<BitmapFont>> bitmap;
    std::map<std::string, std::shared_ptr<TrueTypeFont>> trueType;
    std::string defaultFamily;
    std::set<std::string> reportedMissing;
};

Registry& registry() {
    static Registry r;
    return r;
}

// A font that failed to load arrives here as null and leaves the table as it was. On success the
// missing names are forgotten, since the fallback they reported may have changed, and each can be
// traced once more.
bool addTrueType(const std::string& family, std::shared_ptr<TrueTypeFont> font) {
    if (!font) return false;
    auto& r = registry();
    r.trueType[family] = std::move(font);
    if (r.defaultFamily.empty()) r.defaultFamily = family;
    r.reportedMissing.clear();
    return true;
}

}  // namespace

void FontRegistry::registerBitmapFont(const std::string& name, std::shared_ptr<BitmapFont> font) {
    if (!font || name.empty()) return;
    registry().bitmap[name] = std::move(font);
}

void FontRegistry::unregisterBitmapFont(const std::string& name, const BitmapFont* onlyIf) {
    auto& r = registry();
    auto it = r.bitmap.find(name);
    // The pointer check protects a name that was registered again: if A was replaced by B,
    // unregistering with A leaves B in place.
    if (it != r.bitmap.end() && (!onlyIf || it->second.get() == onlyIf)) r.bitmap.erase(it);
}

std::shared_ptr<BitmapFont> FontRegistry::bitmapFont(const std::string& name) {
    auto& r = registry();
    auto it = r.bitmap.find(name);
    return it == r.bitmap.end() ? nullptr : it->second;
}

bool FontRegistry::registerTrueType(const std::string& family, const std::filesystem::path& path) {
    return addTrueType(family, TrueTypeFont::fromFile(family, path));
}

bool FontRegistry::registerTrueTypeData(const std::string& family, std::vector<unsigned char> bytes) {
    return addTrueType(family, TrueTypeFont::fromData(family, std::move(bytes)));
}

std::shared_ptr<TrueTypeFont> FontRegistry::trueType(const std::string& family) {
    auto& r = registry();
    auto it = r.trueType.find(family);
    return it == r.trueType.end() ? nullptr : it->second;
}

std::shared_ptr<TrueTypeFont> FontRegistry::trueTypeOrDefault(const std::string& family) {
    if (auto f = trueType(family)) return f;
    auto& r = registry();
    auto fallback = trueType(r.defaultFamily);
    // insert reports true only for a name not yet in the set, which limits the trace to one line
    // per name.
    if (r.reportedMissing.insert(family).second)
        ZT_TRACE("FontRegistry.trueTypeOrDefault", "no font '", family, "'",
                 fallback ? ", using '" + r.defaultFamily + "'" : std::string(", text is not drawn"));
    return fallback;
}

// The name isn't checked. If it isn't registered, the fallback is null; if it is empty, the next
// family registered becomes the default.
void FontRegistry::setDefaultFamily(const std::string& family) { registry().defaultFamily = family; }

void FontRegistry::clear() {
    auto& r = registry();
    r.bitmap.clear();
    r.trueType.clear();
    r.defaultFamily.clear();
    r.reportedMissing.clear();
}

}  // namespace zt
