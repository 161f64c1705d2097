#include "components/btns/PreRender.h"

#include "components/other/AssetTexture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>

#include "G.h"
#include "platform/anim/Juggler.h"
#include "platform/display/DrawToTexture.h"
#include "platform/display/ScreenBlend.h"
#include "platform/display/Seams.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Log.h"

namespace zt::game::ui {

zt::Texture::Ptr cropped(const zt::Texture::Ptr& tex, int left, int right, int bottom) {
    if (!tex) return tex;
    const float px = 1.f / tex->scale();
    const float w = std::max(px, tex->width() - (left + right) * px);
    const float h = std::max(px, tex->height() - bottom * px);
    return zt::Texture::sub(tex, zt::Rect{left * px, 0, w, h});
}

zt::Texture::Ptr pixelColumn(const zt::Texture::Ptr& tex, int x) {
    if (!tex) return tex;
    const float px = 1.f / tex->scale();
    const float cx = std::clamp(x * px, 0.f, std::max(0.f, tex->width() - px));
    return zt::Texture::sub(tex, zt::Rect{cx, 0, px, tex->height()});
}

zt::Texture::Ptr pixelRow(const zt::Texture::Ptr& tex, int y) {
    if (!tex) return tex;
    const float px = 1.f / tex->scale();
    const float cy = std::clamp(y * px, 0.f, std::max(0.f, tex->height() - px));
    return zt::Texture::sub(tex, zt::Rect{0, cy, tex->width(), px});
}

void flipHorizontally(zt::Image& image) {
    const zt::Point a = image.texCoords(0), b = image.texCoords(1), c = image.texCoords(2), d = image.texCoords(3);
    image.setTexCoords(0, b);
    image.setTexCoords(1, a);
    image.setTexCoords(2, d);
    image.setTexCoords(3, c);
}

void flipVertically(zt::Image& image) {
    const zt::Point a = image.texCoords(0), b = image.texCoords(1), c = image.texCoords(2), d = image.texCoords(3);
    image.setTexCoords(0, c);
    image.setTexCoords(1, d);
    image.setTexCoords(2, a);
    image.setTexCoords(3, b);
}

std::shared_ptr<zt::Image> makeImage(const zt::Texture::Ptr& tex, bool mirrored) {
    auto img = std::make_shared<zt::Image>(tex);
    if (mirrored) flipHorizontally(*img);
    return img;
}

Capsule capsuleCut(zt::DisplayObjectContainer& group, float w, float h, const zt::Texture::Ptr& capTex,
                   const zt::Texture::Ptr& midTex, float x0, float y0) {
    Capsule c;
    c.leftCap = makeImage(capTex);
    // Pieces that meet edge to edge are sampled without filtering: a filtered
    // edge blends with the atlas's transparent gutter and shows a dark seam.
    c.leftCap->setSmoothing(zt::TextureSmoothing::NONE);
    const float natW = capTex->width(), natH = capTex->height();
    float scale = natH > 0 ? h / natH : 1;
    if (2 * natW * scale > w) scale = natW > 0 ? static_cast<float>(static_cast<int>(w) >> 1) / natW : 1;
    c.leftCap->setScale(scale);
    c.leftCap->setPosition(x0, y0);
    c.capWidth = c.leftCap->width();
    c.capHeight = c.leftCap->height();
    group.addChild(c.leftCap);

    c.middle = w - 2 * c.capWidth;
    float x = x0 + c.capWidth, half = 0;
    if (c.middle > 2) {
        half = static_cast<float>(static_cast<int>(c.middle) >> 1);
        c.midLeft = makeImage(midTex);
        c.midLeft->setSmoothing(zt::TextureSmoothing::NONE);
        c.midLeft->setHeight(c.capHeight);
        c.midLeft->setY(y0);
        group.addChild(c.midLeft);
        c.midRight = makeImage(midTex, true);
        c.midRight->setSmoothing(zt::TextureSmoothing::NONE);
        c.midRight->setHeight(c.capHeight);
        c.midRight->setY(y0);
        group.addChild(c.midRight);
        x += 2 * half;
    }
    c.rightCap = makeImage(capTex, true);
    c.rightCap->setSmoothing(zt::TextureSmoothing::NONE);
    c.rightCap->setScale(scale);
    c.rightCap->setPosition(x, y0);
    group.addChild(c.rightCap);
    // Each piece on whole pixels, each join overlapping by one.
    if (c.midLeft)
        zt::seams::joinX({c.leftCap.get(), zt::seams::stretched(c.midLeft.get()),
                          zt::seams::stretched(c.midRight.get()), c.rightCap.get()},
                         {x0, x0 + c.capWidth, x0 + c.capWidth + half, x, x + c.capWidth});
    else
        zt::seams::joinX({c.leftCap.get(), c.rightCap.get()}, {x0, x, x + c.capWidth});
    c.width = x + c.capWidth - x0;
    return c;
}

namespace {

// A down face whose pixels come when its composition is done.
class PendingFace : public zt::Texture {
public:
    PendingFace(int pixelWidth, int pixelHeight, float scale) : zt::Texture(pixelWidth, pixelHeight, scale) {}
    void fill(std::vector<std::uint8_t>&& rgba) {
        if (rgba.size() != pixels().size()) return;
        pixels() = std::move(rgba);
        markPixelsChanged();
    }
};

struct FaceWork {
    std::weak_ptr<PendingFace> face;
    std::uint64_t queuedAt = 0;  // the face maker's turn when it was queued
    // Declared before the composition, which draws it: it goes last.
    std::shared_ptr<zt::DisplayObject> group;
    std::unique_ptr<zt::ScreenBlend::Composition> composition;

    // Done and freed: the face has its picture (when it still exists), the
    // group and its pieces are released.
    void finish() {
        if (auto f = face.lock()) {
            composition->finish();
            f->fill(std::move(composition->image().rgba));
        }
        release();
    }
    void release() {
        composition.reset();
        if (auto* c = dynamic_cast<zt::DisplayObjectContainer*>(group.get())) c->removeChildren(0, -1, true);
        group.reset();
    }
};

// The faces being made, oldest first, worked on each frame for a few
// milliseconds (a piece at least). A face waits one whole frame first: faces
// come with a new screen, whose first frame has the screen to build and draw
// already. It lives in the game's juggler, so the work is dropped with
// everything else at the end of the run.
class FaceMaker : public zt::Animatable {
public:
    static constexpr double kBudgetSeconds = 0.003;

    std::deque<FaceWork> work;
    std::uint64_t turn = 0;  // counts advanceTime calls

    void advanceTime(double) override {
        const std::uint64_t now = ++turn;
        const Uint64 start = SDL_GetPerformanceCounter();
        const Uint64 budget = static_cast<Uint64>(kBudgetSeconds * static_cast<double>(SDL_GetPerformanceFrequency()));
        bool stepped = false;
        while (!work.empty() && (!stepped || SDL_GetPerformanceCounter() - start < budget)) {
            if (work.front().face.expired()) {
                takeFront().release();  // its button is gone
                continue;
            }
            // Queued since the last turn: its first frame is not over yet.
            if (work.front().queuedAt + 1 >= now) break;
            work.front().composition->step();
            stepped = true;
            if (work.front().composition->done()) takeFront().finish();
        }
    }
    bool isComplete() const override { return work.empty(); }

    // Out of the list before it is finished or freed, so that nothing done
    // meanwhile can disturb the list.
    FaceWork takeFront() {
        FaceWork w = std::move(work.front());
        work.pop_front();
        return w;
    }
};

// Held weakly: the juggler owns it, and purging the juggler (the end of a
// run, a fresh test) drops it with its work.
std::weak_ptr<FaceMaker>& faceMaker() {
    static std::weak_ptr<FaceMaker> maker;
    return maker;
}

FaceMaker& runningFaceMaker() {
    auto maker = faceMaker().lock();
    if (!maker || !zt::Juggler::main().contains(maker.get())) {
        maker = std::make_shared<FaceMaker>();
        zt::Juggler::main().add(maker);
        faceMaker() = maker;
    }
    return *maker;
}

// The work on a face; `maker` is nullptr when nothing is being made, and
// the iterator its end() when that face is not.
std::deque<FaceWork>::iterator findWork(const zt::Texture* face, FaceMaker*& maker) {
    maker = faceMaker().lock().get();
    if (!maker || !face) return {};
    return std::find_if(maker->work.begin(), maker->work.end(),
                        [face](const FaceWork& w) { return w.face.lock().get() == face; });
}

}  // namespace

UpDown preRender(std::shared_ptr<zt::DisplayObject> group) {
    UpDown out;
    if (!group) return out;
    const float scale = textureScale();
    out.up = zt::drawToTexture(*group, scale);
    // The down face as large as the up one: the region from the group's
    // origin to the right and bottom edges of its bounds.
    const zt::Rect b = group->getBounds(group.get());
    const zt::Rect region{0, 0, b.right(), b.bottom()};
    if (region.isEmpty() || !std::isfinite(region.width) || !std::isfinite(region.height)) {
        out.down = zt::drawToTexture(*group, scale, region);  // a transparent pixel, with a trace line
        return out;
    }
    const int w = std::max(1, static_cast<int>(std::ceil(region.width * scale - 1e-3f)));
    const int h = std::max(1, static_cast<int>(std::ceil(region.height * scale - 1e-3f)));
    auto face = std::shared_ptr<PendingFace>(new PendingFace(w, h, scale));
    out.down = face;
    group->setBlendMode(zt::BlendMode::SCREEN);
    group->setAlpha(0.85f);
    FaceWork work;
    work.face = face;
    work.group = std::move(group);
    work.composition = std::make_unique<zt::ScreenBlend::Composition>(*work.group, zt::Matrix::scaling(scale, scale),
                                                                      w, h);
    FaceMaker& maker = runningFaceMaker();
    work.queuedAt = maker.turn;
    maker.work.push_back(std::move(work));
    return out;
}

bool isFacePending(const zt::Texture::Ptr& face) {
    FaceMaker* maker = nullptr;
    auto it = findWork(face.get(), maker);
    return maker && it != maker->work.end();
}

void finishFace(const zt::Texture::Ptr& face) {
    FaceMaker* maker = nullptr;
    auto it = findWork(face.get(), maker);
    if (!maker || it == maker->work.end()) return;
    FaceWork done = std::move(*it);
    maker->work.erase(it);
    done.finish();
}

void finishAllFaces() {
    auto maker = faceMaker().lock();
    if (!maker) return;
    while (!maker->work.empty()) maker->takeFront().finish();
}

void finishDownFaceOnPress(zt::Button& button) {
    button.addEventListener(zt::Event::TOUCH, [&button](zt::Event& e) {
        auto* touch = dynamic_cast<zt::TouchEvent*>(&e);
        if (touch && touch->getTouch(&button, zt::TouchPhase::BEGAN)) finishFace(button.downState());
    });
}

zt::Texture::Ptr preRenderOnce(zt::DisplayObject& group) { return zt::drawToTexture(group, textureScale()); }

}  // namespace zt::game::ui
