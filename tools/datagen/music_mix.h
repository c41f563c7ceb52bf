// From the synthesizer's buses to the finished stereo master: reverb, echo,
// the kick's pumping, the level automation, loudness and a peak limiter.
#pragma once

#include <cstdint>
#include <vector>

#include "synth.h"

namespace music {

// A point of the master level curve; the level is linear in dB between
// points and holds before the first and after the last.
struct LevelPoint {
    int64_t sample;
    float db;
};

struct MixPlan {
    std::vector<int64_t> kicks;  // start samples of the kicks, ascending
    std::vector<LevelPoint> level;
    int64_t echo_delay = 0;  // samples
};

struct Stereo {
    std::vector<float> left, right;
};

// Sums the buses into a stereo master (the buses are used up).
Stereo MixDown(Buses& buses, const MixPlan& plan);

// Integrated loudness in LUFS (K-weighted, gated at -70 LUFS absolute and
// 10 LU below the ungated mean, over 400 ms blocks with 75 % overlap).
double IntegratedLoudness(const Stereo& audio);

// Scales the master to the loudness target and limits its sample peaks to
// the ceiling; returns the loudness after limiting.
double MasterToLoudness(Stereo& audio, double target_lufs, float ceiling_db);

}  // namespace music
