/*
 * Writes a 44-byte header followed by the samples as 16-bit integers. Every number goes through
 * Put lowest byte first, as WAV requires, whatever the byte order of the machine.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace engine::audio {
namespace {

void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
// Byte by byte: GCC 12 warns falsely on a range insert here at -O3.
void Put(std::vector<uint8_t>& out, std::string_view tag) {
  for (char c : tag) out.push_back(static_cast<uint8_t>(c));
}

}  // namespace

std::vector<uint8_t> EncodeWav16(std::span<const float> interleaved, int channels,
                                 int sampleRate) {
  const uint32_t dataBytes = static_cast<uint32_t>(interleaved.size() * 2);
  const uint32_t blockAlign = static_cast<uint32_t>(channels) * 2;
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  Put(out, "RIFF");
  // This size leaves out the tag and the size field themselves, 8 of the 44 header bytes.
  Put(out, 36 + dataBytes, 4);
  Put(out, "WAVE");
  Put(out, "fmt ");
  Put(out, 16, 4);
  Put(out, 1, 2);  // PCM
  Put(out, static_cast<uint32_t>(channels), 2);
  Put(out, static_cast<uint32_t>(sampleRate), 4);
  // Bytes per second: 44100 Hz stereo has 4 bytes per frame, so 176400.
  Put(out, static_cast<uint32_t>(sampleRate) * blockAlign, 4);
  Put(out, blockAlign, 2);
  Put(out, 16, 2);
  Put(out, "data");
  Put(out, dataBytes, 4);
  for (float sample : interleaved) {
    const float clamped = sample == sample ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
    // Scaling by 32767 keeps both extremes in range; -1 becomes -32767, and -32768 is not used.
    const auto value = static_cast<int16_t>(std::lround(clamped * 32767.0f));
    Put(out, static_cast<uint16_t>(value), 2);
  }
  return out;
}

}  // namespace engine::audio
