#pragma once
// A texture atlas: one texture and the named regions of its
// <TextureAtlas><SubTexture name x y width height frameX frameY frameWidth
// frameHeight/></TextureAtlas> description (values in the atlas's points).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Texture.h"

namespace zt {

class TextureAtlas {
public:
    // Parses the XML text; broken XML or bad entries give a trace line and
    // are skipped (the atlas then lacks those names).
    TextureAtlas(Texture::Ptr texture, const std::string& xml);
    static std::shared_ptr<TextureAtlas> fromFiles(const std::string& pngPath, const std::string& xmlPath,
                                                   float scale = 1);

    // nullptr (with a trace line) for an unknown name.
    Texture::Ptr getTexture(const std::string& name) const;
    // All regions whose names start with `prefix`, sorted by name.
    std::vector<Texture::Ptr> getTextures(const std::string& prefix = "") const;
    std::vector<std::string> names(const std::string& prefix = "") const;
    bool has(const std::string& name) const { return _regions.count(name) != 0; }
    void addRegion(const std::string& name, Rect region, std::optional<Rect> frame = std::nullopt);
    const Texture::Ptr& texture() const { return _texture; }

private:
    struct Entry {
        Rect region;
        std::optional<Rect> frame;
        mutable std::weak_ptr<Texture> made;
    };
    Texture::Ptr _texture;
    std::map<std::string, Entry> _regions;
};

}  // namespace zt
