/*
 * Takes the test paths from macros set by the build, and manages the temporary folder's life.
 */
#include "support/TestSupport.h"

#include <cstdlib>
#include <random>

namespace zt::test {

std::filesystem::path assetsDir() { return ZT_TEST_ASSETS_DIR; }
std::filesystem::path sourceDir() { return ZT_TEST_SOURCE_DIR; }
std::filesystem::path binaryDir() { return ZT_TEST_BINARY_DIR; }

TempDir::TempDir() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        auto p = base / ("zt-test-" + std::to_string(rd()));
        // False means the name already exists, so another is tried; the folder removed later is
        // thus one made here.
        if (std::filesystem::create_directory(p)) {
            _path = p;
            return;
        }
    }
}
TempDir::~TempDir() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

}  // namespace zt::test
