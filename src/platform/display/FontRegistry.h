#pragma once
// The fonts a text field can name: bitmap fonts (registered by the asset
// manager under the face name and the file name) and TrueType families
// (registered by the start-up with the packaged files, before anything draws
// text; the splash needs "MyriadPro-Bold" before the asset manager exists).
//
// A name that is not registered falls back to the default TrueType family
// (the first one registered unless set), with one trace line per name.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace zt {

class BitmapFont;
class TrueTypeFont;

class FontRegistry {
public:
    static void registerBitmapFont(const std::string& name, std::shared_ptr<BitmapFont> font);
    // Removes the name; with `onlyIf`, only while it still names that font.
    static void unregisterBitmapFont(const std::string& name, const BitmapFont* onlyIf = nullptr);
    static std::shared_ptr<BitmapFont> bitmapFont(const std::string& name);

    // Opens a TrueType file for a family name; false (traced) when it can't.
    static bool registerTrueType(const std::string& family, const std::filesystem::path& path);
    static bool registerTrueTypeData(const std::string& family, std::vector<unsigned char> bytes);
    // The family itself, or nullptr.
    static std::shared_ptr<TrueTypeFont> trueType(const std::string& family);
    // The family, or the default one when it is not registered (nullptr when
    // there is no TrueType font at all).
    static std::shared_ptr<TrueTypeFont> trueTypeOrDefault(const std::string& family);
    static void setDefaultFamily(const std::string& family);

    // Forgets every font (tests; the end of the run).
    static void clear();
};

}  // namespace zt
