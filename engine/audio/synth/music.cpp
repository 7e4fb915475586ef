// The two themes: a relaxed one for the menu and a driving one for the levels.
#include "engine/audio/synth/music.h"

#include "engine/audio/synth/dsp.h"
#include "engine/audio/synth/sequencer.h"

namespace engine::synth {

namespace {
constexpr int kBars = 16;

struct Chord {
    int root;                // MIDI note of the bass
    std::vector<int> tones;  // the chord, voiced in the middle register
};

void add(Track& t, double step, double length, int pitch, float velocity = 1) {
    t.notes.push_back({step, length, pitch, velocity});
}

// A drum hit on the given sixteenths of every bar in [from, to).
void drum(Track& t, std::initializer_list<int> steps, int from, int to, float velocity = 1) {
    for (int bar = from; bar < to; ++bar)
        for (int s : steps) add(t, bar * 16 + s, 1, 0, velocity);
}

// Four bars of melody (sixteenth, length, pitch), played at the bars given.
struct Phrase {
    std::vector<Note> notes;
    void at(Track& t, int bar) const {
        for (const Note& n : notes) add(t, bar * 16 + n.step, n.length, n.pitch, n.velocity);
    }
};

Song menu_song() {
    // F major at 96 beats a minute: Fmaj7, Am7, Bbmaj7, C, four times over.
    const Chord chords[4] = {{41, {57, 60, 64, 65}}, {45, {57, 60, 64, 67}}, {46, {58, 62, 65, 69}}, {48, {55, 60, 64, 67}}};
    Song s{96, kBars, {}};
    Track bass{Voice::Bass, 0.55f, 0, {}}, pad{Voice::Pad, 0.22f, 0, {}}, arp{Voice::Pluck, 0.3f, 0.35f, {}},
        lead{Voice::Lead, 0.32f, -0.2f, {}}, kick{Voice::Kick, 0.55f, 0, {}}, rim{Voice::Snare, 0.22f, 0.1f, {}},
        shaker{Voice::Shaker, 0.25f, -0.4f, {}};
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = chords[bar % 4];
        add(bass, bar * 16, 6, c.root);
        add(bass, bar * 16 + 8, 3, c.root + 7, 0.8f);
        add(bass, bar * 16 + 12, 3, c.root + 12, 0.7f);
        for (int tone : c.tones) add(pad, bar * 16, 15, tone, 0.8f);
        for (int e = 0; e < 8; ++e) add(arp, bar * 16 + e * 2, 2, c.tones[(e * 3) % 4] + 12, e % 2 ? 0.6f : 0.9f);
    }
    const Phrase tune{{{0, 3, 72}, {4, 2, 74}, {6, 6, 76}, {16, 3, 72}, {20, 2, 69}, {22, 6, 72},
                       {32, 3, 74}, {36, 2, 77}, {38, 6, 81}, {48, 4, 79}, {52, 4, 76}, {56, 8, 72}}};
    tune.at(lead, 4);
    tune.at(lead, 12);
    drum(kick, {0, 10}, 2, kBars, 0.9f);
    drum(rim, {8}, 2, kBars, 0.7f);
    drum(shaker, {2, 6, 10, 14}, 0, kBars, 0.8f);
    s.tracks = {bass, pad, arp, lead, kick, rim, shaker};
    return s;
}

Song drive_song() {
    // A minor at 128 beats a minute: Am, F, C, G, four times over.
    const Chord chords[4] = {{45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}}, {43, {55, 59, 62}}};
    Song s{128, kBars, {}};
    Track bass{Voice::Bass, 0.5f, 0, {}}, stab{Voice::Pad, 0.2f, 0, {}}, arp{Voice::Pluck, 0.26f, -0.35f, {}},
        lead{Voice::Lead, 0.3f, 0.2f, {}}, kick{Voice::Kick, 0.7f, 0, {}}, snare{Voice::Snare, 0.45f, 0, {}},
        hat{Voice::Hat, 0.22f, 0.3f, {}}, open{Voice::OpenHat, 0.15f, 0.3f, {}};
    const int bass_line[8] = {0, 0, 12, 0, 0, 12, 0, 7};
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = chords[bar % 4];
        for (int e = 0; e < 8; ++e) add(bass, bar * 16 + e * 2, 1.6, c.root + bass_line[e], e % 2 ? 0.75f : 1.f);
        for (int off : {2, 6, 10, 14})
            for (int tone : c.tones) add(stab, bar * 16 + off, 1.2, tone, 0.7f);
        if (bar >= 4)
            for (int x = 0; x < 16; ++x) add(arp, bar * 16 + x, 1, c.tones[x % 3] + 12 + (x % 6 == 5 ? 12 : 0), 0.55f);
    }
    const Phrase riff{{{0, 2, 69}, {3, 1, 72}, {4, 2, 76}, {6, 2, 74}, {8, 4, 72}, {12, 4, 69},
                       {16, 2, 69}, {19, 1, 72}, {20, 2, 77}, {22, 2, 76}, {24, 8, 72},
                       {32, 2, 67}, {35, 1, 71}, {36, 2, 72}, {38, 2, 74}, {40, 4, 76}, {44, 4, 74},
                       {48, 2, 71}, {51, 1, 74}, {52, 4, 79}, {56, 8, 76}}};
    riff.at(lead, 8);
    riff.at(lead, 12);
    drum(kick, {0, 4, 8, 12}, 0, kBars);
    drum(snare, {4, 12}, 2, kBars);
    drum(hat, {2, 6, 10, 14}, 0, kBars);
    drum(hat, {0, 4, 8, 12}, 4, kBars, 0.5f);
    for (int bar = 3; bar < kBars; bar += 4) add(open, bar * 16 + 14, 2, 0);
    s.tracks = {bass, stab, arp, lead, kick, snare, hat, open};
    return s;
}

}  // namespace

std::shared_ptr<AudioClip> menu_music() { return song_clip("menu_music", menu_song(), 0.8f); }
std::shared_ptr<AudioClip> drive_music() { return song_clip("drive_music", drive_song(), 0.8f); }

}  // namespace engine::synth
