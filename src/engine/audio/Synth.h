#pragma once
// A small sound-effect synthesiser in the manner of the classic retro generators: one
// oscillator (square, saw, triangle, sine or noise) under an ADSR envelope, with a pitch slide,
// vibrato and a low-pass filter. A sound is a few lines of parameters; layering tones at
// offsets makes chords, arpeggios and jingles. Noise comes from a seeded generator of its
// own, so a sound is the same on every run and the world's random numbers are never touched.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/audio/Clip.h"

namespace engine::audio {

enum class Wave : uint8_t { Square, Saw, Triangle, Sine, Noise };

// Seconds for the stages, and the sustain level (0..1) the decay falls to.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.5f;
  float hold = 0.0f;  // seconds at the sustain level
  float release = 0.1f;

  float Seconds() const { return attack + decay + hold + release; }
};

struct Tone {
  Wave wave = Wave::Square;
  float frequency = 440.0f;  // Hz at the start
  float slide = 1.0f;        // frequency at the end over frequency at the start (2: an octave up)
  float duty = 0.5f;         // square: the part of a period that is high
  float vibratoDepth = 0.0f; // a fraction of the frequency
  float vibratoRate = 0.0f;  // Hz
  float lowPass = 0.0f;      // cutoff in Hz; 0: no filter
  float volume = 0.5f;
  Envelope envelope;
  float at = 0.0f;           // seconds from the start of the sound it is layered into
  uint32_t seed = 1;         // noise only
};

// One tone on its own, as samples at kSampleRate.
std::vector<float> Synthesize(const Tone& tone);
// Adds the tone into `into` at tone.at, growing it as needed.
void AddTone(std::vector<float>& into, const Tone& tone);
// Tones layered into one clip.
ClipPtr MakeSound(std::initializer_list<Tone> tones);

// The frequency of a MIDI note number (69 is A4, 440 Hz).
float NoteFrequency(float midiNote);

}  // namespace engine::audio
