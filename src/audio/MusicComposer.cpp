#include "audio/MusicComposer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/Synth.h"

namespace game_audio {
namespace {

using engine::audio::Envelope;
using engine::audio::Tone;
using engine::audio::Wave;

constexpr float kBeatSeconds = 60.0f / MusicComposer::kBeatsPerMinute;

// A small integer hash (one section's choices), so nothing depends on what came before.
uint32_t Mix(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

class Dice {
 public:
  explicit Dice(uint32_t seed) : state(Mix(seed) | 1U) {}
  int Roll(int sides) {
    state = Mix(state + 0x9e3779b9U);
    return static_cast<int>(state % static_cast<uint32_t>(sides));
  }
  bool Chance(int percent) { return Roll(100) < percent; }

 private:
  uint32_t state;
};

// Chords as scale degrees of the major key (0 = I ... 5 = vi), four bars each.
constexpr std::array<std::array<int, 4>, 6> kProgressions{{
    {0, 5, 3, 4},  // I vi IV V
    {5, 3, 0, 4},  // vi IV I V
    {0, 3, 5, 4},  // I IV vi V
    {1, 4, 0, 5},  // ii V I vi
    {0, 4, 5, 3},  // I V vi IV
    {3, 0, 1, 4},  // IV I ii V
}};
// Keys as semitones from C, moving every four phrases: near keys, so changes feel like lifts.
constexpr std::array<int, 6> kKeys{0, 5, -3, 2, -5, 3};
constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 5> kPentatonic{0, 2, 4, 7, 9};

// Beats and lengths of one bar of melody; a rest falls wherever a pattern leaves room.
struct Hit {
  float beat, beats;
};
constexpr std::array<std::array<Hit, 4>, 5> kRhythms{{
    {{{0.0f, 0.5f}, {0.5f, 0.5f}, {1.0f, 1.0f}, {2.5f, 1.0f}}},
    {{{0.0f, 1.0f}, {1.5f, 0.5f}, {2.0f, 1.0f}, {3.0f, 0.5f}}},
    {{{0.0f, 1.5f}, {1.5f, 0.5f}, {2.0f, 0.5f}, {2.5f, 1.5f}}},
    {{{0.5f, 0.5f}, {1.0f, 0.5f}, {1.5f, 1.0f}, {3.0f, 1.0f}}},
    {{{0.0f, 0.5f}, {1.0f, 0.5f}, {2.0f, 1.5f}, {3.5f, 0.5f}}},
}};

Tone Instrument(Wave wave, float volume, Envelope envelope, float lowPass = 0.0f) {
  Tone tone;
  tone.wave = wave;
  tone.volume = volume;
  tone.envelope = envelope;
  tone.lowPass = lowPass;
  tone.duty = 0.25f;
  return tone;
}

using Note = MusicComposer::Note;

// Writes one note down for the section: `beat` from its start, panned (-1 left .. 1 right).
void AddNote(std::vector<Note>& notes, Tone tone, float midi, float beat, float beats,
             float velocity, float pan) {
  tone.frequency = engine::audio::NoteFrequency(midi);
  tone.volume *= velocity;
  tone.envelope.hold = std::max(0.0f, beats * kBeatSeconds - tone.envelope.attack -
                                          tone.envelope.decay);
  notes.push_back({tone, static_cast<size_t>(std::lround(beat * kBeatSeconds *
                                                         engine::audio::kSampleRate)),
                   pan});
}

// Synthesises a note into the interleaved stereo buffer, growing it for the note's tail.
void Play(const Note& note, std::vector<float>& stereo) {
  const std::vector<float> samples = engine::audio::Synthesize(note.tone);
  const size_t start = note.startFrame;
  if (stereo.size() < 2 * (start + samples.size())) stereo.resize(2 * (start + samples.size()));
  const float left = note.pan > 0.0f ? 1.0f - note.pan : 1.0f;
  const float right = note.pan < 0.0f ? 1.0f + note.pan : 1.0f;
  for (size_t i = 0; i < samples.size(); ++i) {
    stereo[2 * (start + i)] += samples[i] * left;
    stereo[2 * (start + i) + 1] += samples[i] * right;
  }
}

// The MIDI note of a scale degree (any integer) in the key, from octave base `base`.
float Degree(int degree, int key, int base) {
  const int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
  const int step = degree - octave * 7;
  return static_cast<float>(base + key + 12 * octave + kMajor[static_cast<size_t>(step)]);
}

// Step `place` (0..9) of the key's pentatonic scale over two octaves from middle C.
float PentatonicNote(int place, int key) {
  return static_cast<float>(60 + key + 12 * (place / 5) + kPentatonic[static_cast<size_t>(place % 5)]);
}

// The notes of section `index`, in the order they are played into it.
void Compose(int index, std::vector<Note>& out) {
  const int phrase = index / 2;
  const int half = index % 2;
  Dice dice(static_cast<uint32_t>(phrase) * 2654435761U + 17U);
  const auto& progression = kProgressions[static_cast<size_t>(dice.Roll(6))];
  const int key = kKeys[static_cast<size_t>((phrase / 4) % static_cast<int>(kKeys.size()))];
  // The arrangement of the phrase; the first phrase is an intro of bass and pad.
  const bool intro = phrase == 0;
  const bool lead = !intro && dice.Chance(75);
  const bool arpeggio = !intro && dice.Chance(55);
  const int shaker = intro ? 0 : dice.Roll(3);
  const int bassStyle = dice.Roll(3);
  const int rhythmA = dice.Roll(5);
  const int rhythmB = dice.Roll(5);

  const Tone bass = Instrument(Wave::Triangle, 0.32f, Envelope{0.01f, 0.1f, 0.6f, 0.0f, 0.15f}, 700);
  const Tone pad = Instrument(Wave::Sine, 0.05f, Envelope{0.25f, 0.3f, 0.7f, 0.0f, 0.6f});
  Tone melody = Instrument(Wave::Triangle, 0.12f, Envelope{0.01f, 0.12f, 0.4f, 0.0f, 0.25f}, 2400);
  melody.vibratoDepth = 0.003f;
  melody.vibratoRate = 5.0f;
  const Tone arp = Instrument(Wave::Square, 0.035f, Envelope{0.004f, 0.08f, 0.2f, 0.0f, 0.12f}, 2600);
  Tone shake = Instrument(Wave::Noise, 0.025f, Envelope{0.004f, 0.016f, 0.3f, 0.0f, 0.024f}, 7000);

  // The melody walks the pentatonic scale, landing on a chord tone at each bar's start.
  Dice tune(static_cast<uint32_t>(index) * 40503U + 7U);
  int place = 3 + tune.Roll(3);
  for (int bar = 0; bar < 2; ++bar) {
    const int chord = progression[static_cast<size_t>(half * 2 + bar)];
    const float start = 4.0f * static_cast<float>(bar);
    // Bass: root on the one, and a walk that depends on the phrase's style.
    const float root = Degree(chord, key, 36);
    AddNote(out, bass, root, start, 0.4f, 1.0f, 0.0f);
    if (bassStyle == 0) {
      AddNote(out, bass, root, start + 1.5f, 0.4f, 0.75f, 0.0f);
      AddNote(out, bass, root + 7.0f, start + 2.0f, 0.4f, 0.75f, 0.0f);
      AddNote(out, bass, root, start + 3.0f, 0.4f, 0.75f, 0.0f);
    } else if (bassStyle == 1) {
      AddNote(out, bass, root + 7.0f, start + 2.0f, 0.9f, 0.8f, 0.0f);
    } else {
      AddNote(out, bass, root + 12.0f, start + 1.0f, 0.4f, 0.6f, 0.0f);
      AddNote(out, bass, root + 7.0f, start + 2.0f, 0.4f, 0.75f, 0.0f);
      AddNote(out, bass, root + 4.0f + static_cast<float>(chord == 1 || chord == 5 ? -1 : 0),
              start + 3.0f, 0.4f, 0.7f, 0.0f);
    }
    // Pad: the triad spread wide, its lowest note left and its highest right.
    for (int voice = 0; voice < 3; ++voice) {
      AddNote(out, pad, Degree(chord + 2 * voice, key, 60), start, 3.6f, 1.0f,
              -0.6f + 0.6f * static_cast<float>(voice));
    }
    if (arpeggio) {
      for (int eighth = 0; eighth < 8; ++eighth) {
        const int up = eighth % 4 == 3 ? 1 : eighth % 4;  // up and back: 0 1 2 1
        AddNote(out, arp, Degree(chord + 2 * up, key, 72), start + 0.5f * static_cast<float>(eighth),
                0.25f, eighth % 2 ? 0.7f : 1.0f, -0.55f);
      }
    }
    if (shaker > 0) {
      const int hits = shaker == 1 ? 8 : 16;
      for (int hit = 0; hit < hits; ++hit) {
        const float beat = start + 4.0f * static_cast<float>(hit) / static_cast<float>(hits);
        shake.seed = static_cast<uint32_t>(hit + 1);
        AddNote(out, shake, 120.0f, beat, 0.05f, hit % 2 ? 1.0f : 0.5f, 0.5f);
      }
    }
    if (lead) {
      const auto& rhythm = kRhythms[static_cast<size_t>(bar == 0 ? rhythmA : rhythmB)];
      // The phrase's last bar breathes: its final note is left out.
      const size_t notes = (half == 1 && bar == 1) ? 3 : 4;
      for (size_t n = 0; n < notes; ++n) {
        float midi = 0.0f;
        if (n == 0) {
          // A chord tone on the bar's first note; the walk goes on from the nearest step.
          midi = Degree(chord + 2 * tune.Roll(3), key, 60);
          for (int step = 0; step < 10; ++step) {
            if (std::fabs(PentatonicNote(step, key) - midi) <
                std::fabs(PentatonicNote(place, key) - midi)) {
              place = step;
            }
          }
        } else {
          place = std::clamp(place + tune.Roll(5) - 2, 0, 9);
          midi = PentatonicNote(place, key);
        }
        AddNote(out, melody, midi, start + rhythm[n].beat, rhythm[n].beats, n == 0 ? 1.0f : 0.9f,
                0.35f);
      }
    }
  }
}

}  // namespace

size_t MusicComposer::SectionFrames() {
  return static_cast<size_t>(
      std::lround(kBeatsPerSection * kBeatSeconds * engine::audio::kSampleRate));
}

void MusicComposer::Begin() {
  // The notes ringing on from the last section come first, as they were added before.
  pending.assign(2 * SectionFrames(), 0.0f);
  for (size_t i = 0; i < carry.size(); ++i) {
    if (i < pending.size()) {
      pending[i] += carry[i];
    } else {
      pending.push_back(carry[i]);
    }
  }
  notes.clear();
  played = 0;
  Compose(made, notes);
  begun = true;
}

bool MusicComposer::Work(int count) {
  if (!begun) Begin();
  for (; count > 0 && played < notes.size(); --count) Play(notes[played++], pending);
  return played < notes.size();
}

engine::audio::ClipPtr MusicComposer::Next() {
  while (Work(1 << 20)) {
  }
  const size_t length = 2 * SectionFrames();
  carry.assign(pending.begin() + static_cast<std::ptrdiff_t>(std::min(length, pending.size())),
               pending.end());
  pending.resize(length);
  ++made;
  engine::audio::ClipPtr clip = engine::audio::MakeStereoClip(std::move(pending));
  pending = {};
  begun = false;
  return clip;
}

}  // namespace game_audio
