// The soundtrack's composition: every note of the piece, placed on the
// picture's moments, and the plan for mixing them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "music_mix.h"
#include "synth.h"

namespace music {

struct SectionMark {
    std::string name;
    int64_t start;  // samples
    int beats;
};

struct Score {
    int64_t length = 0;  // samples
    std::vector<Note> notes;
    MixPlan plan;
    std::vector<SectionMark> sections;
};

Score ComposeSoundtrack();

}  // namespace music
