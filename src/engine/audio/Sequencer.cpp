/*
 * Builds a loop by synthesising each note separately and adding it into a mono buffer exactly one
 * loop long. At 120 beats per minute, 4 beats make 2 s, or 88200 samples.
 */
#include "engine/audio/Sequencer.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

ClipPtr RenderLoop(std::span<const Track> tracks, float beatsPerMinute, float lengthInBeats) {
  if (!(beatsPerMinute > 0.0f) || !(lengthInBeats > 0.0f)) return MakeClip({});
  const float beatSeconds = 60.0f / beatsPerMinute;
  const size_t length =
      static_cast<size_t>(std::lround(lengthInBeats * beatSeconds * kSampleRate));
  std::vector<float> loop(length, 0.0f);
  for (const Track& track : tracks) {
    for (const Note& note : track.notes) {
      Tone tone = track.instrument;
      tone.frequency = NoteFrequency(note.midi);
      tone.volume *= note.velocity;
      tone.at = 0.0f;
      const Envelope& e = tone.envelope;
      // The hold fills what attack and decay leave of the note's length; a note shorter than those
      // two gets no hold and sounds longer than written.
      tone.envelope.hold = std::max(0.0f, note.beats * beatSeconds - e.attack - e.decay);
      const std::vector<float> samples = Synthesize(tone);
      const size_t start = static_cast<size_t>(std::lround(note.beat * beatSeconds * kSampleRate));
      for (size_t i = 0; i < samples.size(); ++i) loop[(start + i) % length] += samples[i];
    }
  }
  return MakeClip(std::move(loop));
}

}  // namespace engine::audio
