/*
 * Synthesises the game's cues and gathers them, with a source of music, in one bank. Each cue
 * function shapes its tones with Pluck, overrides what differs, and mixes them into a clip, either
 * from a short list with MakeSound or by adding tones to one buffer for MakeClip. Start times are
 * seconds from the cue's beginning, so notes that overlap sound together. GameSounds builds the
 * bank on its first call, which pays for all the effects at once; music is composed only after a
 * player asks for a run.
 */
#include "audio/GameSounds.h"

#include <memory>
#include <vector>

#include "audio/MusicComposer.h"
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
  // The envelope is attack, decay, sustain level, hold and release. Decay and release share the
  // length 0.4 to 0.6, with the attack on top: a length of 0.1 lasts 0.004 + 0.04 + 0.06 = 0.104
  // s. Callers that need another shape replace the envelope afterwards.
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

// A falling sine with a tiny noise click on its front. With the sustain at 0 the pop is silent
// once its decay ends, after 0.004 + 0.028 = 0.032 s, although its length is given as 0.07. The
// click's note number has no effect, because its frequency is set directly.
ClipPtr TapSound(float midi) {
  Tone pop = Pluck(Wave::Sine, midi, 0.0f, 0.07f, 0.2f);
  pop.slide = 0.6f;
  pop.envelope.sustain = 0.0f;
  Tone click = Pluck(Wave::Noise, 96.0f, 0.0f, 0.015f, 0.05f, 3000.0f);
  click.frequency = 6000.0f;
  return MakeSound({pop, click});
}

// transpose is in semitones and moves all three notes alike, so the intervals stay the same in
// each variation. The second note enters at 0.06 s, just before the first ends at 0.074, and the
// sine doubles it an octave higher (88 + 12 = 100).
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
  // Notes start 0.055 s apart but last longer, so they overlap; the quiet square doubles each an
  // octave up. The closing note's 0.165 below is 3 * 0.055, the next step of the same rhythm, and
  // must change with it.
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
  // Copied after the duty is set, so the second note keeps the first's wave, volume, low-pass and
  // duty. It starts at 0.11 s, when the first has ended (0.104), four semitones lower and with a
  // longer release.
  Tone second = first;
  second.frequency = NoteFrequency(46.0f);
  second.at = 0.11f;
  second.envelope = Envelope{0.004f, 0.06f, 0.3f, 0.0f, 0.1f};
  return MakeSound({first, second});
}

ClipPtr MergeSound() {
  // A shimmer up two octaves over a gliding base.
  std::vector<float> samples;
  // The base lasts 0.554 s and carries the whole cue: the last sparkle starts at 4 * 0.06 = 0.24
  // and ends at 0.544, just inside it.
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
  // Enters at 0.4 s, while the whoosh and the rise are both in their release and end at 0.5, so
  // the cue closes on this note.
  Tone top = Pluck(Wave::Square, 84.0f, 0.4f, 0.25f, 0.06f, 2500.0f);
  return MakeSound({whoosh, rise, top});
}

// The counterpart of BoostStartSound: a slide below 1 takes the pitch down. The second note, 67,
// lies an octave under the 79 the fall starts from, and comes in while that is fading.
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
  // The bell's two notes, an octave apart, wait until 0.12 s, when the noise is nearly over and
  // the body is dying away.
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
  // The chord repeats the run's three notes and adds the octave, 84. It begins at 0.33 = 3 * 0.11,
  // the beat after the run, and its envelope adds up to 0.61 s, so the cue ends at 0.94 s.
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
  // The last pair starts at 5 * 0.07 = 0.35 s, so the cascade is over by about 0.47 s.
  for (int i = 0; i < 6; ++i) {
    engine::audio::AddTone(samples,
                           Pluck(Wave::Square, notes[i], 0.07f * i, 0.12f, 0.08f, 4000.0f));
    engine::audio::AddTone(samples, Pluck(Wave::Sine, notes[i] + 12.0f, 0.07f * i, 0.1f, 0.04f));
  }
  return engine::audio::MakeClip(std::move(samples));
}

// Every Sound needs a set line here: one without it keeps an empty list of variations.
SoundBank MakeBank() {
  SoundBank bank;
  auto set = [&bank](Sound sound, std::vector<ClipPtr> clips) {
    // The enum's value is the index, so this must agree with SoundBank::Variations.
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
  // Both functions hold the same composer, which lives as long as either is kept, so what work
  // prepares is what next hands out. Each call makes a new composer, so two players don't move
  // each other's music on. If work ran too seldom, Next makes the remaining notes itself.
  bank.music = [] {
    auto composer = std::make_shared<MusicComposer>();
    // One note a frame: a section has about 60, and 300 frames to make them in.
    return MusicSource{[composer] { return composer->Next(); }, [composer] { composer->Work(1); }};
  };
  return bank;
}

}  // namespace

const SoundBank& GameSounds() {
  // A local static is initialised once, even if threads race to the first call, and the reference
  // stays good until the program exits.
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
  // Reached only by a value that has no case above, such as a newly added Sound.
  return "?";
}

}  // namespace game_audio
