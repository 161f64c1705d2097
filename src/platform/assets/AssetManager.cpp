/*
 * Turns queued folders into a flat list of jobs, then works through that list a few files at a
 * time and stores the results in one map per asset kind. A load passes through plan(), start(),
 * advance() and run() in that order; run() ends in the same add methods that callers use by hand.
 * loadQueue() and preload() share this path and the fields _jobs, _next and _loading, and differ
 * in the _preloading flag, the progress callback and the _preloaded record. That record of paths
 * links the two: a load leaves out the files a preload has already been through.
 */
#include "platform/assets/AssetManager.h"

#include <pugixml.hpp>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/anim/Animatable.h"
#include "platform/anim/Juggler.h"
#include "platform/app/Errors.h"
#include "platform/audio/Sound.h"
#include "platform/display/BitmapFont.h"
#include "platform/display/FontRegistry.h"
#include "platform/display/TextureAtlas.h"
#include "platform/util/Log.h"
#include "platform/util/Text.h"

namespace fs = std::filesystem;

namespace zt {

// One file to load, with what the plan already read of it.
struct AssetManager::Job {
    // BROKEN_XML loads nothing: run() only traces it, so a damaged descriptor still counts as one
    // file in the progress.
    enum class Kind { TEXTURE, ATLAS, FONT, SOUND, PARTICLES, BROKEN_XML };
    Kind kind;
    fs::path path;
    std::string xml;    // descriptor text (atlas, font, particles)
    fs::path picture;   // the atlas picture
};

// Runs advance() from a juggler, once a frame, until the load ends.
class AssetManager::Ticker : public Animatable {
public:
    explicit Ticker(AssetManager& manager) : _manager(manager) {}
    void advanceTime(double) override { _manager.advance(); }
    // Reads the manager's flag, so the ticker counts as complete as soon as advance() has cleared
    // _loading.
    bool isComplete() const override { return !_manager.isLoading(); }

private:
    // A plain reference, so the manager must outlive the ticker's time in the juggler; the
    // manager's destructor takes it out.
    AssetManager& _manager;
};

namespace {

// Keeps the leading dot and lowers the case, so "HERO.PNG" gives ".png" and matches the tests
// below.
std::string lowerExtension(const fs::path& p) { return text::toLower(p.extension().string()); }

// Fails only when the file cannot be opened. An empty file gives true and an empty text, which the
// XML parser then rejects.
bool readFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

bool isPicture(const std::string& ext) { return ext == ".png" || ext == ".jpg" || ext == ".jpeg"; }
bool isSound(const std::string& ext) { return ext == ".ogg" || ext == ".wav" || ext == ".mp3"; }

// Returns the mapped value by copy and an empty one for an unknown name, so it suits the maps of
// shared pointers. getParticleConfig() hands out an address instead and does its own search.
template <typename Map>
auto lookup(const Map& map, const std::string& name, const char* where) -> typename Map::mapped_type {
    auto it = map.find(name);
    if (it != map.end()) return it->second;
    ZT_TRACE(where, "no asset named '", name, "'");
    return {};
}

template <typename Map, typename Value>
void put(Map& map, const std::string& name, Value value, const char* where) {
    // Names are unique within one map only: a sound and a texture may both be called "hero"
    // without replacing each other.
    if (map.count(name)) ZT_TRACE(where, "name '", name, "' was already in use; replaced");
    map[name] = std::move(value);
}

// An atlas from its description. The description holds pixels of the
// picture (as atlas packers write them); regions are kept in points, so the
// values are divided by the texture scale here.
std::shared_ptr<TextureAtlas> atlasFromXml(Texture::Ptr picture, const std::string& xml, float scale) {
    // Starts from a description without regions, so that the only regions are those added below,
    // already converted to points.
    auto atlas = std::make_shared<TextureAtlas>(picture, "<TextureAtlas/>");
    pugi::xml_document doc;
    // The parse result is not tested because plan() made this job only after parsing the same
    // text.
    doc.load_string(xml.c_str());
    for (auto n : doc.child("TextureAtlas").children("SubTexture")) {
        std::string name = n.attribute("name").as_string();
        // At scale 2, x="64" becomes 32 points. A missing attribute reads as 0.
        auto at = [&](const char* a) { return n.attribute(a).as_float() / scale; };
        Rect region{at("x"), at("y"), at("width"), at("height")};
        // The comparisons are negated so that a NaN is refused along with zero and negative
        // values; a plain "width <= 0" would let it through.
        if (name.empty() || !(region.width > 0) || !(region.height > 0) || !(region.x >= 0) || !(region.y >= 0)) {
            ZT_TRACE("AssetManager.advance", "skipped a bad region '", name, "'");
            continue;
        }
        std::optional<Rect> frame;
        // The frame is optional: without frameWidth or frameHeight the value is 0 and the region
        // gets none. frameX and frameY are passed on with their sign.
        if (at("frameWidth") > 0 && at("frameHeight") > 0)
            frame = Rect{at("frameX"), at("frameY"), at("frameWidth"), at("frameHeight")};
        atlas->addRegion(name, region, frame);
    }
    return atlas;
}

}  // namespace

AssetManager::AssetManager(float textureScale) : _scale(textureScale) {
    // The negated test also catches NaN. The scale is used as a divisor, so it has to be above
    // zero from here on.
    if (!(_scale > 0) || _scale > 8) {
        ZT_TRACE("AssetManager.AssetManager", "texture scale ", textureScale, " is not usable, using 1");
        _scale = 1;
    }
}

AssetManager::~AssetManager() {
    // The ticker refers to this object, so it leaves the juggler before anything is torn down.
    // _driver stays set after a load has ended, so the juggler must still exist here.
    if (_driver && _ticker) _driver->remove(_ticker.get());
    purge();
}

std::string AssetManager::expand(const std::string& folder) const {
    std::string path = folder;
    // Rounds to the nearest whole number: 1 gives "1", 1.5 and 2 give "2".
    std::string scale = std::to_string(static_cast<int>(_scale + 0.5f));
    // The search goes on behind the inserted text, so each placeholder is replaced once. At scale
    // 2, "textures/{0}x/main1" becomes "textures/2x/main1".
    for (auto at = path.find("{0}"); at != std::string::npos; at = path.find("{0}", at + scale.size()))
        path.replace(at, 3, scale);
    return path;
}

// Only the text is stored; whether the folder exists is first checked when loadQueue() plans it.
void AssetManager::enqueue(const std::string& folder) { _queue.push_back(expand(folder)); }

void AssetManager::plan(const fs::path& folder, std::vector<Job>& jobs) const {
    // The calls that take an error code report through it instead of throwing, so an unreadable
    // folder cannot abort the planning.
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        ZT_TRACE("AssetManager.loadQueue", "no folder ", folder.string());
        return;
    }
    std::vector<fs::path> files;
    // A failed step ends the walk, and the files found up to then are still planned.
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file(ec)) files.push_back(it->path());
    }
    if (ec) ZT_TRACE("AssetManager.loadQueue", "cannot list all of ", folder.string(), ": ", ec.message());
    // Directory order is unspecified. Sorting fixes the load order and so which file wins a name:
    // of a/hero.png and b/hero.png, the second replaces the first.
    std::sort(files.begin(), files.end());

    // Descriptors first, so that the pictures they name are not loaded twice.
    std::set<fs::path> owned;
    // Kept apart because which pictures are owned is known only after the last descriptor has been
    // read.
    std::vector<Job> descriptors, others;
    for (const auto& f : files) {
        std::string ext = lowerExtension(f);
        if (ext == ".xml" || ext == ".fnt") {
            // The kind stays BROKEN_XML unless the file can be read, parsed and recognised below.
            Job job{Job::Kind::BROKEN_XML, f, {}, {}};
            pugi::xml_document doc;
            if (readFile(f, job.xml) && doc.load_string(job.xml.c_str())) {
                if (auto atlas = doc.child("TextureAtlas")) {
                    job.kind = Job::Kind::ATLAS;
                    std::string image = atlas.attribute("imagePath").as_string();
                    // The picture is looked for beside the descriptor. Without an imagePath,
                    // main1.xml takes main1.png.
                    job.picture = f.parent_path() / (image.empty() ? f.stem().string() + ".png" : image);
                    // Normalised as text, so that "ui/../main1.png" and "main1.png" compare equal
                    // in the filter below.
                    owned.insert(job.picture.lexically_normal());
                } else if (auto font = doc.child("font")) {
                    job.kind = Job::Kind::FONT;
                    // Page pictures belong to the font; listing them here keeps them from also
                    // becoming plain textures.
                    for (auto page : font.child("pages").children("page"))
                        owned.insert((f.parent_path() / page.attribute("file").as_string()).lexically_normal());
                } else {
                    ZT_TRACE("AssetManager.loadQueue", "not an atlas or a font, skipped: ", f.string());
                    // Well-formed XML of another sort gets no job at all, so unlike broken XML it
                    // does not count in the progress.
                    continue;
                }
            }
            descriptors.push_back(std::move(job));
        } else if (ext == ".pex") {
            others.push_back({Job::Kind::PARTICLES, f, {}, {}});
        } else if (isSound(ext)) {
            others.push_back({Job::Kind::SOUND, f, {}, {}});
        } else if (isPicture(ext)) {
            others.push_back({Job::Kind::TEXTURE, f, {}, {}});
        }
    }
    // The owned set is local to this call, so a descriptor claims only pictures found under the
    // same queued folder.
    for (auto& j : others)
        if (j.kind != Job::Kind::TEXTURE || !owned.count(j.path.lexically_normal())) jobs.push_back(std::move(j));
    for (auto& j : descriptors) jobs.push_back(std::move(j));
}

bool AssetManager::loadQueue(ProgressFn onProgress, Juggler* driver) {
    // Only a real load blocks a new one; a running preload is taken over. A refused call leaves
    // the queue as it was.
    if (_loading && !_preloading) {
        ZT_TRACE("AssetManager.loadQueue", "a load is already running; request ignored");
        return false;
    }
    std::vector<Job> planned, jobs;
    for (const auto& folder : _queue) plan(_root / folder, planned);
    _queue.clear();
    // What a preload has loaded is not loaded again; what it has not reached
    // yet is loaded here if this load asks for it.
    for (auto& job : planned)
        if (!_preloaded.count(job.path)) jobs.push_back(std::move(job));
    // With 10 files planned and 4 of them preloaded, 6 jobs remain and done is 4, so after the
    // next two files the progress is (4 + 2) / 10 = 0.6.
    const std::size_t done = planned.size() - jobs.size();
    // The record serves one load: a later load of the same folders reads the files again. Clearing
    // _preloading also stops advance() from recording this load's files.
    _preloaded.clear();
    _preloading = false;
    start(std::move(jobs), done, std::move(onProgress), driver);
    return true;
}

bool AssetManager::preload(const std::vector<std::string>& folders, Juggler* driver) {
    if (_loading) {
        ZT_TRACE("AssetManager.preload", "a load is already running; preload ignored");
        return false;
    }
    std::vector<Job> jobs;
    // Goes round _queue, so folders queued for the next load stay queued.
    for (const auto& folder : folders) plan(_root / expand(folder), jobs);
    _preloaded.clear();
    _preloading = true;
    // With no callback, report() does nothing for a preload.
    start(std::move(jobs), 0, nullptr, driver);
    return true;
}

void AssetManager::start(std::vector<Job> jobs, std::size_t done, ProgressFn onProgress, Juggler* driver) {
    _jobs = std::move(jobs);
    _next = 0;
    _done = done;
    // Set even when there are no jobs: the first advance() then finds nothing to do and reports
    // 1.0, so the caller gets its final report outside loadQueue(). It also has to be true before
    // the ticker is added, which otherwise counts as complete.
    _loading = true;
    _onProgress = std::move(onProgress);
    // An earlier ticker may still be in its juggler, for instance when a final report starts the
    // next load. It would see _loading true again and advance the new load a second time each
    // frame.
    if (_driver && _ticker) _driver->remove(_ticker.get());
    _driver = driver;
    _ticker.reset();
    if (_driver) {
        _ticker = std::make_shared<Ticker>(*this);
        _driver->add(_ticker);
    }
}

void AssetManager::advance() {
    if (!_loading) return;
    for (int n = 0; n < _filesPerFrame && _next < _jobs.size(); ++n) {
        // The index moves on before the file is loaded, so a file that throws counts as handled
        // and cannot hold up the load.
        const Job& job = _jobs[_next++];
        // Guarded file by file, so that one failure costs only that asset.
        try {
            run(job);
        } catch (const std::exception& e) {
            ZT_TRACE("AssetManager.advance", "failed to load ", job.path.string(), ": ", e.what());
        }
        // A file that failed is not tried again by the load that follows.
        if (_preloading) _preloaded.insert(job.path);
    }
    if (_next < _jobs.size()) {
        // Here _next is below the number of jobs, so the ratio stays under 1. Five files at two a
        // frame report 0.4, 0.8 and then the final 1.0.
        report(double(_done + _next) / double(_done + _jobs.size()));
        return;
    }
    // The load is closed completely before the final report, because the callback may call
    // loadQueue(), which refuses while _loading is set. Nothing may follow that report, as the
    // fields may by then belong to a new load.
    _loading = false;
    _preloading = false;
    _jobs.clear();
    _next = 0;
    report(1.0);
}

void AssetManager::report(double ratio) {
    if (!_onProgress) return;
    // The last report is the final one: release the callback before it runs,
    // so that it may start a new load.
    ProgressFn fn = ratio >= 1.0 ? std::move(_onProgress) : _onProgress;
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    if (ratio >= 1.0) _onProgress = nullptr;
    callGuarded([&] { fn(ratio); });
}

void AssetManager::run(const Job& job) {
    // The name is the file name without folder and last extension, so files of one kind in
    // different subfolders share one set of names.
    std::string name = job.path.stem().string();
    switch (job.kind) {
        case Job::Kind::TEXTURE: {
            if (auto tex = Texture::fromFile(job.path.string(), _scale))
                addTexture(name, tex);
            else
                ZT_TRACE("AssetManager.advance", "picture skipped: ", job.path.string());
            break;
        }
        case Job::Kind::ATLAS: {
            // The atlas goes by its descriptor's name, not by its picture's.
            auto tex = Texture::fromFile(job.picture.string(), _scale);
            if (!tex) {
                ZT_TRACE("AssetManager.advance", "atlas '", name, "' skipped: no picture ", job.picture.string());
                break;
            }
            addTextureAtlas(name, atlasFromXml(tex, job.xml, _scale));
            break;
        }
        case Job::Kind::FONT: {
            auto font = BitmapFont::parse(job.xml, _scale);
            if (!font) {
                ZT_TRACE("AssetManager.advance", "bitmap font skipped: ", job.path.string());
                break;
            }
            for (std::size_t i = 0; i < font->pageFiles().size(); ++i) {
                // Skipped pages keep their index, so the other textures still line up with their
                // page numbers.
                if (font->pageFiles()[i].empty()) continue;
                auto page = job.path.parent_path() / font->pageFiles()[i];
                auto tex = Texture::fromFile(page.string(), _scale);
                // A missing page does not drop the font: it is traced, and the font is registered
                // all the same.
                if (!tex) ZT_TRACE("AssetManager.advance", "font '", name, "' lacks its page ", page.string());
                font->setPageTexture(i, tex);
            }
            // The font can be found by file name and by face name. Equal names are listed once,
            // since a second put() would trace a replacement.
            std::vector<std::string> names{name};
            if (!font->face().empty() && font->face() != name) names.push_back(font->face());
            addBitmapFont(names, font);
            break;
        }
        case Job::Kind::SOUND: {
            if (auto sound = Sound::fromFile(job.path))
                addSound(name, sound);
            else
                ZT_TRACE("AssetManager.advance", "sound skipped: ", job.path.string());
            break;
        }
        case Job::Kind::PARTICLES: {
            ParticleConfigFile config{name, job.path, {}};
            pugi::xml_document doc;
            // Parsed only to refuse malformed XML; the parsed tree is dropped and the raw text is
            // what gets stored.
            if (!readFile(job.path, config.xml) || !doc.load_string(config.xml.c_str())) {
                ZT_TRACE("AssetManager.advance", "particle configuration skipped: ", job.path.string());
                break;
            }
            addParticleConfig(std::move(config));
            break;
        }
        case Job::Kind::BROKEN_XML:
            ZT_TRACE("AssetManager.advance", "unreadable or broken XML skipped: ", job.path.string());
            break;
    }
}

Texture::Ptr AssetManager::getTexture(const std::string& name) const {
    if (auto it = _textures.find(name); it != _textures.end()) return it->second;
    // Plain textures come first, then the atlases in order of their names; the first one that has
    // the region wins.
    for (const auto& [atlasName, atlas] : _atlases)
        if (atlas->has(name)) return atlas->getTexture(name);
    ZT_TRACE("AssetManager.getTexture", "no texture named '", name, "'");
    return nullptr;
}

std::vector<std::string> AssetManager::getTextureNames(const std::string& prefix) const {
    // The set removes names found in several places and sorts them as text, so "run10" comes
    // before "run2"; numbered frames need leading zeros to stay in order.
    std::set<std::string> names;
    for (const auto& [n, t] : _textures)
        if (n.starts_with(prefix)) names.insert(n);
    for (const auto& [atlasName, atlas] : _atlases)
        for (auto& n : atlas->names(prefix)) names.insert(n);
    return {names.begin(), names.end()};
}

std::vector<Texture::Ptr> AssetManager::getTextures(const std::string& prefix) const {
    std::vector<Texture::Ptr> out;
    // A name held by both a plain texture and an atlas gives one entry, the plain texture, as
    // getTexture() decides.
    for (const auto& n : getTextureNames(prefix))
        if (auto t = getTexture(n)) out.push_back(t);
    return out;
}

std::shared_ptr<TextureAtlas> AssetManager::getTextureAtlas(const std::string& name) const {
    return lookup(_atlases, name, "AssetManager.getTextureAtlas");
}

std::shared_ptr<Sound> AssetManager::getSound(const std::string& name) const {
    return lookup(_sounds, name, "AssetManager.getSound");
}

std::vector<std::string> AssetManager::getSoundNames() const {
    std::vector<std::string> out;
    for (const auto& [n, s] : _sounds) out.push_back(n);
    return out;
}

std::shared_ptr<BitmapFont> AssetManager::getBitmapFont(const std::string& name) const {
    return lookup(_fonts, name, "AssetManager.getBitmapFont");
}

const AssetManager::ParticleConfigFile* AssetManager::getParticleConfig(const std::string& name) const {
    auto it = _particles.find(name);
    // Points into the map, so it holds until purge(); adding other configurations does not move
    // it, and adding one of the same name changes what it shows.
    if (it != _particles.end()) return &it->second;
    ZT_TRACE("AssetManager.getParticleConfig", "no asset named '", name, "'");
    return nullptr;
}

void AssetManager::addTexture(const std::string& name, Texture::Ptr texture) {
    // A null texture is ignored and leaves an existing one of that name in place; atlases, sounds
    // and fonts are treated alike.
    if (texture) put(_textures, name, std::move(texture), "AssetManager.addTexture");
}

void AssetManager::addTextureAtlas(const std::string& name, std::shared_ptr<TextureAtlas> atlas) {
    if (atlas) put(_atlases, name, std::move(atlas), "AssetManager.addTextureAtlas");
}

void AssetManager::addSound(const std::string& name, std::shared_ptr<Sound> sound) {
    if (sound) put(_sounds, name, std::move(sound), "AssetManager.addSound");
}

void AssetManager::addBitmapFont(const std::vector<std::string>& names, std::shared_ptr<BitmapFont> font) {
    if (!font) return;
    for (const auto& n : names) {
        put(_fonts, n, font, "AssetManager.addBitmapFont");
        FontRegistry::registerBitmapFont(n, font);
    }
}

void AssetManager::addParticleConfig(ParticleConfigFile config) {
    // Copied first, because put() takes the name by reference while the configuration that holds
    // it is moved away.
    std::string name = config.name;
    put(_particles, name, std::move(config), "AssetManager.addParticleConfig");
}

void AssetManager::removeTexture(const std::string& name) {
    _textures.erase(name);
    // The record holds paths, not asset names, so the one file cannot be singled out and the whole
    // record goes. Otherwise a later load would count the removed asset as already loaded.
    _preloaded.clear();
}

void AssetManager::removeTextureAtlas(const std::string& name, bool dispose) {
    auto it = _atlases.find(name);
    if (it == _atlases.end()) {
        ZT_TRACE("AssetManager.removeTextureAtlas", "no atlas named '", name, "'");
        return;
    }
    // Handles given out keep the picture alive; the manager's hold ends here
    // either way, so `dispose` asks for nothing more.
    (void)dispose;
    _atlases.erase(it);
    _preloaded.clear();
}

void AssetManager::removeSound(const std::string& name) {
    _sounds.erase(name);
    _preloaded.clear();
}

void AssetManager::purge() {
    // Done first, while _fonts still holds the names and pointers that were registered.
    for (const auto& [n, f] : _fonts) FontRegistry::unregisterBitmapFont(n, f.get());
    _textures.clear();
    _atlases.clear();
    _sounds.clear();
    _fonts.clear();
    _particles.clear();
    // The queue and a running load are left alone, so a load in progress goes on adding its
    // remaining assets after a purge.
    _preloaded.clear();
}

}  // namespace zt
