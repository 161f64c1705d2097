/*
 * Plays one music track at a time, the bed, and one-off effects beside it. _bed holds the chosen
 * sound and _bedChannel its playback: pausing drops just the channel, so resuming can start the
 * same sound again, while stopping drops both. Start time, loops and volume are stored with them
 * because startBed needs them at each restart.
 */
#include "managers/SoundManager.h"

#include "G.h"
#include "platform/assets/AssetManager.h"
#include "platform/audio/Sound.h"
#include "platform/audio/SoundChannel.h"
#include "platform/util/Log.h"

namespace zt::game {

std::shared_ptr<zt::Sound> SoundManager::find(const std::string& name, const char* where) {
    // An asset manager set on this class goes before the global one; with neither, the sound
    // counts as missing.
    zt::AssetManager* assets = _assets ? _assets : static_cast<zt::AssetManager*>(G::assets);
    std::shared_ptr<zt::Sound> sound = assets ? assets->getSound(name) : nullptr;
    if (!sound) ZT_TRACE(where, "no sound \"", name, "\" is loaded; nothing plays");
    return sound;
}

void SoundManager::startBed() {
    if (_bedChannel) _bedChannel->stop();
    _bedChannel = zt::SoundChannel::playMusic(_bed, _startTime, _loops, _volume);
}

void SoundManager::playMainMusicBed(const std::string& soundName, double startTime, int loops) {
    // Looked up first: a missing sound must not end the bed that plays.
    auto sound = find(soundName, "SoundManager.playMainMusicBed");
    if (!sound) return;
    _startTime = startTime;
    _loops = loops;
    _volume = musicVolume();
    // The same bed plays on without a restart, or stays paused; the new start time, loops and
    // volume are stored for the next startBed.
    if (sound == _bed) return;
    _bed = std::move(sound);
    startBed();
}

void SoundManager::playMenuLoop() { playMainMusicBed("menu_loop", 0, FOREVER); }

void SoundManager::stopMainMusicBed() {
    if (_bedChannel) _bedChannel->stop();
    _bedChannel.reset();
    _bed.reset();
}

void SoundManager::pauseMainMusicBed() {
    if (_bedChannel) _bedChannel->stop();
    _bedChannel.reset();
}

// Starts the bed again from _startTime, not from the point where it was paused.
void SoundManager::resumeMainMusicBed() {
    if (!_bed) return;
    _volume = musicVolume();
    startBed();
}

void SoundManager::toggleMusicMute() {
    // The flag flips first, because resuming asks musicVolume again. With no bed chosen, the flag
    // is the one thing that changes.
    isMusicMuted = !isMusicMuted;
    pauseMainMusicBed();
    resumeMainMusicBed();
}

void SoundManager::toggleSFXMute() { isSFXMuted = !isSFXMuted; }

void SoundManager::playSFX(const std::string& soundName, double startTime, int loops) {
    auto sound = find(soundName, "SoundManager.playSFX");
    if (!sound) return;
    // A muted effect still plays, at volume 0. The volume is set at the start, so toggleSFXMute
    // affects later effects and not those already playing.
    zt::SoundChannel::play(sound, startTime, loops, isSFXMuted ? 0.f : MAX_VOL);
}

void SoundManager::playCrowdWin() {
    // Both bounds are included, so the names run from crowd_win_1 to crowd_win_5.
    std::uniform_int_distribution<int> pick(1, 5);
    playSFX("crowd_win_" + std::to_string(pick(_random)));
}

void SoundManager::playCrowdLose() {
    std::uniform_int_distribution<int> pick(1, 3);
    playSFX("crowd_lose_" + std::to_string(pick(_random)));
}

std::string SoundManager::bedName() { return _bed ? _bed->name() : std::string(); }

bool SoundManager::isBedPlaying() { return _bedChannel && _bedChannel->isPlaying(); }

void SoundManager::reset() {
    stopMainMusicBed();
    isMusicMuted = false;
    isSFXMuted = false;
    _startTime = 0;
    _loops = 0;
    _volume = MAX_VOL;
    _assets = nullptr;
}

}  // namespace zt::game
