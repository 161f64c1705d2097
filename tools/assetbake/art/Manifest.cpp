/*
 * Reads a manifest line by line, cuts comments off and takes the first two words as name and
 * atlas.
 */
#include "art/Manifest.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace art {

std::vector<ManifestEntry> readManifest(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::vector<ManifestEntry> out;
    std::string line;
    while (std::getline(in, line)) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream s(line);
        ManifestEntry e;
        // Blank and comment-only lines give no entry.
        if (!(s >> e.name)) continue;
        // With no second word, atlas stays empty.
        s >> e.atlas;
        out.push_back(e);
    }
    return out;
}

}  // namespace art
