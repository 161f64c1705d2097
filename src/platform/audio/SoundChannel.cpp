/*
 * Brings a play request into valid ranges and works out the channel's end and position from the
 * application clock.
 */
#include "platform/audio/SoundChannel.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Clock.h"
#include "platform/audio/Sound.h"
#include "platform/util/Log.h"

namespace zt {

SoundChannel::SoundChannel(std::shared_ptr<Sound> sound, double startMs, int loops, float volume)
    : _sound(std::move(sound)), _loops(loops), _volume(1) {
    double length = _sound ? _sound->lengthMs() : 0;
    if (!std::isfinite(startMs) || startMs < 0) startMs = 0;
    _startMs = std::min(startMs, length);
    if (_loops < 0) {
        ZT_TRACE("SoundChannel.play", "negative repeat count ", loops, ", playing once");
        _loops = 0;
    }
    // Clamping would let NaN through, because every comparison with it is false.
    if (std::isnan(volume)) ZT_TRACE("SoundChannel.play", "volume is not a number, playing silently");
    _volume = std::isnan(volume) ? 0 : std::clamp(volume, 0.0f, 1.0f);
}

SoundChannel::~SoundChannel() {
    if (_tail) Mix_FreeChunk(_tail);
    stopStream();
}

bool SoundChannel::endedByClock(double nowMs) const {
    if (_mixerChannel >= 0 || _stream || _loops == kForever) return false;
    double span = _sound->lengthMs() - _startMs;
    // A 3000 ms sound started at 1000 with 2 loops has a span of 2000 and ends after 6000 ms.
    return nowMs - _startedAtMs >= span * (double(_loops) + 1);
}

double SoundChannel::positionMs() const {
    double span = _sound->lengthMs() - _startMs;
    if (span <= 0) return _startMs;
    double elapsed = clocks().appMs() - _startedAtMs;
    if (!_playing || (_loops != kForever && elapsed >= span * (double(_loops) + 1))) return _sound->lengthMs();
    // In that same example, 4500 ms elapsed leave 500 into the third pass, so the position is
    // 1500.
    return _startMs + std::fmod(std::max(0.0, elapsed), span);
}

}  // namespace zt
