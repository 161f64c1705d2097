#pragma once
// Helpers shared by the tests: paths of the built assets and the test sources,
// and a temporary folder that removes itself.
#include <filesystem>
#include <string>

namespace zt::test {

std::filesystem::path assetsDir();   // the packaged asset tree of this build
std::filesystem::path sourceDir();   // tests/ in the repository (fixtures)
std::filesystem::path binaryDir();   // the build folder

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace zt::test
