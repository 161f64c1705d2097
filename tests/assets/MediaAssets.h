#pragma once
// Helpers for the tests of the packaged fonts, sounds, particles and content:
// the repository's manifests and the decoded texts of the built content.
#include <filesystem>
#include <string>
#include <vector>

namespace zt::test {

// Lines of tools/assetbake/manifest/<file> without comments and blank lines.
std::vector<std::string> manifestLines(const std::string& file);
// The first word of each manifest line.
std::vector<std::string> manifestNames(const std::string& file);
// The fixed texts, with "\n" turned into line breaks.
std::vector<std::string> fixedTexts();

struct ContentTexts {
    std::vector<std::string> titles, questions, answers;  // decoded
};
// Every category title, question and answer (top five and others) of the
// packaged content database, percent-decoded.
ContentTexts builtContentTexts();

std::string fileBytes(const std::filesystem::path& p);

}  // namespace zt::test
