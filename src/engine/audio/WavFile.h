#pragma once
// 16-bit PCM WAV, the one format every sound tool reads.
#include <cstdint>
#include <span>
#include <vector>

namespace engine::audio {

// The bytes of a WAV file holding `interleaved` (frames × channels floats, clamped to -1..1).
std::vector<uint8_t> EncodeWav16(std::span<const float> interleaved, int channels,
                                 int sampleRate);

}  // namespace engine::audio
