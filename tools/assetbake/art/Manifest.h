#pragma once
// The repository's list of packaged pictures (tools/assetbake/manifest):
// one entry a line, "#" starts a comment. textures.txt lines are
// "name atlas"; embedded.txt lines are "name".
#include <filesystem>
#include <string>
#include <vector>

namespace art {

struct ManifestEntry {
    std::string name;
    std::string atlas;  // empty for embedded pictures
};

std::vector<ManifestEntry> readManifest(const std::filesystem::path& file);

}  // namespace art
