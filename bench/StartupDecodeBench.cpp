// The time to decode the pictures a first start loads on its way to the main
// menu, with the game's own picture decoder: the embedded pictures of the
// splash and the loading screen (the background and the menu show the
// splash's own, handed over), and every PNG of the asset folders the loading
// queues for a new player (the introduction's included) at one texture scale.
// bench/startup runs it between launches of the game and sets the launch
// time against it.
//
// Usage: bench_StartupDecodeBench [repetitions [texture scale [assets dir]]]
// Prints the median over the repetitions, in milliseconds, and what was decoded.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "embedded/EmbeddedPictures.h"
#include "gpuStates/InitClass.h"
#include "platform/display/PictureDecoder.h"
#include "platform/util/Log.h"

namespace fs = std::filesystem;

namespace {

struct Picture {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

// The embedded pictures in the order the start-up decodes them, each once:
// the splash (stage lights, product logo, licensor's logo) and the loading
// screen's maker logo. The background layer and the menu's logo take the
// splash's stage lights and product logo over, decoded already.
const char* const kEmbedded[] = {"LightsBG", "ZTLogo", "KestovarLogo", "PivloLogo"};

std::vector<Picture> startupPictures(const fs::path& assets, int scale) {
    std::vector<Picture> out;
    for (const char* name : kEmbedded) {
        auto b = zt::game::EmbeddedPictures::bytes(name);
        if (b.empty()) std::fprintf(stderr, "no embedded picture %s\n", name);
        out.push_back({std::string("embedded/") + name, {b.begin(), b.end()}});
    }
    for (std::string folder : zt::game::InitClass::assetFolders(false)) {
        for (auto at = folder.find("{0}"); at != std::string::npos; at = folder.find("{0}"))
            folder.replace(at, 3, std::to_string(scale));
        std::error_code ec;
        std::vector<fs::path> files;
        for (auto it = fs::recursive_directory_iterator(assets / folder, ec); !ec && it != fs::end(it);
             it.increment(ec))
            if (it->is_regular_file(ec) && it->path().extension() == ".png") files.push_back(it->path());
        std::sort(files.begin(), files.end());
        for (const auto& f : files) {
            std::ifstream in(f, std::ios::binary);
            out.push_back({fs::relative(f, assets).string(),
                           {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}});
        }
    }
    return out;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    zt::log::setQuiet(true);
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    const int scale = argc > 2 ? std::clamp(std::atoi(argv[2]), 1, 2) : 2;
    const fs::path assets = argc > 3 ? fs::path(argv[3]) : fs::path(ZT_BENCH_ASSETS_DIR);

    // The files are read once, outside the timing: the decode is what is measured.
    const std::vector<Picture> pictures = startupPictures(assets, scale);
    long long pixels = 0;
    std::size_t bytes = 0;
    std::vector<double> ms;
    for (int r = 0; r < repetitions; ++r) {
        long long px = 0;
        const auto t0 = std::chrono::steady_clock::now();
        for (const auto& p : pictures) {
            SDL_Surface* s = zt::PictureDecoder::decode(std::span<const std::uint8_t>(p.bytes),
                                                        zt::PictureDecoder::Limits{}, "StartupDecodeBench", p.name);
            if (!s) {
                std::fprintf(stderr, "cannot decode %s\n", p.name.c_str());
                continue;
            }
            px += static_cast<long long>(s->w) * s->h;
            SDL_FreeSurface(s);
        }
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        pixels = px;
    }
    for (const auto& p : pictures) bytes += p.bytes.size();
    std::printf("decode_ms %.1f\n", median(ms));
    std::printf("pictures %zu bytes %zu pixels %lld scale %d repetitions %d\n", pictures.size(), bytes, pixels, scale,
                repetitions);
    return pictures.empty() ? 1 : 0;
}
