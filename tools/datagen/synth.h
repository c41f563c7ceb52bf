// A small synthesizer: the instruments of the soundtrack, each rendering one
// note straight into full-length mix buses. All arithmetic is plain float
// and double in a fixed order with seeded noise, so a run is repeatable.
#pragma once

#include <cstdint>
#include <vector>

namespace music {

enum class Instrument : uint8_t {
    kKick,
    kSnare,
    kClap,
    kHat,  // closed hi-hat
    kOpenHat,
    kCrash,
    kBass,
    kPad,
    kPluck,  // short arpeggio notes
    kLead,
    kBell,    // two-operator FM bell
    kRiser,   // noise sweep into a section change
    kImpact,  // low boom on a section change
};

// One note. Times in samples; pitch in MIDI note numbers (69 = 440 Hz).
struct Note {
    Instrument instrument;
    int64_t start;
    int64_t length;  // key-down time; the release rings on after it
    float pitch;
    float velocity;  // 0 to 1
    float pan;       // -1 left to +1 right
    float bright;    // 0 to 1, the filter opening
    float reverb;    // send levels, 0 to 1
    float echo;
};

// Stereo mix buses over samples [offset, offset + length), filled note by
// note.
struct Buses {
    explicit Buses(int64_t samples, int64_t first_sample = 0);
    int64_t offset;
    int64_t length;
    std::vector<float> dry_l, dry_r;    // straight to the master
    std::vector<float> duck_l, duck_r;  // pumped under the kick
    std::vector<float> reverb;          // mono sends
    std::vector<float> echo;
};

// Renders one note into the buses; seed makes the note's noise its own.
// Nothing is written outside the buses' span.
void RenderNote(const Note& note, uint32_t seed, Buses& buses);

// One past the last sample a note can sound on.
int64_t NoteEnd(const Note& note);

}  // namespace music
