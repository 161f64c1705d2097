// Baking the art again from the same sources gives the same bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/TestSupport.h"

namespace zt::test {
namespace {

// A file that cannot be opened reads as an empty string, so a baked file with no packaged
// counterpart shows up as a difference unless it is empty itself.
std::string bytesOf(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ArtBake, SameSourcesGiveTheSameBytes) {
#ifndef ZT_ASSETBAKE_BINARY
    GTEST_SKIP() << "the asset build is not part of this build";
#else
    TempDir out;
    const std::string cmd = std::string("\"") + ZT_ASSETBAKE_BINARY + "\" --src \"" + ZT_ASSETBAKE_SOURCE_DIR +
                            "\" --out \"" + out.path().string() + "\" --only art > /dev/null";
    // Stops here on failure, since comparing a partial output would only add noise.
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    int compared = 0;
    for (const auto& f : std::filesystem::recursive_directory_iterator(out.path())) {
        if (!f.is_regular_file()) continue;
        const auto rel = std::filesystem::relative(f.path(), out.path());
        EXPECT_EQ(bytesOf(f.path()), bytesOf(assetsDir() / rel)) << rel.string() << " differs from the packaged tree";
        ++compared;
    }
    // 12 atlas files plus 41 pictures make 53. Without the count, a bake that wrote nothing would
    // pass, because the loop would compare nothing.
    EXPECT_EQ(compared, 3 * 2 * 2 + 41) << "three atlases (page + descriptor) at two scales, and the embedded pictures";
#endif
}

}  // namespace
}  // namespace zt::test
