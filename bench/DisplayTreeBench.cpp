// Drawing N images of one atlas through the display tree against the same
// quads handed straight to SDL_RenderGeometry, on the software renderer.
// Prints the time ratio tree / raw for each N (the tree should add traversal
// and transforms, not draw calls: the goal is at most 1.2 at N = 1000).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Image.h"
#include "platform/display/Renderer.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/util/Log.h"

namespace {

constexpr int kWidth = 480, kHeight = 320;

struct Scene {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    std::unique_ptr<zt::Renderer> renderer{new zt::Renderer(SDL_CreateSoftwareRenderer(surface), true)};
    zt::Texture::Ptr atlas;
    std::vector<zt::Texture::Ptr> regions;
    zt::Stage stage{kWidth, kHeight, 0x000000};
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    explicit Scene(int n) {
        std::vector<std::uint8_t> px(64 * 64 * 4);
        for (std::size_t i = 0; i < px.size(); i += 4) {
            px[i] = static_cast<std::uint8_t>(i * 7), px[i + 1] = static_cast<std::uint8_t>(i / 3);
            px[i + 2] = 200, px[i + 3] = 255;
        }
        atlas = zt::Texture::fromPixels(px, 64, 64);
        for (int r = 0; r < 16; ++r)
            regions.push_back(zt::Texture::sub(atlas, zt::Rect{float(r % 4) * 16, float(r / 4) * 16, 16, 16}));
        // A few groups, as screens have: panels holding rows of pictures.
        std::shared_ptr<zt::Sprite> group;
        unsigned seed = 12345;
        auto rnd = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
        for (int i = 0; i < n; ++i) {
            if (i % 50 == 0) {
                group = std::make_shared<zt::Sprite>();
                group->setPosition(float(rnd() % 40), float(rnd() % 40));
                stage.addChild(group);
            }
            auto img = std::make_shared<zt::Image>(regions[i % 16]);
            img->setPosition(float(rnd() % (kWidth - 60)), float(rnd() % (kHeight - 60)));
            img->setScale(0.5f);
            img->setRotation(float(i % 7) * 0.2f);
            group->addChild(img);
        }
        // The same quads, transformed once, for the raw submission.
        SDL_Texture* tex = atlas->sdlTexture(renderer->sdl());
        (void)tex;
        for (auto& g : stage.children()) {
            auto* s = static_cast<zt::Sprite*>(g.get());
            for (auto& c : s->children()) {
                auto* img = static_cast<zt::Image*>(c.get());
                zt::Matrix m = img->getTransformationMatrix(nullptr);
                zt::Rect uv = img->texture()->rootPixelRegion();
                const float xs[4] = {0, 16, 0, 16}, ys[4] = {0, 0, 16, 16};
                int base = static_cast<int>(vertices.size());
                for (int k = 0; k < 4; ++k) {
                    zt::Point p = m.transformPoint(xs[k], ys[k]);
                    SDL_Vertex v{{p.x, p.y}, {255, 255, 255, 255},
                                 {(uv.x + xs[k]) / 64.f, (uv.y + ys[k]) / 64.f}};
                    vertices.push_back(v);
                }
                for (int k : {0, 1, 3, 0, 3, 2}) indices.push_back(base + k);
            }
        }
    }
    ~Scene() {
        stage.removeChildren();
        regions.clear();
        atlas.reset();
        renderer.reset();
        SDL_FreeSurface(surface);
    }
};

void BM_Tree(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.stage.renderTo(*scene.renderer);
        SDL_RenderFlush(scene.renderer->sdl());
    }
    state.counters["drawCalls"] = scene.renderer->drawCalls() / double(state.iterations());
}

void BM_Raw(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    SDL_Renderer* r = scene.renderer->sdl();
    SDL_Texture* tex = scene.atlas->sdlTexture(r);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);  // as the tree draws it
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderGeometry(r, tex, scene.vertices.data(), static_cast<int>(scene.vertices.size()),
                           scene.indices.data(), static_cast<int>(scene.indices.size()));
        SDL_RenderFlush(r);
    }
}

BENCHMARK(BM_Tree)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raw)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Keeps each run's time per iteration so main can print the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration) times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    zt::log::setQuiet(true);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nN       tree/raw\n");
    for (int n : {100, 1000, 5000}) {
        auto t = reporter.times.find("BM_Tree/" + std::to_string(n));
        auto r = reporter.times.find("BM_Raw/" + std::to_string(n));
        if (t != reporter.times.end() && r != reporter.times.end() && r->second > 0)
            std::printf("%-7d %.2f\n", n, t->second / r->second);
    }
    benchmark::Shutdown();
    return 0;
}
