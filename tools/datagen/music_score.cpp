// The piece, about 120 beats per minute, in eight parts laid on the picture:
//
//   intro     under the light fade-in: pads and bells swell, the arpeggio
//             opens, a riser and a snare roll lead into
//   flight    scene A's flight: four-on-the-floor, octave bass, theme A
//   dusk      the hand-over to scene B: D minor, half-time, a slow melody
//   scroller  the scroller starts: theme B at full tilt
//   break     the corner points: no drums, bells and echoes, a build-up
//   finale    theme A a tone higher, doubled, everything in
//   ending    the last page: the parts drop out one by one, the level fades,
//             a cadence on the dominant
//   coda      the last chord on the tonic rings and fades to silence by the
//             demo's last frame; the file ends in a short silence
//
// Each part's beats are stretched a little so that it fills its stretch of
// the picture exactly; a part whose length is not a whole number of bars
// ends on a short bar with a fill.
#include "music_score.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "music_timeline.h"

namespace music {
namespace {

constexpr int kFramesPerBeat = 20;  // 120 beats per minute at 40 frames per second

struct Chord {
    int root;  // MIDI note of the root in the bass register
    std::array<int, 5> intervals;
    int count;
};

constexpr Chord kAm{33, {0, 3, 7}, 3};
constexpr Chord kF{29, {0, 4, 7}, 3};
constexpr Chord kC{36, {0, 4, 7}, 3};
constexpr Chord kG{31, {0, 4, 7}, 3};
constexpr Chord kEm{28, {0, 3, 7}, 3};
constexpr Chord kE{28, {0, 4, 7}, 3};
constexpr Chord kFmaj7{29, {0, 4, 7, 11}, 4};
constexpr Chord kEm7{28, {0, 3, 7, 10}, 4};
constexpr Chord kDm7{38, {0, 3, 7, 10}, 4};
constexpr Chord kCmaj7{36, {0, 4, 7, 11}, 4};
constexpr Chord kE7sus4{28, {0, 5, 7, 10}, 4};
constexpr Chord kDm9{38, {0, 3, 7, 10, 14}, 5};
constexpr Chord kBbmaj7{34, {0, 4, 7, 11}, 4};
constexpr Chord kGm7{31, {0, 3, 7, 10}, 4};
constexpr Chord kA7sus4{33, {0, 5, 7, 10}, 4};
constexpr Chord kA7{33, {0, 4, 7, 10}, 4};
constexpr Chord kBm{35, {0, 3, 7}, 3};
constexpr Chord kD{38, {0, 4, 7}, 3};
constexpr Chord kA{33, {0, 4, 7}, 3};
constexpr Chord kFsharp{30, {0, 4, 7}, 3};
constexpr Chord kBmAdd9{35, {0, 3, 7, 14}, 4};

// A melody note on the 16th-note grid of a phrase.
struct Tune {
    int8_t bar, step, steps, pitch;
};

// Theme A over Am F C G, twice.
constexpr Tune kThemeA[] = {
    {0, 0, 2, 69},  {0, 2, 2, 72},  {0, 4, 4, 76}, {0, 8, 2, 74},  {0, 10, 2, 72}, {0, 12, 2, 74},
    {0, 14, 2, 76}, {1, 0, 6, 77},  {1, 6, 2, 76}, {1, 8, 4, 72},  {1, 12, 4, 69}, {2, 0, 2, 67},
    {2, 2, 2, 72},  {2, 4, 4, 76},  {2, 8, 4, 79}, {2, 12, 2, 76}, {2, 14, 2, 74}, {3, 0, 8, 74},
    {3, 8, 4, 71},  {3, 12, 4, 67}, {4, 0, 2, 69}, {4, 2, 2, 72},  {4, 4, 4, 76},  {4, 8, 4, 81},
    {4, 12, 2, 79}, {4, 14, 2, 76}, {5, 0, 4, 77}, {5, 4, 2, 76},  {5, 6, 2, 74},  {5, 8, 4, 72},
    {5, 12, 2, 74}, {5, 14, 2, 76}, {6, 0, 4, 76}, {6, 4, 4, 79},  {6, 8, 2, 76},  {6, 10, 2, 74},
    {6, 12, 4, 72}, {7, 0, 6, 74},  {7, 6, 2, 76}, {7, 8, 2, 74},  {7, 10, 2, 71}, {7, 12, 4, 67},
};

// Theme B over F G Em Am F G C E, then a held A.
constexpr Tune kThemeB[] = {
    {0, 0, 2, 72},  {0, 2, 2, 77},  {0, 4, 2, 81},  {0, 6, 2, 79},  {0, 8, 4, 77},  {0, 12, 2, 76},
    {0, 14, 2, 77}, {1, 0, 4, 79},  {1, 4, 2, 74},  {1, 6, 2, 79},  {1, 8, 4, 83},  {1, 12, 2, 81},
    {1, 14, 2, 79}, {2, 0, 2, 76},  {2, 2, 2, 79},  {2, 4, 4, 83},  {2, 8, 2, 81},  {2, 10, 2, 79},
    {2, 12, 4, 76}, {3, 0, 8, 81},  {3, 8, 2, 84},  {3, 10, 2, 83}, {3, 12, 2, 81}, {3, 14, 2, 76},
    {4, 0, 2, 77},  {4, 2, 2, 81},  {4, 4, 4, 84},  {4, 8, 2, 81},  {4, 10, 2, 77}, {4, 12, 4, 81},
    {5, 0, 4, 83},  {5, 4, 2, 81},  {5, 6, 2, 79},  {5, 8, 4, 74},  {5, 12, 4, 79}, {6, 0, 4, 84},
    {6, 4, 2, 83},  {6, 6, 2, 79},  {6, 8, 4, 76},  {6, 12, 2, 79}, {6, 14, 2, 84}, {7, 0, 8, 83},
    {7, 8, 4, 80},  {7, 12, 4, 76}, {8, 0, 14, 81},
};

// The dusk melody over Dm9 Dm9 Bbmaj7 Bbmaj7 Gm7 Gm7 A7sus4 A7.
constexpr Tune kDuskTune[] = {
    {0, 0, 8, 81},  {0, 8, 4, 77}, {0, 12, 4, 76}, {1, 0, 12, 74}, {1, 12, 2, 76},
    {1, 14, 2, 77}, {2, 0, 8, 79}, {2, 8, 4, 77},  {2, 12, 4, 74}, {3, 0, 16, 77},
    {4, 0, 8, 82},  {4, 8, 4, 81}, {4, 12, 4, 79}, {5, 0, 8, 77},  {5, 8, 8, 74},
    {6, 0, 8, 76},  {6, 8, 8, 74}, {7, 0, 8, 73},  {7, 8, 4, 76},  {7, 12, 4, 79},
};

// A stretch of the piece on its own 16th-note grid.
struct Section {
    int64_t start, end;  // samples
    int beats;
    int Steps() const { return beats * 4; }
    int Bars() const { return (beats + 3) / 4; }
    int BarSteps(int bar) const { return std::min(16, Steps() - bar * 16); }
    int64_t At(double step) const {
        const double span = static_cast<double>(end - start);
        return start + static_cast<int64_t>(step * span / static_cast<double>(Steps()));
    }
};

Section MakeSection(int first_frame, int end_frame) {
    const int beats = std::max(1, (end_frame - first_frame + kFramesPerBeat / 2) / kFramesPerBeat);
    return {FrameToSample(first_frame), FrameToSample(end_frame), beats};
}

class Composer {
public:
    explicit Composer(Score& score) : score_(score) {}

    void Begin(const char* name, const Section& section) {
        section_ = section;
        score_.sections.push_back({name, section.start, section.beats});
    }
    const Section& section() const { return section_; }

    // A note at a 16th step of the section (bar * 16 + step), lasting a
    // number of 16ths.
    void Play(Instrument instrument, double step, double steps, float pitch, float velocity,
              float pan = 0.0f, float bright = 0.5f, float reverb = 0.0f, float echo = 0.0f) {
        const int64_t start = section_.At(step);
        const int64_t length = std::max<int64_t>(1, section_.At(step + steps) - start);
        // A touch of unevenness in the loudness, as a player's hand has.
        humanize_ = humanize_ * 1664525u + 1013904223u;
        const float spread =
            static_cast<float>(humanize_ >> 8) * (1.0f / 16777216.0f) - 0.5f;  // -0.5 to 0.5
        velocity *= 1.0f + 0.12f * spread;
        score_.notes.push_back(
            {instrument, start, length, pitch, velocity, pan, bright, reverb, echo});
        if (instrument == Instrument::kKick) score_.plan.kicks.push_back(start);
    }
    void Hit(Instrument instrument, double step, float velocity, float pan = 0.0f,
             float bright = 0.5f, float reverb = 0.0f) {
        Play(instrument, step, 1.0, 60.0f, velocity, pan, bright, reverb, 0.0f);
    }

    void Level(int64_t sample, float db) { score_.plan.level.push_back({sample, db}); }

private:
    Score& score_;
    Section section_{};
    uint32_t humanize_ = 12345u;
};

float Ramp(double x, float from, float to) {
    return from + (to - from) * static_cast<float>(std::clamp(x, 0.0, 1.0));
}

// --- Parts that recur, each for one bar starting at step s -----------------

void Pads(Composer& c, int s, double steps, const Chord& chord, float velocity, float bright,
          float reverb = 0.45f) {
    c.Play(Instrument::kPad, s, steps, static_cast<float>(chord.root + 12), velocity * 0.55f, 0.0f,
           bright, reverb);
    for (int i = 0; i < chord.count; ++i) {
        c.Play(Instrument::kPad, s, steps,
               static_cast<float>(chord.root + 24 + chord.intervals[static_cast<size_t>(i)]),
               velocity, 0.0f, bright, reverb);
    }
}

// The chord's tones from low upwards, over span semitones.
std::vector<int> ArpTones(const Chord& chord, int low, int span = 24) {
    std::vector<int> tones;
    for (int octave = -2; octave < 6; ++octave) {
        for (int i = 0; i < chord.count; ++i) {
            const int p = chord.root + 12 * octave + chord.intervals[static_cast<size_t>(i)];
            if (p >= low && p < low + span) tones.push_back(p);
        }
    }
    std::sort(tones.begin(), tones.end());
    return tones;
}

// Up and down over the chord, one note per 16th.
void Arpeggio(Composer& c, int s, int steps, const Chord& chord, int low, float velocity,
              float bright, int seed = 0) {
    const std::vector<int> tones = ArpTones(chord, low);
    const int n = static_cast<int>(tones.size());
    const int cycle = 2 * n - 2;
    for (int i = 0; i < steps; ++i) {
        int k = (i + seed) % cycle;
        if (k >= n) k = cycle - k;
        const float accent = (i % 4 == 0) ? 1.0f : 0.78f;
        c.Play(Instrument::kPluck, s + i, 0.8, static_cast<float>(tones[static_cast<size_t>(k)]),
               velocity * accent, (i % 2 == 0) ? -0.35f : 0.35f, bright, 0.25f, 0.35f);
    }
}

void OctaveBass(Composer& c, int s, int steps, const Chord& chord, float velocity, float bright) {
    for (int i = 0; i < steps; i += 2) {
        const bool up = (i / 2) % 2 == 1;
        c.Play(Instrument::kBass, s + i, 1.6, static_cast<float>(chord.root + (up ? 12 : 0)),
               velocity * (up ? 0.8f : 1.0f), 0.0f, bright);
    }
}

void FourOnTheFloor(Composer& c, int s, int steps, float velocity) {
    for (int i = 0; i < steps; i += 4) c.Hit(Instrument::kKick, s + i, velocity);
}

void Backbeat(Composer& c, int s, int steps, float velocity) {
    for (int i = 4; i < steps; i += 8) {
        c.Hit(Instrument::kClap, s + i, velocity * 0.7f, 0.0f, 0.5f, 0.3f);
        c.Hit(Instrument::kSnare, s + i, velocity * 0.55f, 0.0f, 0.5f, 0.2f);
    }
}

// Off-beat eighths, and with busy the sixteenths between them.
void Hats(Composer& c, int s, int steps, float velocity, bool busy, bool open_offbeats = false) {
    for (int i = 0; i < steps; ++i) {
        const float pan = (i % 4 < 2) ? 0.3f : 0.2f;
        if (i % 4 == 2) {
            if (open_offbeats && i % 8 == 6) {
                c.Hit(Instrument::kOpenHat, s + i, velocity * 0.7f, pan);
            } else {
                c.Hit(Instrument::kHat, s + i, velocity, pan, 0.6f);
            }
        } else if (busy && i % 2 == 1) {
            c.Hit(Instrument::kHat, s + i, velocity * 0.5f, -0.25f, 0.1f);
        } else if (busy) {
            c.Hit(Instrument::kHat, s + i, velocity * 0.35f, -0.1f, 0.0f);
        }
    }
}

// A snare roll over the last steps of a bar, growing louder.
void Fill(Composer& c, int s, int bar_steps, int roll_steps, float velocity) {
    const int from = std::max(0, bar_steps - roll_steps);
    for (int i = from; i < bar_steps; ++i) {
        const float x = static_cast<float>(i - from + 1) / static_cast<float>(roll_steps);
        c.Hit(Instrument::kSnare, s + i, velocity * (0.35f + 0.65f * x), 0.0f, 0.3f + 0.7f * x,
              0.25f);
    }
}

// The notes of one bar of a phrase, from step s of the section.
template <size_t N>
void PlayTune(Composer& c, const Tune (&tune)[N], int phrase_bar, int s, int transpose,
              Instrument instrument, float velocity, float bright, float reverb, float echo,
              float pan = 0.0f) {
    for (const Tune& t : tune) {
        if (t.bar != phrase_bar) continue;
        c.Play(instrument, s + t.step, t.steps * 0.92, static_cast<float>(t.pitch + transpose),
               velocity, pan, bright, reverb, echo);
    }
}

// The note a third below in the natural minor scale on tonic (a pitch class);
// a note outside the scale goes down to the scale's nearest note first.
int ThirdBelow(int pitch, int tonic) {
    static constexpr std::array<int, 7> kMinor = {0, 2, 3, 5, 7, 8, 10};
    auto in_scale = [&](int p) {
        const int pc = ((p - tonic) % 12 + 12) % 12;
        return std::find(kMinor.begin(), kMinor.end(), pc) != kMinor.end();
    };
    int p = pitch;
    while (!in_scale(p)) --p;
    for (int degrees = 0; degrees < 2; ++degrees) {
        do {
            --p;
        } while (!in_scale(p));
    }
    return p;
}

// A second voice in thirds under one bar of a phrase.
template <size_t N>
void PlayThirds(Composer& c, const Tune (&tune)[N], int phrase_bar, int s, int transpose, int tonic,
                float velocity, float pan) {
    for (const Tune& t : tune) {
        if (t.bar != phrase_bar) continue;
        c.Play(Instrument::kLead, s + t.step, t.steps * 0.92,
               static_cast<float>(ThirdBelow(t.pitch + transpose, tonic)), velocity, pan, 0.4f,
               0.35f, 0.25f);
    }
}

// --- The parts ---------------------------------------------------------------

void Intro(Composer& c) {
    const Section& sec = c.section();
    static constexpr std::array<Chord, 4> kChords = {kAm, kF, kC, kG};
    const int bars = sec.Bars();
    for (int bar = 0; bar < bars; ++bar) {
        const int s = bar * 16;
        const int n = sec.BarSteps(bar);
        const double x = static_cast<double>(bar) / bars;
        const Chord& chord = kChords[static_cast<size_t>(bar % 4)];
        Pads(c, s, n, chord, Ramp(x, 0.45f, 0.85f), Ramp(x, 0.1f, 0.55f), 0.6f);
        // Bells sparkle over the pads from the start.
        const std::vector<int> tones = ArpTones(chord, 72, 16);
        for (int i = 0; i < n; i += 4) {
            const int tone =
                tones[static_cast<size_t>((i / 4 + bar) % static_cast<int>(tones.size()))];
            c.Play(Instrument::kBell, s + i + (i % 8 == 4 ? 2 : 0), 2, static_cast<float>(tone),
                   Ramp(x, 0.22f, 0.3f), (i % 8 == 0) ? -0.5f : 0.5f, 0.3f, 0.5f, 0.5f);
        }
        if (bar >= 2) Arpeggio(c, s, n, chord, 57, Ramp(x, 0.12f, 0.3f), Ramp(x, 0.0f, 0.55f), bar);
        if (bar >= bars / 2)
            c.Play(Instrument::kBass, s, n - 0.5, static_cast<float>(chord.root), 0.45f, 0.0f,
                   Ramp(x, 0.0f, 0.3f));
        if (bar >= bars - 2) Hats(c, s, n, Ramp(x, 0.06f, 0.11f), bar == bars - 1);
        if (bar == bars - 1) Fill(c, s, n, std::min(n, 16), 0.38f);
    }
    const int riser_steps = std::min(sec.Steps(), 32);
    c.Play(Instrument::kRiser, sec.Steps() - riser_steps, riser_steps, 60.0f, 0.2f, 0.0f, 0.5f,
           0.4f);
    c.Level(sec.start, -14.0f);
    c.Level(sec.At(sec.Steps() / 2.0), -4.0f);
    c.Level(sec.end, 0.0f);
}

// Scene A's flight: the theme over a driving groove; the bar count follows
// the camera track's length.
void Flight(Composer& c) {
    const Section& sec = c.section();
    static constexpr std::array<Chord, 4> kChords = {kAm, kF, kC, kG};
    const int bars = sec.Bars();
    c.Hit(Instrument::kCrash, 0, 0.3f, -0.2f, 0.5f, 0.4f);
    c.Hit(Instrument::kImpact, 0, 0.45f);
    for (int bar = 0; bar < bars; ++bar) {
        const int s = bar * 16;
        const int n = sec.BarSteps(bar);
        const bool last = bar == bars - 1;
        const Chord& chord = kChords[static_cast<size_t>(bar % 4)];
        Pads(c, s, n, chord, 0.6f, 0.45f);
        OctaveBass(c, s, n, chord, 0.55f, 0.45f);
        FourOnTheFloor(c, s, n, 0.95f);
        Backbeat(c, s, n, 0.5f);
        Hats(c, s, n, 0.14f, bar >= 4);
        Arpeggio(c, s, n, chord, 64, bar < 4 ? 0.2f : 0.13f, 0.5f, bar);
        if (bar % 4 == 0 && bar > 0) c.Hit(Instrument::kCrash, s, 0.18f, 0.3f, 0.5f, 0.3f);
        if (bar >= 4 && !last) {
            PlayTune(c, kThemeA, (bar - 4) % 8, s, 0, Instrument::kLead, 0.34f, 0.55f, 0.3f, 0.3f);
            // The second time round a voice in thirds joins, on the left.
            if (bar >= 12) PlayThirds(c, kThemeA, (bar - 4) % 8, s, 0, 9, 0.17f, -0.45f);
        }
        if (last) {
            Fill(c, s, n, std::min(n, 8), 0.5f);
        } else if (bar % 4 == 3) {
            Fill(c, s, n, 3, 0.35f);
        }
    }
    c.Level(sec.start, 0.0f);
    c.Level(sec.end, 0.0f);
}

// The hand-over to scene B: dusk, D minor, half-time.
void Dusk(Composer& c) {
    const Section& sec = c.section();
    static constexpr std::array<Chord, 8> kChords = {kDm9, kDm9, kBbmaj7, kBbmaj7,
                                                     kGm7, kGm7, kA7sus4, kA7};
    const int bars = sec.Bars();
    c.Hit(Instrument::kImpact, 0, 0.7f);
    c.Hit(Instrument::kCrash, 0, 0.3f, 0.2f, 0.5f, 0.6f);
    c.Hit(Instrument::kKick, 0, 0.9f);
    for (int bar = 0; bar < bars; ++bar) {
        const int s = bar * 16;
        const int n = sec.BarSteps(bar);
        const bool last = bar == bars - 1 && bar >= 5;
        const bool groove = bar >= 4;
        const Chord& chord = groove ? kChords[static_cast<size_t>((bar - 4) % 8)]
                                    : kChords[static_cast<size_t>(bar)];
        Pads(c, s, n, chord, 0.62f, groove ? 0.35f : 0.22f, 0.6f);
        // Low bells, one per beat, ringing into the echo.
        const std::vector<int> tones = ArpTones(chord, 62, 19);
        for (int i = 0; i < n; i += 4) {
            c.Play(
                Instrument::kBell, s + i + 2, 2,
                static_cast<float>(
                    tones[static_cast<size_t>((i / 4 * 2 + bar) % static_cast<int>(tones.size()))]),
                0.16f, (i % 8 == 0) ? 0.5f : -0.5f, 0.2f, 0.5f, 0.55f);
        }
        if (!groove) {
            c.Play(Instrument::kBass, s, n - 0.5, static_cast<float>(chord.root), 0.4f, 0.0f,
                   0.05f);
            continue;
        }
        // Half-time groove.
        c.Hit(Instrument::kKick, s, 0.9f);
        if (n > 10) c.Hit(Instrument::kKick, s + 10, 0.7f);
        if (n > 8) c.Hit(Instrument::kSnare, s + 8, 0.45f, 0.0f, 0.4f, 0.5f);
        if (n > 8) c.Hit(Instrument::kClap, s + 8, 0.25f, 0.0f, 0.5f, 0.5f);
        for (int i = 0; i < n; ++i) {
            c.Hit(Instrument::kHat, s + i, (i % 4 == 2) ? 0.1f : 0.045f, (i % 2) ? 0.35f : -0.2f,
                  0.2f);
        }
        c.Play(Instrument::kBass, s, 5.5, static_cast<float>(chord.root), 0.55f, 0.0f, 0.2f);
        if (n > 6)
            c.Play(Instrument::kBass, s + 6, 1.5, static_cast<float>(chord.root + 12), 0.4f, 0.0f,
                   0.25f);
        if (n > 10)
            c.Play(Instrument::kBass, s + 10, 5.5, static_cast<float>(chord.root), 0.5f, 0.0f,
                   0.2f);
        if (!last) {
            PlayTune(c, kDuskTune, (bar - 4) % 8, s, 0, Instrument::kLead, 0.3f, 0.25f, 0.45f,
                     0.45f);
            Arpeggio(c, s, n, chord, 62, 0.08f, 0.3f, bar);
        } else {
            Fill(c, s, n, n, 0.5f);
        }
    }
    const int riser_steps = std::min(sec.Steps(), 24);
    c.Play(Instrument::kRiser, sec.Steps() - riser_steps, riser_steps, 60.0f, 0.22f, 0.0f, 0.5f,
           0.4f);
    // Quieter while the introduction lines slide in, a little up with the groove.
    const double groove = std::min(64, sec.Steps());
    c.Level(sec.start, 0.0f);
    c.Level(sec.At(8), -3.5f);
    c.Level(sec.At(groove), -3.5f);
    c.Level(sec.At(groove + 4), -1.5f);
    c.Level(sec.end, -1.0f);
}

// The scroller's entrance: theme B with everything going.
void Scroller(Composer& c) {
    const Section& sec = c.section();
    static constexpr std::array<Chord, 10> kChords = {kF, kG, kEm, kAm, kF, kG, kC, kE, kAm, kAm};
    const int bars = sec.Bars();
    c.Hit(Instrument::kCrash, 0, 0.32f, -0.2f, 0.5f, 0.4f);
    c.Hit(Instrument::kImpact, 0, 0.4f);
    for (int bar = 0; bar < bars; ++bar) {
        const int s = bar * 16;
        const int n = sec.BarSteps(bar);
        const bool last = bar == bars - 1;
        const Chord& chord = kChords[static_cast<size_t>(bar % 10)];
        Pads(c, s, n, chord, 0.58f, 0.55f);
        OctaveBass(c, s, n, chord, 0.55f, 0.6f);
        FourOnTheFloor(c, s, n, 0.95f);
        Backbeat(c, s, n, 0.55f);
        Hats(c, s, n, 0.15f, true, true);
        Arpeggio(c, s, n, chord, 67, 0.12f, 0.6f, bar);
        if (bar % 4 == 0 && bar > 0) c.Hit(Instrument::kCrash, s, 0.2f, 0.3f, 0.5f, 0.3f);
        if (bar % 10 <= 8) {
            PlayTune(c, kThemeB, bar % 10, s, 0, Instrument::kLead, 0.34f, 0.7f, 0.3f, 0.32f);
            PlayTune(c, kThemeB, bar % 10, s, -12, Instrument::kPluck, 0.14f, 0.5f, 0.2f, 0.0f,
                     -0.3f);
        }
        if (last) Fill(c, s, n, std::min(n, 8), 0.55f);
    }
    c.Level(sec.start, 0.0f);
    c.Level(sec.end, 0.0f);
}

// Corner points: the drums stop; bells and echoes, then a build-up.
void Break(Composer& c) {
    const Section& sec = c.section();
    static constexpr std::array<Chord, 9> kChords = {kFmaj7, kEm7, kDm7,    kCmaj7, kFmaj7,
                                                     kEm7,   kDm7, kE7sus4, kE};
    const int bars = sec.Bars();
    c.Hit(Instrument::kImpact, 0, 0.55f);
    c.Hit(Instrument::kCrash, 0, 0.28f, 0.0f, 0.5f, 0.7f);
    for (int bar = 0; bar < bars; ++bar) {
        const int s = bar * 16;
        const int n = sec.BarSteps(bar);
        const double x = static_cast<double>(bar) / bars;
        const Chord& chord = kChords[static_cast<size_t>(std::min(bar, 8))];
        Pads(c, s, n, chord, 0.62f, Ramp(x, 0.18f, 0.5f), 0.7f);
        const std::vector<int> tones = ArpTones(chord, 69, 19);
        for (int i = 0; i < n; i += 2) {
            const int k = (i / 2 * 3 + bar) % static_cast<int>(tones.size());
            c.Play(Instrument::kBell, s + i, 2, static_cast<float>(tones[static_cast<size_t>(k)]),
                   (i % 4 == 0) ? 0.2f : 0.12f, (i % 4 == 0) ? -0.55f : 0.55f, 0.5f, 0.5f, 0.5f);
        }
        if (bar >= 2)
            Arpeggio(c, s, n, chord, 57, Ramp(x, 0.05f, 0.16f), Ramp(x, 0.05f, 0.5f), bar);
        if (bar >= 4)
            c.Play(Instrument::kBass, s, n - 0.5, static_cast<float>(chord.root), 0.38f, 0.0f,
                   0.08f);
        if (bar >= bars - 2) {
            const int step = bar == bars - 1 ? 1 : 2;
            for (int i = 0; i < n; i += step) {
                const float y = static_cast<float>(i) / static_cast<float>(n);
                c.Hit(Instrument::kSnare, s + i, (bar == bars - 1 ? 0.3f : 0.18f) + 0.25f * y, 0.0f,
                      0.3f + 0.6f * y, 0.35f);
            }
        }
        if (bar >= bars - 1) Hats(c, s, n, 0.08f, true);
    }
    const int riser_steps = std::min(sec.Steps(), 48);
    c.Play(Instrument::kRiser, sec.Steps() - riser_steps, riser_steps, 60.0f, 0.25f, 0.0f, 0.5f,
           0.45f);
    c.Level(sec.start, -3.0f);
    c.Level(sec.At(sec.Steps() * 0.15), -4.0f);
    c.Level(sec.At(sec.Steps() * 0.7), -4.0f);
    c.Level(sec.end, -1.0f);
}

// Theme A a whole tone up, doubled an octave higher.
void Finale(Composer& c) {
    const Section& sec = c.section();
    static constexpr std::array<Chord, 4> kChords = {kBm, kG, kD, kA};
    const int bars = sec.Bars();
    c.Hit(Instrument::kCrash, 0, 0.34f, 0.2f, 0.5f, 0.4f);
    c.Hit(Instrument::kImpact, 0, 0.5f);
    for (int bar = 0; bar < bars; ++bar) {
        const int s = bar * 16;
        const int n = sec.BarSteps(bar);
        const bool tail = bar >= 8;
        const Chord& chord = tail ? kBm : kChords[static_cast<size_t>(bar % 4)];
        Pads(c, s, n, chord, 0.6f, 0.6f);
        OctaveBass(c, s, n, chord, 0.56f, 0.65f);
        FourOnTheFloor(c, s, n, 0.95f);
        Backbeat(c, s, n, 0.56f);
        Hats(c, s, n, 0.15f, true, true);
        Arpeggio(c, s, n, chord, 66, 0.12f, 0.65f, bar);
        if (bar % 4 == 0 && bar > 0) c.Hit(Instrument::kCrash, s, 0.22f, -0.3f, 0.5f, 0.3f);
        if (!tail) {
            PlayTune(c, kThemeA, bar % 8, s, 2, Instrument::kLead, 0.33f, 0.75f, 0.3f, 0.3f);
            PlayTune(c, kThemeA, bar % 8, s, 14, Instrument::kLead, 0.13f, 0.6f, 0.35f, 0.3f,
                     0.25f);
            PlayThirds(c, kThemeA, bar % 8, s, 2, 11, 0.15f, -0.45f);
            PlayTune(c, kThemeA, bar % 8, s, 14, Instrument::kBell, 0.09f, 0.4f, 0.3f, 0.2f, -0.3f);
        } else {
            c.Play(Instrument::kLead, s, n - 1, 83.0f, 0.3f, 0.0f, 0.6f, 0.4f, 0.4f);
            if (bar == bars - 1) Fill(c, s, n, std::min(n, 6), 0.45f);
        }
    }
    c.Level(sec.start, 0.5f);
    c.Level(sec.end, 0.5f);
}

// The last page: the parts drop out, then the cadence on the dominant.
void Ending(Composer& c) {
    const Section& sec = c.section();
    static constexpr std::array<Chord, 4> kChords = {kBm, kG, kD, kA};
    const int bars = sec.Bars();
    c.Hit(Instrument::kCrash, 0, 0.28f, 0.0f, 0.5f, 0.6f);
    for (int bar = 0; bar < bars; ++bar) {
        const int s = bar * 16;
        const int n = sec.BarSteps(bar);
        const double x = static_cast<double>(bar) / bars;
        const bool last = bar == bars - 1;
        const Chord& chord = last ? kFsharp : kChords[static_cast<size_t>(bar % 4)];
        Pads(c, s, n, chord, 0.6f, Ramp(x, 0.55f, 0.2f), 0.7f);
        if (bar < 2) {
            FourOnTheFloor(c, s, n, 0.85f);
            Backbeat(c, s, n, 0.4f);
            Hats(c, s, n, 0.12f, bar == 0);
        } else if (bar < 4) {
            c.Hit(Instrument::kKick, s, 0.7f);
            if (n > 8) c.Hit(Instrument::kKick, s + 8, 0.55f);
        }
        if (bar < 4) {
            OctaveBass(c, s, n, chord, 0.5f, Ramp(x, 0.5f, 0.2f));
            PlayTune(c, kThemeA, 4 + bar, s, 2, Instrument::kLead, 0.3f, Ramp(x, 0.6f, 0.3f), 0.4f,
                     0.4f);
        } else {
            c.Play(Instrument::kBass, s, n - 0.5, static_cast<float>(chord.root), 0.4f, 0.0f,
                   0.05f);
            if (!last) {
                PlayTune(c, kThemeA, (bar - 4) % 8, s, 14, Instrument::kBell, 0.2f, 0.4f, 0.5f,
                         0.5f);
            } else {
                // The dominant's tones climb towards the tonic.
                static constexpr std::array<int, 3> kLastBells = {70, 73, 78};
                for (size_t i = 0; i < kLastBells.size(); ++i) {
                    const double at = static_cast<double>(n) * static_cast<double>(i) / 3.0;
                    c.Play(Instrument::kBell, s + at, 4, static_cast<float>(kLastBells[i]), 0.18f,
                           -0.4f + 0.4f * static_cast<float>(i), 0.4f, 0.5f, 0.5f);
                }
            }
        }
        Arpeggio(c, s, n, chord, 62, Ramp(x, 0.12f, 0.04f), Ramp(x, 0.5f, 0.1f), bar);
    }
    c.Level(sec.start, 0.0f);
    c.Level(sec.At(sec.Steps() * 0.45), -2.5f);
    c.Level(sec.end, -6.0f);
}

// The last chord on the tonic: it rings while the last page slides away and
// fades to silence before the picture ends; the file's tail is silent.
void Coda(Composer& c, int64_t silence, int64_t track_end) {
    const Section& sec = c.section();
    const double steps = static_cast<double>(sec.Steps());
    Pads(c, 0, steps, kBmAdd9, 0.6f, 0.25f, 0.8f);
    c.Play(Instrument::kBass, 0, steps * 0.6, static_cast<float>(kBmAdd9.root), 0.4f, 0.0f, 0.05f);
    c.Hit(Instrument::kImpact, 0, 0.3f);
    c.Hit(Instrument::kCrash, 0, 0.16f, 0.0f, 0.5f, 0.7f);
    c.Play(Instrument::kBell, 0, 8, 83.0f, 0.22f, -0.3f, 0.6f, 0.6f, 0.5f);
    c.Play(Instrument::kBell, 2, 8, 78.0f, 0.16f, 0.3f, 0.6f, 0.6f, 0.5f);
    c.Play(Instrument::kBell, 4, 8, 73.0f, 0.14f, 0.0f, 0.6f, 0.6f, 0.5f);
    // Slow at first, then ever faster down to silence.
    c.Level(sec.start, -6.0f);
    c.Level(sec.At(steps * 0.4), -8.0f);
    c.Level(sec.At(steps * 0.7), -15.0f);
    c.Level(sec.At(steps * 0.88), -30.0f);
    c.Level(silence, -80.0f);
    c.Level(track_end, -120.0f);
}

}  // namespace

Score ComposeSoundtrack() {
    const Moments& m = kMoments;
    Score score;
    const int end_frame = m.demo_end + kTailFrames;
    score.length = FrameToSample(end_frame);
    score.plan.echo_delay = FrameToSample(3 * kFramesPerBeat / 4);  // a dotted eighth
    Composer c(score);
    c.Begin("intro", MakeSection(0, m.fade_in_end));
    Intro(c);
    c.Begin("flight", MakeSection(m.fade_in_end, m.scene_b));
    Flight(c);
    c.Begin("dusk", MakeSection(m.scene_b, m.scroller));
    Dusk(c);
    c.Begin("scroller", MakeSection(m.scroller, m.corner_points));
    Scroller(c);
    c.Begin("break", MakeSection(m.corner_points, m.finale));
    Break(c);
    c.Begin("finale", MakeSection(m.finale, m.last_page));
    Finale(c);
    c.Begin("ending", MakeSection(m.last_page, m.last_chord));
    Ending(c);
    c.Begin("coda", MakeSection(m.last_chord, m.demo_end));
    Coda(c, FrameToSample(m.silence), score.length);
    std::stable_sort(score.plan.kicks.begin(), score.plan.kicks.end());
    std::stable_sort(score.plan.level.begin(), score.plan.level.end(),
                     [](const LevelPoint& a, const LevelPoint& b) { return a.sample < b.sample; });
    return score;
}

}  // namespace music
