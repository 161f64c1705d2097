#pragma once
// Mono float samples to Ogg Vorbis bytes. The stream serial is given, so the
// same samples always give the same file.
#include <string>
#include <vector>

namespace media {

std::string encodeOggVorbis(const std::vector<float>& samples, int rate, int serial, float quality);

}  // namespace media
