// The WAV bytes a sound tool reads: the header fields and the samples.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/audio/WavFile.h"

namespace {

// Reads a little-endian number of up to four bytes, starting from its highest byte: 44 AC 00 00
// gives 0xAC44, 44100. The caller keeps at + bytes within b.
uint32_t Read(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | b[at + static_cast<size_t>(i)];
  return value;
}

TEST(WavFile, HeaderAndSamplesAreSixteenBitPcmLittleEndian) {
  const std::vector<float> samples{0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -3.0f};
  const std::vector<uint8_t> wav = engine::audio::EncodeWav16(samples, 2, 44100);
  // A 44-byte header, then six samples of two bytes.
  ASSERT_EQ(wav.size(), 44u + 12u);
  EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
  // The RIFF size leaves out its own first eight bytes: 56 - 8 = 48.
  EXPECT_EQ(Read(wav, 4, 4), 36u + 12u);
  EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
  EXPECT_EQ(Read(wav, 20, 2), 1u);       // PCM
  EXPECT_EQ(Read(wav, 22, 2), 2u);       // channels
  EXPECT_EQ(Read(wav, 24, 4), 44100u);   // rate
  EXPECT_EQ(Read(wav, 28, 4), 176400u);  // bytes per second
  EXPECT_EQ(Read(wav, 32, 2), 4u);       // bytes per frame
  EXPECT_EQ(Read(wav, 34, 2), 16u);
  EXPECT_EQ(std::memcmp(wav.data() + 36, "data", 4), 0);
  EXPECT_EQ(Read(wav, 40, 4), 12u);
  // Samples scale by 32767, so 0.5 gives 16383.5, rounded to 16384. Values beyond ±1 are clamped
  // instead of wrapping round, and -1 maps to -32767.
  const int16_t expected[] = {0, 32767, -32767, 16384, 32767, -32767};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(static_cast<int16_t>(Read(wav, 44 + 2 * i, 2)), expected[i]) << i;
  }
}

}  // namespace
