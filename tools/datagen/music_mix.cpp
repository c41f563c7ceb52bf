/*
 * Turns the rendered buses into a finished stereo master. MixDown runs the echo first, because it
 * adds to the reverb bus, then the room, and last a pass that sums the dry and ducked buses,
 * applies the level plan and filters out the lowest bass. MasterToLoudness then measures the
 * result with K-weighting and gating, scales it towards the target and limits its peaks. The
 * filters, delay lines and cursors carry state from sample to sample, so each serves one channel
 * and has to see the samples in order.
 */
#include "music_mix.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <thread>

#include "music_math.h"
#include "music_timeline.h"

namespace music {
namespace {

// Comb and all-pass lengths of a classic parallel-comb room at 44.1 kHz;
// the right channel's are longer by kStereoSpread.
constexpr std::array<int, 8> kCombLengths = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> kAllpassLengths = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;

// A delay line with a low-pass in its feedback: store smooths what goes round, so high frequencies
// die away sooner as damp rises. The smoothing has a gain of 1 at DC, so feedback must stay below
// 1 for the tail to decay.
struct Comb {
    std::vector<float> line;
    size_t at = 0;
    float store = 0.0f;
    float Process(float in, float feedback, float damp) {
        const float out = line[at];
        store = out * (1.0f - damp) + store * damp;
        line[at] = in + store * feedback;
        if (++at == line.size()) at = 0;
        return out;
    }
};

// Half of the delayed sample goes round again. A single 1 comes out as -1 at once, then as 1, 0.5,
// 0.25 and so on, one line length apart.
struct Allpass {
    std::vector<float> line;
    size_t at = 0;
    float Process(float in) {
        const float delayed = line[at];
        const float out = delayed - in;
        line[at] = in + delayed * 0.5f;
        if (++at == line.size()) at = 0;
        return out;
    }
};

// The combs run side by side on the same input and are summed to make the tail; the all-passes
// follow one another and thicken its echoes.
struct Room {
    std::array<Comb, 8> combs;
    std::array<Allpass, 4> allpasses;
    explicit Room(int spread) {
        for (size_t i = 0; i < combs.size(); ++i)
            combs[i].line.assign(static_cast<size_t>(kCombLengths[i] + spread), 0.0f);
        for (size_t i = 0; i < allpasses.size(); ++i) {
            allpasses[i].line.assign(static_cast<size_t>(kAllpassLengths[i] + spread), 0.0f);
        }
    }
    float Process(float in) {
        float out = 0.0f;
        for (Comb& c : combs) out += c.Process(in, 0.86f, 0.3f);
        for (Allpass& a : allpasses) out = a.Process(out);
        return out;
    }
};

// Gain of the pumping under the kick, by samples after it.
std::vector<float> DuckCurve() {
    constexpr float kDepth = 0.42f;
    std::vector<float> curve(kSampleRate);
    for (size_t d = 0; d < curve.size(); ++d) {
        const float t = static_cast<float>(d) / static_cast<float>(kSampleRate);
        // The gain drops from 1 to 0.58 in 4 ms, then climbs back with a time constant of 110 ms.
        // By the end of the one-second table it is within 0.0001 of 1, so leaving the table makes
        // no audible step.
        curve[d] =
            t < 0.004f ? 1.0f - kDepth * (t / 0.004f) : 1.0f - kDepth * Exp(-(t - 0.004f) / 0.11f);
    }
    return curve;
}

// The cursor only moves forward, so points must be sorted and calls must come with rising samples.
// Levels are interpolated in dB: halfway from 0 dB to -6 dB gives -3 dB, a gain of about 0.71.
// Before the first point and after the last the nearest level holds, and an empty plan means gain
// 1.
float LevelAt(const std::vector<LevelPoint>& level, int64_t sample, size_t& cursor) {
    if (level.empty()) return 1.0f;
    while (cursor + 1 < level.size() && level[cursor + 1].sample <= sample) ++cursor;
    const LevelPoint& a = level[cursor];
    float db = a.db;
    if (sample < a.sample) {
        db = a.db;
    } else if (cursor + 1 < level.size()) {
        const LevelPoint& b = level[cursor + 1];
        // The divisor is positive: the cursor has already passed every next point at or before
        // sample, so b lies after sample and a does not.
        const float x =
            static_cast<float>(sample - a.sample) / static_cast<float>(b.sample - a.sample);
        db = a.db + (b.db - a.db) * x;
    }
    return DbToGain(db);
}

// Direct-form biquad in double precision.
struct Biquad {
    // Coefficients are expected already divided by a0. z1 and z2 are the filter's memory, so a
    // copy made before any processing starts from silence.
    double b0, b1, b2, a1, a2;
    double z1 = 0.0, z2 = 0.0;
    double Process(double x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two K-weighting stages (a high shelf for the head, a high-pass)
// designed for the sample rate by the bilinear transform.
std::array<Biquad, 2> KWeighting() {
    const double rate = kSampleRate;
    // k is the tangent-warped corner frequency, which puts the corner in the right place after the
    // bilinear transform.
    double k = TanPiD(1681.974450955533 / rate);
    const double q = 0.7071752369554196;
    const double vh = Exp2D(3.999843853973347 / 20.0 * 3.321928094887362);
    const double vb = Exp2D(Log2D(vh) * 0.4996667741545416);
    double a0 = 1.0 + k / q + k * k;
    // The shelf has a gain of 1 at DC and rises to vh, about 1.58 or 4 dB, at the top of the band.
    Biquad shelf{(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0,
                 (vh - vb * k / q + k * k) / a0, 2.0 * (k * k - 1.0) / a0,
                 (1.0 - k / q + k * k) / a0};
    k = TanPiD(38.13547087602444 / rate);
    const double q2 = 0.5003270373238773;
    a0 = 1.0 + k / q2 + k * k;
    Biquad high{1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q2 + k * k) / a0};
    return {shelf, high};
}

// Limits sample peaks to the ceiling with a gain curve that falls before a
// peak (look-ahead) and recovers slowly after it.
void Limit(Stereo& audio, float ceiling) {
    const size_t n = audio.left.size();
    constexpr size_t kWindow = 96;  // about 2 ms
    std::vector<float> need(n);
    for (size_t i = 0; i < n; ++i) {
        const float peak = std::max(std::fabs(audio.left[i]), std::fabs(audio.right[i]));
        need[i] = peak > ceiling ? ceiling / peak : 1.0f;
    }
    // Smallest need within kWindow on either side (a monotonic queue).
    std::vector<float> low(n);
    // Holds indices with their needs rising from front to back, so the front is the smallest need
    // in the window. An entry that is no smaller than a newcomer can never be the minimum again
    // and is dropped, which keeps the whole search linear in n.
    std::deque<size_t> queue;
    size_t next = 0;
    for (size_t i = 0; i < n; ++i) {
        const size_t hi = std::min(n - 1, i + kWindow);
        while (next <= hi) {
            while (!queue.empty() && need[queue.back()] >= need[next]) queue.pop_back();
            queue.push_back(next++);
        }
        while (queue.front() + kWindow < i) queue.pop_front();
        low[i] = need[queue.front()];
    }
    // The mean of low over [i, i + kWindow] never exceeds need[i]; the
    // release then caps how fast the gain may rise again.
    double sum = 0.0;
    for (size_t i = 0; i <= std::min(n - 1, kWindow); ++i) sum += low[i];
    // The gain may climb by 1 in 0.15 s, so recovering from 0.5 to 1 takes at least 75 ms. Falls
    // are not slowed, since the look-ahead has already smoothed them.
    const float release = 1.0f / (0.15f * static_cast<float>(kSampleRate));
    float gain = 1.0f;
    for (size_t i = 0; i < n; ++i) {
        // The window shrinks at the end of the piece, so the divisor has to shrink with it.
        const size_t count = std::min(n - 1, i + kWindow) - i + 1;
        const float smooth = static_cast<float>(sum / static_cast<double>(count));
        gain = std::min(smooth, gain + release);
        // The running sum gathers rounding errors; this last minimum holds the sample to its own
        // need regardless.
        gain = std::min(gain, need[i]);
        audio.left[i] *= gain;
        audio.right[i] *= gain;
        sum -= low[i];
        if (i + kWindow + 1 < n) sum += low[i + kWindow + 1];
    }
}

}  // namespace

// Changes buses.reverb while mixing, so the same buses cannot be mixed twice with the same result.
Stereo MixDown(Buses& buses, const MixPlan& plan) {
    const size_t n = static_cast<size_t>(buses.length);
    Stereo out;
    out.left.assign(n, 0.0f);
    out.right.assign(n, 0.0f);

    // Ping-pong echo with a darkening feedback path.
    {
        const size_t d = static_cast<size_t>(std::max<int64_t>(1, plan.echo_delay));
        std::vector<float> line_l(d, 0.0f), line_r(d, 0.0f);
        size_t at = 0;
        float tone_l = 0.0f, tone_r = 0.0f;
        for (size_t i = 0; i < n; ++i) {
            const float l = line_l[at], r = line_r[at];
            tone_l += 0.35f * (l - tone_l);
            tone_r += 0.35f * (r - tone_r);
            // The input enters the left line only, and the right line is fed from the left. A note
            // is therefore heard on the left after d samples, on the right after 2d and on the
            // left again after 3d. One round trip keeps at most 0.9 * 0.42 = 0.378 of the level,
            // so the echo dies out.
            line_l[at] = buses.echo[i] + tone_r * 0.42f;
            line_r[at] = tone_l * 0.9f;
            if (++at == d) at = 0;
            out.left[i] += l * 0.55f;
            out.right[i] += r * 0.55f;
            buses.reverb[i] += (l + r) * 0.12f;
        }
    }
    // The room, fed in mono, returned in stereo; one side on a second thread.
    {
        auto room = [&](int spread, std::vector<float>& side) {
            // The denormal mode belongs to a thread, so the second thread has to set it for
            // itself.
            DenormalsOff denormals_off;
            Room r(spread);
            constexpr float kInput = 0.015f, kWet = 1.1f;
            for (size_t i = 0; i < n; ++i) side[i] += r.Process(buses.reverb[i] * kInput) * kWet;
        };
        // No lock is needed: both threads only read buses.reverb, and each writes its own side.
        // The join must come before the sides are used below.
        std::thread right([&] { room(kStereoSpread, out.right); });
        room(0, out.left);
        right.join();
    }
    // Nothing below 28 Hz: the subsonic part of the impacts only eats headroom.
    const double k = TanPiD(28.0 / kSampleRate);
    // A q of 1 / sqrt(2) gives a Butterworth response, with no bump above the corner.
    const double q = 0.7071067811865476;
    const double norm = 1.0 / (1.0 + k / q + k * k);
    const Biquad high_pass{norm, -2.0 * norm, norm, 2.0 * (k * k - 1.0) * norm,
                           (1.0 - k / q + k * k) * norm};
    Biquad high_pass_l = high_pass, high_pass_r = high_pass;
    const std::vector<float> duck_curve = DuckCurve();
    size_t kick = 0, level_cursor = 0;
    float level = 1.0f;
    for (size_t i = 0; i < n; ++i) {
        const int64_t t = static_cast<int64_t>(i);
        while (kick + 1 < plan.kicks.size() && plan.kicks[kick + 1] <= t) ++kick;
        float duck = 1.0f;
        // Only the latest kick counts, and its curve restarts at gain 1 even if the previous dip
        // has not recovered. The kicks must be sorted; before the first one nothing is ducked.
        if (!plan.kicks.empty() && plan.kicks[kick] <= t) {
            const int64_t d = t - plan.kicks[kick];
            if (d < static_cast<int64_t>(duck_curve.size()))
                duck = duck_curve[static_cast<size_t>(d)];
        }
        // Converting dB to gain is costly per sample, so the level is refreshed every 32 samples,
        // less than a millisecond.
        if (i % 32 == 0) level = LevelAt(plan.level, t, level_cursor);
        const float l = (out.left[i] + buses.dry_l[i] + buses.duck_l[i] * duck) * level;
        const float r = (out.right[i] + buses.dry_r[i] + buses.duck_r[i] * duck) * level;
        out.left[i] = static_cast<float>(high_pass_l.Process(l));
        out.right[i] = static_cast<float>(high_pass_r.Process(r));
    }
    return out;
}

double IntegratedLoudness(const Stereo& audio) {
    const size_t n = audio.left.size();
    const size_t hop = kSampleRate / 10;  // 100 ms
    std::array<Biquad, 2> kl = KWeighting(), kr = KWeighting();
    // The extra element takes the incomplete hop at the end, which the blocks below leave out.
    std::vector<double> hop_energy(n / hop + 1, 0.0);
    for (size_t i = 0; i < n; ++i) {
        const double l = kl[1].Process(kl[0].Process(audio.left[i]));
        const double r = kr[1].Process(kr[0].Process(audio.right[i]));
        hop_energy[i / hop] += l * l + r * r;
    }
    std::vector<double> blocks;  // mean square of each 400 ms block
    // Blocks start 100 ms apart and so overlap by three quarters: one second has 10 hops and gives
    // 7 blocks. Less than 400 ms gives none, and the result is -200.
    for (size_t b = 0; b + 4 <= n / hop; ++b) {
        blocks.push_back(
            (hop_energy[b] + hop_energy[b + 1] + hop_energy[b + 2] + hop_energy[b + 3]) /
            static_cast<double>(4 * hop));
    }
    auto loudness = [](double z) { return -0.691 + 10.0 * Log10D(z); };
    auto gated_mean = [&](double gate) {
        double sum = 0.0;
        size_t count = 0;
        for (double z : blocks) {
            if (z > 0.0 && loudness(z) > gate) {
                sum += z;
                ++count;
            }
        }
        return count > 0 ? sum / static_cast<double>(count) : 0.0;
    };
    // The first gate drops near-silence; the second lies 10 below the loudness of what remains, so
    // at -14 it drops blocks at or below -24. Quiet passages thus do not pull the figure down.
    const double ungated = gated_mean(-70.0);
    if (ungated <= 0.0) return -200.0;
    const double gated = gated_mean(loudness(ungated) - 10.0);
    return gated > 0.0 ? loudness(gated) : -200.0;
}

// Returns the loudness measured after the last limiting, which can differ from the target. From
// -20 to a target of -14.5 the first round adds 5.5 dB; if limiting leaves -15, the second adds
// 0.5 dB and limits again.
double MasterToLoudness(Stereo& audio, double target_lufs, float ceiling_db) {
    const float ceiling = DbToGain(ceiling_db);
    // Limiting takes some loudness away; a second round makes up for it.
    double loudness = IntegratedLoudness(audio);
    for (int round = 0; round < 2; ++round) {
        const float gain = DbToGain(static_cast<float>(target_lufs - loudness));
        for (size_t i = 0; i < audio.left.size(); ++i) {
            audio.left[i] *= gain;
            audio.right[i] *= gain;
        }
        Limit(audio, ceiling);
        loudness = IntegratedLoudness(audio);
    }
    return loudness;
}

}  // namespace music
