// Drawing N images of one atlas through the display tree against the same
// quads handed straight to SDL_RenderGeometry, on the software renderer.
// A tree frame is what a screen costs every frame: the enter-frame pass over
// the tree, then drawing it. The raw frame submits the same quads, already
// transformed. Tree and raw frames alternate over many repetitions, so load
// on the machine hits both alike; the median of the per-repetition ratios is
// printed for three scenes: axis-aligned 16x16 quads at scale 1 (the usual
// case on screens), rotated, scaled quads, and axis-aligned 4x4 quads (dots,
// sparks, stars: little to fill, so the tree's own cost per object shows
// most).
// Goals for axis-aligned quads: tree / raw at most 1.10 at N = 1000 and at
// most 1.20 at N = 5000; for the small quads at most 1.10 at N = 1000; each
// is printed beside its figure.
//
// Usage: bench_DisplayTreeBench [repetitions [axis-aligned|rotated|small]]
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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

enum class Kind { AxisAligned, Rotated, Small };

const char* name(Kind k) {
    switch (k) {
        case Kind::AxisAligned: return "axis-aligned";
        case Kind::Rotated: return "rotated";
        case Kind::Small: return "small";
    }
    return "";
}

struct Scene {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    std::unique_ptr<zt::Renderer> renderer{new zt::Renderer(SDL_CreateSoftwareRenderer(surface), true)};
    zt::Texture::Ptr atlas;
    std::vector<zt::Texture::Ptr> regions;
    zt::Stage stage{kWidth, kHeight, 0x000000};
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    Scene(int n, Kind kind) {
        const bool rotated = kind == Kind::Rotated;
        const float side = kind == Kind::Small ? 4 : 16;
        std::vector<std::uint8_t> px(64 * 64 * 4);
        for (std::size_t i = 0; i < px.size(); i += 4) {
            px[i] = static_cast<std::uint8_t>(i * 7), px[i + 1] = static_cast<std::uint8_t>(i / 3);
            px[i + 2] = 200, px[i + 3] = 255;
        }
        atlas = zt::Texture::fromPixels(px, 64, 64);
        for (int r = 0; r < 16; ++r)
            regions.push_back(zt::Texture::sub(atlas, zt::Rect{float(r % 4) * 16, float(r / 4) * 16, side, side}));
        // A few groups, as screens have: panels holding rows of pictures,
        // placed on whole pixels as the layouts place them.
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
            if (rotated) {
                img->setScale(0.5f);
                img->setRotation(float(i % 7) * 0.2f);
            }
            group->addChild(img);
        }
        // A screen has a few objects that listen to every frame (a timer,
        // a particle system): one per group here.
        for (auto& g : stage.children()) g->addEventListener(zt::Event::ENTER_FRAME, [](zt::Event&) {});
        // The same quads, transformed once, for the raw submission.
        for (auto& g : stage.children()) {
            auto* s = static_cast<zt::Sprite*>(g.get());
            for (auto& c : s->children()) {
                auto* img = static_cast<zt::Image*>(c.get());
                zt::Matrix m = img->getTransformationMatrix(nullptr);
                zt::Rect uv = img->texture()->rootPixelRegion();
                const float xs[4] = {0, side, 0, side}, ys[4] = {0, 0, side, side};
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

    void treeFrame() {
        stage.advanceFrame(1.0 / 60);
        stage.renderTo(*renderer);
        SDL_RenderFlush(renderer->sdl());
    }
    void rawFrame() {
        SDL_Renderer* r = renderer->sdl();
        SDL_Texture* tex = atlas->sdlTexture(r);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);  // as the tree draws it
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderGeometry(r, tex, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        SDL_RenderFlush(r);
    }
};

template <typename F>
double secondsFor(int frames, F&& frame) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) frame();
    benchmark::ClobberMemory();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    zt::log::setQuiet(true);
    int repetitions = argc > 1 ? std::max(3, std::atoi(argv[1])) : 21;
    std::string only = argc > 2 ? argv[2] : "";
    std::printf("scene         N      tree ms  raw ms   tree/raw (median of %d)  min..max  drawCalls  goal\n",
                repetitions);
    for (Kind kind : {Kind::AxisAligned, Kind::Rotated, Kind::Small}) {
        if (!only.empty() && only != name(kind)) continue;
        for (int n : {100, 1000, 5000}) {
            Scene scene(n, kind);
            // Each sample runs long enough to rise above the clock's grain.
            int frames = std::max(2, 20000 / n);
            scene.treeFrame(), scene.rawFrame();  // warm up: uploads, buffers
            scene.renderer->resetDrawCalls();
            scene.treeFrame();
            int drawCalls = scene.renderer->drawCalls();
            std::vector<double> ratios, tree, raw;
            for (int r = 0; r < repetitions; ++r) {
                // Alternate which goes first, so neither always follows the other.
                double t, w;
                if (r % 2) {
                    w = secondsFor(frames, [&] { scene.rawFrame(); });
                    t = secondsFor(frames, [&] { scene.treeFrame(); });
                } else {
                    t = secondsFor(frames, [&] { scene.treeFrame(); });
                    w = secondsFor(frames, [&] { scene.rawFrame(); });
                }
                tree.push_back(t * 1000 / frames);
                raw.push_back(w * 1000 / frames);
                ratios.push_back(t / w);
            }
            auto [lo, hi] = std::minmax_element(ratios.begin(), ratios.end());
            double ratio = median(ratios);
            std::printf("%-13s %-6d %-8.3f %-8.3f %-26.2f %.2f..%.2f %-10d", name(kind), n, median(tree), median(raw),
                        ratio, *lo, *hi, drawCalls);
            double goal = 0;
            if (kind == Kind::AxisAligned) goal = n == 1000 ? 1.10 : n == 5000 ? 1.20 : 0;
            if (kind == Kind::Small) goal = n == 1000 ? 1.10 : 0;
            if (goal > 0)
                std::printf(" at most %.2f: %s\n", goal, ratio <= goal ? "met" : "NOT MET");
            else
                std::printf(" -\n");
        }
    }
    return 0;
}
