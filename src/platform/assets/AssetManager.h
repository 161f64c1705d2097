#pragma once
// Loads the packaged asset folders and hands every asset out by name:
// textures and atlas regions, bitmap fonts, sounds and particle
// configurations.
//
// Loading is spread over frames: `loadQueue` plans the work (it reads no
// pictures), and `advance()`, run once a frame, loads the next few files and
// reports progress. Given a juggler, `loadQueue` has it run `advance()` every
// frame until the load ends; without one the caller runs it. Progress goes from above 0 to exactly 1, and 1.0 is
// reported exactly once, after the last file; it is never reported from
// inside `loadQueue`. A missing folder or a missing or broken file is traced
// and skipped, and the loading still reaches 1.
//
// Every texture is loaded at the manager's texture scale (1 or 2): sizes are
// in points, so the 1x and the 2x sets give the same sizes. Handles are
// shared: a widget that drops a texture it borrowed never spoils the
// manager's copy, and a region keeps its atlas picture alive.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/display/Texture.h"

namespace zt {

class BitmapFont;
class Juggler;
class Sound;
class TextureAtlas;

class AssetManager {
public:
    // A particle configuration as packaged: the raw `.pex` XML and its path;
    // the particle system parses it.
    struct ParticleConfigFile {
        std::string name;
        std::filesystem::path path;
        std::string xml;
    };
    using ProgressFn = std::function<void(double ratio)>;

    explicit AssetManager(float textureScale = 1);
    ~AssetManager();
    AssetManager(const AssetManager&) = delete;
    AssetManager& operator=(const AssetManager&) = delete;

    float textureScale() const { return _scale; }
    // The folder the queued paths are relative to (the packaged asset tree).
    void setRoot(std::filesystem::path root) { _root = std::move(root); }
    const std::filesystem::path& root() const { return _root; }

    // Queues a folder (relative to the root; "{0}" stands for the texture
    // scale, as in "textures/{0}x/main1"). Subfolders are included.
    void enqueue(const std::string& folder);
    std::size_t numQueuedFolders() const { return _queue.size(); }

    // Starts loading the queued folders; returns false (traced) when a load
    // is already running. With `driver` (normally Juggler::main()) the
    // juggler advances the loading once a frame. A preload still running is
    // taken over, and every file a preload has loaded counts as done: the
    // progress covers the rest only (1.0 on the first advance when nothing
    // is left).
    bool loadQueue(ProgressFn onProgress, Juggler* driver = nullptr);
    // Loads folders (named as for `enqueue`) ahead of the load that will ask
    // for them, a few files each frame of `driver`, with no progress
    // reports: the start-up runs it in a wait in which nothing moves.
    // Returns false (traced) while a load or another preload runs. Removing
    // or purging assets forgets what was preloaded, so a later load loads
    // those files again.
    bool preload(const std::vector<std::string>& folders, Juggler* driver);
    bool isPreloading() const { return _loading && _preloading; }
    // Loads the next files; call once a frame while loading.
    void advance();
    bool isLoading() const { return _loading; }
    // How many files one advance() loads (at least 1).
    void setFilesPerFrame(int n) { _filesPerFrame = n < 1 ? 1 : n; }

    // Lookups: nullptr (and a trace line) for an unknown name.
    Texture::Ptr getTexture(const std::string& name) const;
    // Every texture and atlas region whose name starts with `prefix`, by name.
    std::vector<Texture::Ptr> getTextures(const std::string& prefix = "") const;
    std::vector<std::string> getTextureNames(const std::string& prefix = "") const;
    std::shared_ptr<TextureAtlas> getTextureAtlas(const std::string& name) const;
    std::shared_ptr<Sound> getSound(const std::string& name) const;
    std::vector<std::string> getSoundNames() const;
    std::shared_ptr<BitmapFont> getBitmapFont(const std::string& name) const;
    const ParticleConfigFile* getParticleConfig(const std::string& name) const;

    // Registration by hand (tests, generated assets). A name already in use
    // is replaced, with a trace line.
    void addTexture(const std::string& name, Texture::Ptr texture);
    void addTextureAtlas(const std::string& name, std::shared_ptr<TextureAtlas> atlas);
    void addSound(const std::string& name, std::shared_ptr<Sound> sound);
    // Registers the font here and with the font registry, under each name.
    void addBitmapFont(const std::vector<std::string>& names, std::shared_ptr<BitmapFont> font);
    void addParticleConfig(ParticleConfigFile config);

    void removeTexture(const std::string& name);
    // Forgets an atlas and all its regions. Handles already given out stay
    // valid (shared); the picture's memory goes with the last of them.
    void removeTextureAtlas(const std::string& name, bool dispose = true);
    void removeSound(const std::string& name);
    // Forgets everything (fonts are taken off the font registry too).
    void purge();

private:
    struct Job;
    class Ticker;
    std::string expand(const std::string& folder) const;
    void plan(const std::filesystem::path& folder, std::vector<Job>& jobs) const;
    void start(std::vector<Job> jobs, std::size_t done, ProgressFn onProgress, Juggler* driver);
    void run(const Job& job);
    void report(double ratio);

    float _scale;
    std::filesystem::path _root;
    std::vector<std::string> _queue;
    std::vector<Job> _jobs;
    std::size_t _next = 0;
    std::size_t _done = 0;  // files of this load a preload had loaded
    bool _loading = false;
    bool _preloading = false;
    std::set<std::filesystem::path> _preloaded;
    ProgressFn _onProgress;
    int _filesPerFrame = 2;
    Juggler* _driver = nullptr;
    std::shared_ptr<Ticker> _ticker;

    std::map<std::string, Texture::Ptr> _textures;
    std::map<std::string, std::shared_ptr<TextureAtlas>> _atlases;
    std::map<std::string, std::shared_ptr<Sound>> _sounds;
    std::map<std::string, std::shared_ptr<BitmapFont>> _fonts;
    std::map<std::string, ParticleConfigFile> _particles;
};

}  // namespace zt
