#pragma once
// A small step sequencer: tracks of notes on a grid of sixteenth notes, each played by a
// synthesised voice, played as a stereo loop. Notes that ring past the end of the song are
// folded back onto its start, so the loop has no seam.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth/note_voice.h"

namespace engine::synth {

struct Note {
    double step;        // sixteenths from the start of the song
    double length;      // in sixteenths
    int pitch;          // MIDI note; drums ignore it
    float velocity = 1;
};

struct Track {
    Voice voice;
    float gain = 1;
    float pan = 0;  // -1 left .. 1 right
    std::vector<Note> notes;
};

struct Song {
    double bpm = 120;
    int bars = 16;  // of four beats
    std::vector<Track> tracks;

    double step_seconds() const { return 60.0 / bpm / 4; }
    double seconds() const { return bars * 16 * step_seconds(); }
};

size_t song_frames(const Song& song);
// The song as a stereo loop of song_frames(song) frames, its loudest sample at `peak`, made a
// block at a time as it is played.
std::shared_ptr<AudioClip> song_clip(std::string name, Song song, float peak);

}  // namespace engine::synth
