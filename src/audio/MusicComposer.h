#pragma once
// The game's music: an endless piece written section by section as it plays, so an idle
// session of hours never hears the same minute twice. Each section is two bars at an easy
// walk, in stereo (bass and pad in the middle and wide, the lead right, an arpeggio left);
// four-bar phrases pick a chord progression, an arrangement and a melody from the section's
// index alone, and the key moves every few phrases. The same index always gives the same
// samples, so a dump of a run is the same on every machine, however the work is spread:
// Work synthesises the next section a few notes at a time (a frame's share), and Next
// finishes whatever is left of it.
#include <cstdint>
#include <vector>

#include "engine/audio/Clip.h"
#include "engine/audio/Synth.h"

namespace game_audio {

class MusicComposer {
 public:
  static constexpr float kBeatsPerMinute = 96.0f;
  static constexpr int kBeatsPerSection = 8;

  // One note of a section, ready to synthesise.
  struct Note {
    engine::audio::Tone tone;
    size_t startFrame = 0;
    float pan = 0.0f;
  };

  // Synthesises up to `notes` more notes of the coming section; whether any are left.
  bool Work(int notes);
  // The coming section as a stereo clip, its last notes synthesised now if Work has not: notes
  // still ringing at its end carry into the one after, so sections join without a seam.
  engine::audio::ClipPtr Next();
  int SectionsMade() const { return made; }

  static size_t SectionFrames();

 private:
  void Begin();

  int made = 0;
  bool begun = false;
  std::vector<Note> notes;     // the coming section's
  size_t played = 0;           // of them, synthesised into `pending`
  std::vector<float> pending;  // the coming section, interleaved stereo, with its tail
  std::vector<float> carry;    // the tail spilling over into the section after
};

}  // namespace game_audio
