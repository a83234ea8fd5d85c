#include "audio/GameSounds.h"

#include <vector>

#include "engine/audio/Sequencer.h"
#include "engine/audio/Synth.h"

namespace game_audio {
namespace {

using engine::audio::ClipPtr;
using engine::audio::Envelope;
using engine::audio::MakeSound;
using engine::audio::NoteFrequency;
using engine::audio::Tone;
using engine::audio::Wave;
using simulation::Sound;

// A plucked note: quick attack, a fall to nothing, no hold.
Tone Pluck(Wave wave, float midi, float at, float length, float volume, float lowPass = 0.0f) {
  Tone tone;
  tone.wave = wave;
  tone.frequency = NoteFrequency(midi);
  tone.at = at;
  tone.volume = volume;
  tone.lowPass = lowPass;
  tone.duty = 0.25f;
  tone.envelope = Envelope{0.004f, length * 0.4f, 0.3f, 0.0f, length * 0.6f};
  return tone;
}

ClipPtr TapSound(float midi) {
  Tone pop = Pluck(Wave::Sine, midi, 0.0f, 0.07f, 0.2f);
  pop.slide = 0.6f;
  pop.envelope.sustain = 0.0f;
  Tone click = Pluck(Wave::Noise, 96.0f, 0.0f, 0.015f, 0.05f, 3000.0f);
  click.frequency = 6000.0f;
  return MakeSound({pop, click});
}

ClipPtr CoinSound(float transpose) {
  // The two-note bling, soft-edged.
  return MakeSound({Pluck(Wave::Square, 83.0f + transpose, 0.0f, 0.07f, 0.13f, 4500.0f),
                    Pluck(Wave::Square, 88.0f + transpose, 0.06f, 0.26f, 0.13f, 4500.0f),
                    Pluck(Wave::Sine, 100.0f + transpose, 0.06f, 0.2f, 0.05f)});
}

ClipPtr PurchaseSound() {
  // A rising major arpeggio, the last note left to ring.
  const float notes[] = {72.0f, 76.0f, 79.0f};
  std::vector<float> samples;
  for (int i = 0; i < 3; ++i) {
    engine::audio::AddTone(samples, Pluck(Wave::Triangle, notes[i], 0.055f * i, 0.12f, 0.3f));
    engine::audio::AddTone(samples,
                           Pluck(Wave::Square, notes[i] + 12.0f, 0.055f * i, 0.1f, 0.06f, 3000.0f));
  }
  engine::audio::AddTone(samples, Pluck(Wave::Triangle, 84.0f, 0.165f, 0.32f, 0.3f));
  engine::audio::AddTone(samples, Pluck(Wave::Sine, 96.0f, 0.165f, 0.3f, 0.06f));
  return engine::audio::MakeClip(std::move(samples));
}

ClipPtr RefusedSound() {
  // Two low, dull notes going down: "not yet", not an alarm.
  Tone first = Pluck(Wave::Square, 50.0f, 0.0f, 0.1f, 0.16f, 900.0f);
  first.duty = 0.5f;
  Tone second = first;
  second.frequency = NoteFrequency(46.0f);
  second.at = 0.11f;
  second.envelope = Envelope{0.004f, 0.06f, 0.3f, 0.0f, 0.1f};
  return MakeSound({first, second});
}

ClipPtr MergeSound() {
  // A shimmer up two octaves over a gliding base.
  std::vector<float> samples;
  Tone base = Pluck(Wave::Triangle, 67.0f, 0.0f, 0.55f, 0.22f);
  base.slide = 2.0f;
  engine::audio::AddTone(samples, base);
  const float notes[] = {84.0f, 88.0f, 91.0f, 96.0f, 100.0f};
  for (int i = 0; i < 5; ++i) {
    Tone sparkle = Pluck(Wave::Sine, notes[i], 0.06f * i, 0.3f, 0.09f);
    sparkle.vibratoDepth = 0.01f;
    sparkle.vibratoRate = 9.0f;
    engine::audio::AddTone(samples, sparkle);
  }
  return engine::audio::MakeClip(std::move(samples));
}

ClipPtr BoostStartSound() {
  // A soft whoosh rising with a gliding tone.
  Tone whoosh = Pluck(Wave::Noise, 0.0f, 0.0f, 0.5f, 0.09f, 1800.0f);
  whoosh.frequency = 2500.0f;
  whoosh.slide = 3.0f;
  whoosh.envelope = Envelope{0.2f, 0.1f, 0.5f, 0.0f, 0.2f};
  Tone rise = Pluck(Wave::Triangle, 60.0f, 0.0f, 0.5f, 0.2f);
  rise.slide = 2.0f;
  rise.envelope = Envelope{0.05f, 0.2f, 0.5f, 0.0f, 0.25f};
  Tone top = Pluck(Wave::Square, 84.0f, 0.4f, 0.25f, 0.06f, 2500.0f);
  return MakeSound({whoosh, rise, top});
}

ClipPtr BoostEndSound() {
  Tone fall = Pluck(Wave::Triangle, 79.0f, 0.0f, 0.45f, 0.2f);
  fall.slide = 0.5f;
  fall.envelope = Envelope{0.01f, 0.15f, 0.5f, 0.05f, 0.25f};
  return MakeSound({fall, Pluck(Wave::Sine, 67.0f, 0.25f, 0.25f, 0.12f)});
}

ClipPtr TruckSegmentSound() {
  // A soft thump of a part set down, then a bell.
  Tone thump = Pluck(Wave::Noise, 0.0f, 0.0f, 0.12f, 0.25f, 500.0f);
  thump.frequency = 1500.0f;
  Tone body = Pluck(Wave::Sine, 43.0f, 0.0f, 0.15f, 0.3f);
  body.slide = 0.7f;
  return MakeSound({thump, body, Pluck(Wave::Triangle, 79.0f, 0.12f, 0.35f, 0.22f),
                    Pluck(Wave::Sine, 91.0f, 0.12f, 0.3f, 0.06f)});
}

ClipPtr LevelFinishedSound() {
  // A short fanfare: three quick notes and a held chord.
  std::vector<float> samples;
  const float run[] = {72.0f, 76.0f, 79.0f};
  for (int i = 0; i < 3; ++i) {
    engine::audio::AddTone(samples,
                           Pluck(Wave::Square, run[i], 0.11f * i, 0.12f, 0.1f, 2800.0f));
    engine::audio::AddTone(samples, Pluck(Wave::Triangle, run[i], 0.11f * i, 0.12f, 0.2f));
  }
  for (float note : {72.0f, 76.0f, 79.0f, 84.0f}) {
    Tone chord = Pluck(Wave::Triangle, note, 0.33f, 0.6f, 0.14f);
    chord.envelope = Envelope{0.01f, 0.15f, 0.6f, 0.15f, 0.3f};
    chord.vibratoDepth = 0.004f;
    chord.vibratoRate = 5.5f;
    engine::audio::AddTone(samples, chord);
  }
  return engine::audio::MakeClip(std::move(samples));
}

ClipPtr RewardCoinsSound() {
  // A cascade of small coins climbing.
  std::vector<float> samples;
  const float notes[] = {83.0f, 86.0f, 88.0f, 91.0f, 95.0f, 98.0f};
  for (int i = 0; i < 6; ++i) {
    engine::audio::AddTone(samples,
                           Pluck(Wave::Square, notes[i], 0.07f * i, 0.12f, 0.08f, 4000.0f));
    engine::audio::AddTone(samples, Pluck(Wave::Sine, notes[i] + 12.0f, 0.07f * i, 0.1f, 0.04f));
  }
  return engine::audio::MakeClip(std::move(samples));
}

ClipPtr MusicLoop() {
  using engine::audio::Note;
  using engine::audio::Track;
  // Eight bars of C, Am, F, G at an easy walk; the melody answers itself in the second half.
  const float roots[] = {48.0f, 45.0f, 41.0f, 43.0f};
  const float chords[4][3] = {{64, 67, 72}, {64, 69, 72}, {65, 69, 72}, {62, 67, 71}};
  Track bass;
  bass.instrument = Pluck(Wave::Triangle, 0.0f, 0.0f, 0.4f, 0.32f, 700.0f);
  bass.instrument.envelope = Envelope{0.01f, 0.1f, 0.6f, 0.0f, 0.15f};
  Track pad;
  pad.instrument = Pluck(Wave::Sine, 0.0f, 0.0f, 1.0f, 0.05f);
  pad.instrument.envelope = Envelope{0.25f, 0.3f, 0.7f, 0.0f, 0.6f};
  Track lead;
  lead.instrument = Pluck(Wave::Triangle, 0.0f, 0.0f, 0.3f, 0.12f, 2400.0f);
  lead.instrument.envelope = Envelope{0.01f, 0.12f, 0.4f, 0.0f, 0.25f};
  lead.instrument.vibratoDepth = 0.003f;
  lead.instrument.vibratoRate = 5.0f;
  Track shaker;
  shaker.instrument = Pluck(Wave::Noise, 0.0f, 0.0f, 0.04f, 0.025f, 7000.0f);
  for (int bar = 0; bar < 8; ++bar) {
    const int chord = bar % 4;
    const float start = 4.0f * static_cast<float>(bar);
    const float root = roots[chord];
    for (float beat : {0.0f, 1.5f, 2.0f, 3.0f}) {
      const float note = beat == 2.0f ? root + 7.0f : root;
      bass.notes.push_back({start + beat, 0.4f, note, beat == 0.0f ? 1.0f : 0.75f});
    }
    for (float note : chords[chord]) pad.notes.push_back({start, 3.6f, note, 1.0f});
    for (int eighth = 0; eighth < 8; ++eighth) {
      shaker.notes.push_back(
          {start + 0.5f * static_cast<float>(eighth), 0.05f, 0.0f, eighth % 2 ? 1.0f : 0.5f});
    }
  }
  // Pentatonic phrases, two bars each; rests leave room for the game's own sounds.
  struct Step {
    float beat, beats, midi;
  };
  const Step phrases[][6] = {
      {{0.0f, 0.5f, 76}, {0.5f, 0.5f, 79}, {1.0f, 1.0f, 81}, {2.5f, 0.5f, 79}, {3.0f, 1.0f, 76},
       {5.0f, 1.5f, 72}},
      {{0.0f, 0.5f, 74}, {0.5f, 0.5f, 76}, {1.0f, 1.0f, 79}, {2.5f, 0.5f, 76}, {3.0f, 1.0f, 74},
       {5.0f, 2.0f, 71}},
      {{0.0f, 0.5f, 79}, {0.5f, 0.5f, 81}, {1.0f, 1.5f, 84}, {2.5f, 0.5f, 81}, {3.0f, 1.0f, 79},
       {5.0f, 1.5f, 76}},
      {{0.0f, 0.5f, 77}, {0.5f, 0.5f, 76}, {1.0f, 1.0f, 74}, {2.0f, 1.0f, 71}, {3.0f, 1.0f, 74},
       {5.0f, 2.5f, 72}},
  };
  for (int phrase = 0; phrase < 4; ++phrase) {
    for (const Step& step : phrases[phrase]) {
      lead.notes.push_back({step.beat + 8.0f * static_cast<float>(phrase), step.beats, step.midi, 1.0f});
    }
  }
  // Shaker noise from the note's pitch: give it a fixed bright rate.
  for (Note& note : shaker.notes) note.midi = 120.0f;
  const Track tracks[] = {bass, pad, lead, shaker};
  return engine::audio::RenderLoop(tracks, 96.0f, 32.0f);
}

SoundBank MakeBank() {
  SoundBank bank;
  auto set = [&bank](Sound sound, std::vector<ClipPtr> clips) {
    bank.effects[static_cast<size_t>(sound)] = std::move(clips);
  };
  set(Sound::Tap, {TapSound(81.0f), TapSound(84.0f), TapSound(79.0f)});
  // Coins walk a little tune of their own as they come in.
  set(Sound::Coin, {CoinSound(0.0f), CoinSound(2.0f), CoinSound(4.0f), CoinSound(2.0f)});
  set(Sound::Purchase, {PurchaseSound()});
  set(Sound::Refused, {RefusedSound()});
  set(Sound::Merge, {MergeSound()});
  set(Sound::BoostStart, {BoostStartSound()});
  set(Sound::BoostEnd, {BoostEndSound()});
  set(Sound::TruckSegment, {TruckSegmentSound()});
  set(Sound::LevelFinished, {LevelFinishedSound()});
  set(Sound::RewardCoins, {RewardCoinsSound()});
  bank.music = MusicLoop();
  return bank;
}

}  // namespace

const SoundBank& GameSounds() {
  static const SoundBank bank = MakeBank();
  return bank;
}

const char* SoundName(Sound sound) {
  switch (sound) {
    case Sound::Tap:
      return "Tap";
    case Sound::Coin:
      return "Coin";
    case Sound::Purchase:
      return "Purchase";
    case Sound::Refused:
      return "Refused";
    case Sound::Merge:
      return "Merge";
    case Sound::BoostStart:
      return "BoostStart";
    case Sound::BoostEnd:
      return "BoostEnd";
    case Sound::TruckSegment:
      return "TruckSegment";
    case Sound::LevelFinished:
      return "LevelFinished";
    case Sound::RewardCoins:
      return "RewardCoins";
  }
  return "?";
}

}  // namespace game_audio
