#pragma once
// A tiny sequencer over the synthesiser: tracks of notes on a beat grid, each played by the
// track's instrument tone, rendered into one clip that loops without a seam (a note ringing
// past the end wraps round to the start).
#include <span>
#include <vector>

#include "engine/audio/Clip.h"
#include "engine/audio/Synth.h"

namespace engine::audio {

struct Note {
  float beat = 0.0f;    // when it starts
  float beats = 1.0f;   // how long it is held (the release rings on after)
  float midi = 60.0f;   // pitch as a MIDI note number
  float velocity = 1.0f;
};

struct Track {
  Tone instrument;  // its frequency, hold and start are set per note
  std::vector<Note> notes;
};

ClipPtr RenderLoop(std::span<const Track> tracks, float beatsPerMinute, float lengthInBeats);

}  // namespace engine::audio
