// The "art" baker: draws every texture at 1x and 2x, packs them into the
// atlases the manifest names, writes the embedded pictures and the contact
// sheet. Pictures are drawn in parallel; the output depends only on the
// sources.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "Baker.h"
#include "art/Catalog.h"
#include "art/ContactSheet.h"
#include "art/Manifest.h"
#include "art/Packer.h"
#include "art/Previews.h"

namespace art {

namespace {

// Largest atlas page side, in points (2048 px at 2x).
constexpr int kMaxPagePt = 1024;

// One picture to draw at one scale. The recipe is borrowed from a catalog, which must outlive the
// job and gain no recipes meanwhile; `out` stays empty until runAll fills it.
struct Job {
    const Recipe* recipe;
    int scale;
    Image out;
};

// Draws the jobs in place on several threads. The vector must not change size while this runs,
// because workers write straight into its elements.
void runAll(std::vector<Job>& jobs) {
    std::atomic<size_t> next{0};
    std::vector<std::string> errors;
    std::mutex errorLock;
    auto worker = [&]() {
        // The atomic increment hands each index to one worker, so no two threads write the same
        // job and `out` needs no lock.
        for (size_t i; (i = next++) < jobs.size();) {
            try {
                jobs[i].out = render(*jobs[i].recipe, jobs[i].scale);
            } catch (const std::exception& e) {
                // An exception leaving a thread function would end the process, so it is kept as
                // text. The lock is needed because workers share the error list.
                std::lock_guard<std::mutex> l(errorLock);
                errors.push_back(jobs[i].recipe->name + ": " + e.what());
            }
        }
    };
    // hardware_concurrency may return 0 when unknown, which becomes 1 thread; 32 cores are capped
    // at 16.
    const unsigned n = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < n; ++t) threads.emplace_back(worker);
    for (auto& t : threads) t.join();
    // Thrown after every thread has been joined, as destroying a joinable thread ends the process.
    // One failure is reported, the first to be recorded.
    if (!errors.empty()) throw std::runtime_error("cannot draw " + errors.front());
}

// Every manifest name has a recipe and every recipe a manifest line.
void checkCovers(const std::vector<ManifestEntry>& manifest, const Catalog& catalog, const char* what) {
    // Serves twice: a failed insert reveals a repeated name, and the loop below uses the set to
    // find recipes the manifest leaves out.
    std::set<std::string> listed;
    for (const auto& e : manifest) {
        if (!listed.insert(e.name).second) throw std::runtime_error(std::string(what) + " lists twice: " + e.name);
        if (!catalog.find(e.name)) throw std::runtime_error(std::string(what) + " lists an undrawn picture: " + e.name);
    }
    for (const auto& r : catalog.recipes())
        if (!listed.count(r.name)) throw std::runtime_error(std::string(what) + " misses " + r.name);
}

void bakeArt(const bake::Context& ctx) {
    const auto started = std::chrono::steady_clock::now();
    const auto textures = readManifest(ctx.src / "manifest" / "textures.txt");
    const auto embedded = readManifest(ctx.src / "manifest" / "embedded.txt");
    const Catalog texCat = textureCatalog();
    const Catalog embCat = embeddedCatalog();
    // Both checks come before any drawing, so a wrong manifest fails fast. They also guarantee
    // that the find calls below do not return null.
    checkCovers(textures, texCat, "textures.txt");
    checkCovers(embedded, embCat, "embedded.txt");

    std::vector<Job> jobs;
    for (const auto& e : textures)
        for (int scale : {1, 2}) jobs.push_back({texCat.find(e.name), scale, {}});
    // Jobs before this index are textures, two per name; those from it on are embedded pictures,
    // one per name.
    const size_t firstEmbedded = jobs.size();
    for (const auto& e : embedded) jobs.push_back({embCat.find(e.name), 1, {}});
    runAll(jobs);
    // Looks among the textures alone, so an embedded picture of the same name cannot be returned.
    // The reference points into `jobs`, which no longer grows.
    auto picture = [&](const std::string& name, int scale) -> const Image& {
        for (size_t i = 0; i < firstEmbedded; ++i)
            if (jobs[i].recipe->name == name && jobs[i].scale == scale) return jobs[i].out;
        throw std::logic_error("no picture " + name);
    };

    // Atlases, in the manifest's order of first mention.
    std::vector<std::string> atlases;
    // The map sorts by name, so `atlases` is kept beside it to preserve the order of first
    // mention.
    std::map<std::string, std::vector<Region>> members;
    for (const auto& e : textures) {
        if (e.atlas.empty()) throw std::runtime_error("textures.txt gives no atlas for " + e.name);
        if (!members.count(e.atlas)) atlases.push_back(e.atlas);
        const Recipe* r = texCat.find(e.name);
        members[e.atlas].push_back({e.name, r->w, r->h, 0, 0});
    }
    for (const auto& atlas : atlases) {
        // Packed once, in points, and used for both scales, so the 1x and 2x atlases share one
        // arrangement.
        const Layout layout = pack(members[atlas], kMaxPagePt);
        for (int scale : {1, 2}) {
            std::vector<const Image*> pics;
            // Follows the layout's regions, not the manifest, so that picture and region agree by
            // index even if packing reorders them.
            for (const auto& r : layout.regions) pics.push_back(&picture(r.name, scale));
            const auto dir = ctx.out / "textures" / (std::to_string(scale) + "x") / atlas;
            bake::writeIfChanged(dir / (atlas + ".png"), encodePng(compose(layout, pics, scale)));
            bake::writeIfChanged(dir / (atlas + ".xml"), atlasXml(layout, atlas + ".png", scale));
        }
    }
    for (size_t i = firstEmbedded; i < jobs.size(); ++i)
        bake::writeIfChanged(ctx.out / "embedded" / (jobs[i].recipe->name + ".png"), encodePng(jobs[i].out));

    if (!ctx.sheet.empty()) {
        std::vector<SheetItem> items;
        for (const auto& e : textures) items.push_back({e.name, &picture(e.name, 2), 1});
        auto embeddedPicture = [&](const std::string& n) -> const Image& {
            for (size_t i = firstEmbedded; i < jobs.size(); ++i)
                if (jobs[i].recipe->name == n) return jobs[i].out;
            throw std::logic_error("no embedded picture " + n);
        };
        // Must stay alive until contactSheet returns, because the sheet items hold pointers to
        // these images.
        const auto previews =
            assembledPreviews([&](const std::string& n) -> const Image& { return picture(n, 2); }, embeddedPicture);
        for (const auto& [name, img] : previews) items.push_back({name, &img, 1});
        for (size_t i = firstEmbedded; i < jobs.size(); ++i) {
            const Image& img = jobs[i].out;
            // Shrinks the longer side to 640 and never enlarges: 1280x800 gets a factor of 0.5,
            // while 300x200 keeps 1.
            items.push_back({jobs[i].recipe->name, &img, std::min(1.0, 640.0 / std::max(img.width, img.height))});
        }
        bake::writeIfChanged(ctx.sheet, encodePng(contactSheet(items, 2400)));
    }
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("zt-assetbake: art: %zu textures in %zu atlases, %zu embedded pictures, %.1f s\n", textures.size(),
                atlases.size(), embedded.size(), secs);
}

}  // namespace

}  // namespace art

// A static object whose constructor registers the baker before main starts.
ZT_REGISTER_BAKER("art", art::bakeArt);
