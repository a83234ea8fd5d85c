#pragma once
// The game's music: an endless piece written section by section as it plays, so an idle
// session of hours never hears the same minute twice. Each section is two bars at an easy
// walk, in stereo (bass and pad in the middle and wide, the lead right, an arpeggio left);
// four-bar phrases pick a chord progression, an arrangement and a melody from the section's
// index alone, and the key moves every few phrases. The same index always gives the same
// samples, so a dump of a run is the same on every machine.
#include <cstdint>
#include <vector>

#include "engine/audio/Clip.h"

namespace game_audio {

class MusicComposer {
 public:
  static constexpr float kBeatsPerMinute = 96.0f;
  static constexpr int kBeatsPerSection = 8;

  // The next section as a stereo clip: notes still ringing at its end carry into the one
  // after, so sections join without a seam.
  engine::audio::ClipPtr Next();
  int SectionsMade() const { return made; }

  static size_t SectionFrames();

 private:
  int made = 0;
  std::vector<float> carry;  // interleaved stereo spilling over into the next section
};

}  // namespace game_audio
