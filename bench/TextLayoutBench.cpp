// Laying out one long unbroken word (100,000 characters) against a short one
// (100 characters), per character, in the game's packaged bitmap font and its
// TrueType font: wrapped into a box that grows with the text (where every
// line is kept), and shrunk to fit a fixed box of three lines. Prints the
// ratio of the time per character of the long word to that of the short one
// (goal: at most 2 in each scene: the work grows with the text's length, not
// with its square).
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "BenchTimes.h"
#include "platform/display/BitmapFont.h"
#include "platform/display/TextLayout.h"
#include "platform/display/TrueTypeFont.h"

namespace {

constexpr std::size_t kLong = 100'000, kShort = 100;

// A word of `n` letters and no space.
std::string word(std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s.push_back(char('A' + i % 26));
    return s;
}

struct Fonts {
    std::shared_ptr<zt::BitmapFont> bitmap;
    std::shared_ptr<zt::TrueTypeFont> trueType;
    std::unique_ptr<zt::TrueTypeFont::Metrics> trueTypeMetrics;
    Fonts() {
        std::ifstream in(std::string(ZT_BENCH_ASSETS_DIR) + "/textures/1x/fonts/BitmapFont1/BitmapFont1.fnt");
        std::stringstream ss;
        ss << in.rdbuf();
        bitmap = zt::BitmapFont::parse(ss.str());
        trueType = zt::TrueTypeFont::fromFile("MyriadPro-Bold", std::string(ZT_BENCH_ASSETS_DIR) + "/fonts/MyriadPro-Bold.ttf");
        if (trueType) trueTypeMetrics = std::make_unique<zt::TrueTypeFont::Metrics>(*trueType, false);
    }
    const zt::TextMetrics* metrics(bool tt) const {
        return tt ? static_cast<const zt::TextMetrics*>(trueTypeMetrics.get()) : bitmap.get();
    }
};

const Fonts& fonts() {
    static Fonts f;
    return f;
}

// range(0): characters; range(1): 1 for TrueType; range(2): 1 to shrink to fit.
void BM_Layout(benchmark::State& state) {
    const std::string text = word(std::size_t(state.range(0)));
    const zt::TextMetrics* m = fonts().metrics(state.range(1) != 0);
    if (!m) {
        state.SkipWithError("font missing");
        return;
    }
    zt::TextFormat f;
    f.size = 24;
    f.shrinkToFit = state.range(2) != 0;
    f.minSize = 10;
    const float height = f.shrinkToFit ? 3 * m->lineHeight(24) : zt::TextLayout::kUnbounded;
    for (auto _ : state) benchmark::DoNotOptimize(zt::TextLayout::arrange(text, 300, height, f, *m));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_Layout)
    ->ArgsProduct({{kShort, kLong}, {0, 1}, {0, 1}})
    ->ArgNames({"chars", "truetype", "shrink"})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.3);

}  // namespace

int main(int argc, char** argv) {
    zt::bench::BenchTimes times;
    times.runAll(argc, argv);
    std::printf("scene                        long/short time per character   goal\n");
    for (const char* font : {"0", "1"}) {
        for (const char* shrink : {"0", "1"}) {
            const std::string tail = std::string("/truetype:") + font + "/shrink:" + shrink;
            const double longRun = times.of("BM_Layout/chars:" + std::to_string(kLong) + tail) / double(kLong);
            const double shortRun = times.of("BM_Layout/chars:" + std::to_string(kShort) + tail) / double(kShort);
            if (longRun <= 0 || shortRun <= 0) continue;
            const double ratio = longRun / shortRun;
            std::printf("%-9s %-18s %-33.2f at most 2: %s\n", *font == '1' ? "TrueType" : "bitmap",
                        *shrink == '1' ? "shrink to fit" : "wrap, growing box", ratio, ratio <= 2 ? "met" : "NOT MET");
        }
    }
    return 0;
}
