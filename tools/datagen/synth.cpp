/*
 * Turns single notes into sound and adds them to six shared sample buses. RenderNote picks a
 * renderer by instrument to fill a mono voice, then fades, trims and pans that voice into the dry
 * or ducked pair and sends it to reverb and echo. The pad is stereo and mixes itself straight into
 * the ducked pair and the reverb. The buses cover a window of the song that starts at their
 * offset, and samples outside it are dropped. A note's sound depends on the note and its seed
 * alone, so rendering it into adjoining windows gives pieces that fit together.
 */
#include "synth.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "music_math.h"
#include "music_timeline.h"

namespace music {

// The vectors start out as zeros, which the renderers rely on because they add to the buses and do
// not overwrite them.
Buses::Buses(int64_t samples, int64_t first_sample)
    : offset(first_sample),
      length(samples),
      dry_l(static_cast<size_t>(samples)),
      dry_r(static_cast<size_t>(samples)),
      duck_l(static_cast<size_t>(samples)),
      duck_r(static_cast<size_t>(samples)),
      reverb(static_cast<size_t>(samples)),
      echo(static_cast<size_t>(samples)) {}

namespace {

constexpr float kRate = static_cast<float>(kSampleRate);
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;

// Fractional pitches work too; 69 gives 440 Hz and 81, an octave higher, gives 880 Hz.
float MidiToHz(float pitch) { return static_cast<float>(440.0 * Exp2D((pitch - 69.0) / 12.0)); }

// Per-sample factor of an exponential decay with the time constant in seconds.
float DecayFactor(float seconds) { return Exp(-1.0f / (seconds * kRate)); }

// xorshift32 noise, -1 to 1.
struct Noise {
    // Must not be zero: shifts and xors of zero give zero, and the noise would stay silent.
    // RenderNote guards against this.
    uint32_t state;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(static_cast<int32_t>(state)) * (1.0f / 2147483648.0f);
    }
};

// Band-limited step correction for the saw and pulse waves.
float PolyBlep(float t, float dt) {
    // t is the phase in cycles and dt its advance per sample. Within one sample after the wrap the
    // correction rises from -1 to 0; within one sample before it, from 0 to 1. Elsewhere it is
    // zero and the wave is left alone.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

struct Saw {
    float phase = 0.0f;
    float Next(float dt) {
        // The ramp falls by 2 at the wrap, so the correction is subtracted: at phase 0 the output
        // is -1 + 1 = 0, the middle of the jump.
        const float out = 2.0f * phase - 1.0f - PolyBlep(phase, dt);
        phase += dt;
        // One subtraction is enough as long as dt stays below 1.
        if (phase >= 1.0f) phase -= 1.0f;
        return out;
    }
};

struct Pulse {
    float phase = 0.0f;
    float Next(float dt, float width) {
        float out = phase < width ? 1.0f : -1.0f;
        out += PolyBlep(phase, dt);
        // Shifts the phase so that the falling edge at width lands on zero, where PolyBlep expects
        // a step. With width 0.32, phase 0.32 becomes 1 and wraps to 0. The rising edge was added
        // above; this one goes down and is subtracted.
        float shifted = phase + (1.0f - width);
        if (shifted >= 1.0f) shifted -= 1.0f;
        out -= PolyBlep(shifted, dt);
        phase += dt;
        if (phase >= 1.0f) phase -= 1.0f;
        return out;
    }
};

struct Sine {
    float phase = 0.0f;  // in cycles
    float Next(float dt) {
        const float out = SinCycles(phase);
        phase += dt;
        if (phase >= 1.0f) phase -= 1.0f;
        return out;
    }
};

// Trapezoidal state-variable filter; coefficients are refreshed by Set.
struct Svf {
    // The filter's memory between samples. Set leaves it alone, so the cutoff can move in mid-note
    // without restarting the filter.
    float ic1 = 0.0f, ic2 = 0.0f;
    float a1 = 0.0f, a2 = 0.0f, a3 = 0.0f, k = 1.0f;
    float low = 0.0f, band = 0.0f, high = 0.0f;
    void Set(float hz, float q) {
        // The tangent below grows without bound towards half the sample rate, so the cutoff stops
        // at 0.45 of the rate.
        hz = std::clamp(hz, 20.0f, 0.45f * kRate);
        const float g = static_cast<float>(TanPiD(static_cast<double>(hz) / kRate));
        // Damping: a larger q means less of it and a sharper resonance. q must not be zero.
        k = 1.0f / q;
        a1 = 1.0f / (1.0f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    // Needs a Set beforehand, since the coefficients start at zero. Renderers that sweep the
    // cutoff get theirs at n = 0, the first control step. One call yields the low, band and high
    // outputs together, and low + k * band + high equals the input.
    void Process(float v0) {
        const float v3 = v0 - ic2;
        const float v1 = a1 * ic1 + a2 * v3;
        const float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0f * v1 - ic1;
        ic2 = 2.0f * v2 - ic2;
        low = v2;
        band = v1;
        high = v0 - k * v1 - v2;
    }
};

// Filter coefficients change every this many samples.
constexpr int kControlStep = 16;

// Attack, then hold at 1 until key-up, then an exponential release.
struct KeyEnvelope {
    // Both are sample counts from the note's start. Next must be called once per sample in rising
    // order, because the release multiplies the previous level.
    int64_t attack, key_down;
    float release_factor;
    float level = 0.0f;
    float Next(int64_t n) {
        if (n < attack) {
            // Counting from n + 1 makes the last attack sample exactly 1: an attack of 4 gives
            // 0.25, 0.5, 0.75, 1. A key-up during the attack does not cut it short; the release
            // starts once the rise is complete.
            level = static_cast<float>(n + 1) / static_cast<float>(attack);
        } else if (n < key_down) {
            level = 1.0f;
        } else {
            level *= release_factor;
        }
        return level;
    }
};

int64_t Seconds(float s) { return static_cast<int64_t>(s * kRate); }

// A mono voice's output, to be spread over the buses.
struct Voice {
    std::vector<float> samples;
    // Holds at least one sample, even for an empty note, and starts out silent.
    explicit Voice(int64_t n) : samples(static_cast<size_t>(std::max<int64_t>(n, 1))) {}
    float& operator[](int64_t i) { return samples[static_cast<size_t>(i)]; }
    int64_t size() const { return static_cast<int64_t>(samples.size()); }
};

void RenderKick(const Note& note, Noise& noise, Voice& v) {
    Sine body;
    float pitch_env = 1.0f, amp = 1.0f, click = 1.0f;
    const float pitch_decay = DecayFactor(0.032f), amp_decay = DecayFactor(0.19f),
                click_decay = DecayFactor(0.004f);
    Svf click_filter;
    click_filter.Set(3500.0f, 0.7f);
    for (int64_t n = 0; n < v.size(); ++n) {
        // The pitch drops from 164 Hz towards 44 Hz with a time constant of 32 ms, which makes the
        // thump.
        const float hz = 44.0f + 120.0f * pitch_env;
        const float ramp = std::min(1.0f, static_cast<float>(n) / 40.0f);
        click_filter.Process(noise.Next());
        // The 40-sample ramp softens the start of the body alone; the noise click keeps its sharp
        // attack.
        float s = body.Next(hz / kRate) * amp * ramp + click_filter.band * click * 0.35f;
        // Clipping comes before velocity, so a quiet kick has the same drive and tone as a loud
        // one.
        s = SoftClip(1.4f * s);
        v[n] = s * note.velocity;
        pitch_env *= pitch_decay;
        amp *= amp_decay;
        click *= click_decay;
    }
}

void RenderSnare(const Note& note, Noise& noise, Voice& v) {
    Sine tone;
    Svf band, top;
    band.Set(2200.0f + 1500.0f * note.bright, 0.8f);
    top.Set(6000.0f, 0.7f);
    float tone_amp = 1.0f, noise_amp = 1.0f, pitch_env = 1.0f;
    const float tone_decay = DecayFactor(0.055f), noise_decay = DecayFactor(0.13f),
                pitch_decay = DecayFactor(0.02f);
    for (int64_t n = 0; n < v.size(); ++n) {
        // One noise sample feeds both filters: the band-pass gives the snare its body and the
        // high-pass its fizz, and both fade with noise_amp.
        const float x = noise.Next();
        band.Process(x);
        top.Process(x);
        const float hz = 175.0f + 60.0f * pitch_env;
        const float s = tone.Next(hz / kRate) * tone_amp * 0.55f +
                        (band.band * 0.9f + top.high * 0.35f) * noise_amp;
        v[n] = s * note.velocity * 1.4f;
        tone_amp *= tone_decay;
        noise_amp *= noise_decay;
        pitch_env *= pitch_decay;
    }
}

// Three quick noise bursts and a tail, like hands clapping together.
void RenderClap(const Note& note, Noise& noise, Voice& v) {
    Svf band;
    band.Set(1300.0f, 1.2f);
    const float tail_decay = DecayFactor(0.09f), burst_decay = DecayFactor(0.006f);
    const int64_t burst_gap = Seconds(0.011f);
    float tail = 1.0f, burst = 1.0f;
    for (int64_t n = 0; n < v.size(); ++n) {
        const float t = static_cast<float>(n) / kRate;
        // Restarts the burst at one and two gaps. With the one at n = 0 that makes three, about 11
        // ms apart.
        if (n > 0 && n <= 2 * burst_gap && n % burst_gap == 0) burst = 1.0f;
        float amp = std::max(tail * 0.8f, burst);
        burst *= burst_decay;
        band.Process(noise.Next());
        v[n] = band.band * amp * note.velocity * 2.1f;
        // The tail holds its level until 30 ms, past the last burst at about 22 ms, and decays
        // from there.
        if (t > 0.03f) tail *= tail_decay;
    }
}

// Noise and a cluster of detuned square waves, high-passed: a metallic hiss.
void RenderMetal(const Note& note, Noise& noise, Voice& v, float decay_seconds, float noise_mix,
                 float cutoff, float gain) {
    // The ratios are not whole numbers, so the squares do not blend into one harmonic tone. With
    // the 310 Hz base they run from 310 to about 826 Hz, and the high-pass leaves mainly their
    // overtones.
    static constexpr std::array<float, 6> kRatios = {1.0f,    1.4471f, 1.617f,
                                                     1.9265f, 2.5028f, 2.6637f};
    std::array<float, 6> phase{};
    Svf high, band;
    high.Set(cutoff, 0.7f);
    band.Set(cutoff * 1.4f, 0.9f);
    float amp = 1.0f;
    const float decay = DecayFactor(decay_seconds);
    const float base = 310.0f / kRate;
    const float level = note.velocity * gain;
    for (int64_t n = 0; n < v.size(); ++n) {
        float metal = 0.0f;
        for (size_t i = 0; i < kRatios.size(); ++i) {
            phase[i] += base * kRatios[i];
            if (phase[i] >= 1.0f) phase[i] -= 1.0f;
            metal += phase[i] < 0.5f ? 1.0f : -1.0f;
        }
        // Dividing by 6 keeps the sum of six squares within -1 to 1 before it is blended with the
        // noise.
        const float x = metal * (1.0f - noise_mix) / 6.0f + noise.Next() * noise_mix;
        high.Process(x);
        // Takes the high-passed signal and lifts a region at 1.4 times the cutoff, such as 9800 Hz
        // for a cutoff of 7000.
        band.Process(high.high);
        const float ramp = std::min(1.0f, static_cast<float>(n) / 30.0f);
        v[n] = (high.high * 2.0f + band.band * 1.6f) * amp * ramp * level;
        amp *= decay;
    }
}

void RenderBass(const Note& note, Voice& v) {
    const float hz = MidiToHz(note.pitch);
    Saw a, b;
    Sine sub;
    Svf filter;
    KeyEnvelope env{Seconds(0.004f), note.length, DecayFactor(0.03f)};
    float filter_env = 1.0f;
    const float filter_decay = DecayFactor(0.14f);
    for (int64_t n = 0; n < v.size(); ++n) {
        // The envelope decays on each sample but is read once per 16, which saves recomputing the
        // filter's tangent. The cutoff falls towards 1.5 times the note's frequency plus 300 times
        // bright.
        if (n % kControlStep == 0) {
            filter.Set(
                hz * 1.5f + (150.0f + 2200.0f * note.bright) * filter_env + 300.0f * note.bright,
                1.1f);
        }
        // The second saw is about 6 cents sharp, so the two drift slowly in and out of phase.
        const float osc = 0.5f * a.Next(hz / kRate) + 0.5f * b.Next(hz * 1.0035f / kRate);
        filter.Process(osc);
        // The sine joins after the filter, so the fundamental stays firm as the cutoff closes.
        v[n] = (filter.low * 1.1f + sub.Next(hz / kRate) * 0.85f) * env.Next(n) * note.velocity;
        filter_env *= filter_decay;
    }
}

void RenderPluck(const Note& note, Voice& v) {
    const float hz = MidiToHz(note.pitch);
    Pulse square;
    Saw saw;
    Svf filter;
    KeyEnvelope env{Seconds(0.002f), note.length, DecayFactor(0.06f)};
    float amp = 1.0f, filter_env = 1.0f;
    const float amp_decay = DecayFactor(0.22f), filter_decay = DecayFactor(0.07f);
    for (int64_t n = 0; n < v.size(); ++n) {
        // The cutoff falls quickly to 250 Hz; at bright 0.5 it starts from 250 + 600 + 2600 = 3450
        // Hz.
        if (n % kControlStep == 0)
            filter.Set(250.0f + (600.0f + 5200.0f * note.bright) * filter_env, 2.2f);
        const float osc =
            0.6f * square.Next(hz / kRate, 0.32f) + 0.4f * saw.Next(hz * 1.002f / kRate);
        filter.Process(osc);
        // amp decays from the first sample even while the key is held; env contributes the short
        // attack and the release.
        v[n] = filter.low * amp * env.Next(n) * note.velocity;
        amp *= amp_decay;
        filter_env *= filter_decay;
    }
}

void RenderLead(const Note& note, Voice& v) {
    const float hz = MidiToHz(note.pitch);
    Saw a, b;
    Pulse low;
    Sine vibrato;
    Svf filter;
    KeyEnvelope env{Seconds(0.008f), note.length, DecayFactor(0.09f)};
    float filter_env = 1.0f, body = 1.0f, f = hz;
    const float filter_decay = DecayFactor(0.25f), body_decay = DecayFactor(0.5f);
    for (int64_t n = 0; n < v.size(); ++n) {
        if (n % kControlStep == 0) {
            // Vibrato creeps in on held notes: up to a fifth of a semitone.
            const float t = static_cast<float>(n) / kRate;
            // Zero until 0.22 s, then rising to its full 0.2 semitones at about 0.89 s, so short
            // notes stay steady.
            const float depth = std::clamp((t - 0.22f) * 1.5f, 0.0f, 1.0f) * 0.2f;
            // The vibrato advances once per control step, so its 5.6 Hz increment is multiplied by
            // the step. f then holds until the next step.
            f = hz * Exp2(depth * vibrato.Next(5.6f * kControlStep / kRate) / 12.0f);
            filter.Set(900.0f + (1200.0f + 3600.0f * note.bright) * (0.45f + 0.55f * filter_env),
                       1.3f);
        }
        // Two saws, about 7 cents below and above the note, with a square wave an octave lower.
        const float osc = 0.42f * a.Next(f * 0.9961f / kRate) +
                          0.42f * b.Next(f * 1.0039f / kRate) +
                          0.25f * low.Next(f * 0.5f / kRate, 0.5f);
        filter.Process(osc);
        // Lets a held note settle from full level towards 0.8.
        const float level = 0.8f + 0.2f * body;
        v[n] = filter.low * env.Next(n) * level * note.velocity * 1.25f;
        filter_env *= filter_decay;
        body *= body_decay;
    }
}

void RenderBell(const Note& note, Voice& v) {
    const float hz = MidiToHz(note.pitch);
    Sine modulator, partial;
    float carrier = 0.0f;  // phase in cycles
    float index = 1.0f, amp = 1.0f, partial_amp = 1.0f;
    const float index_decay = DecayFactor(0.35f),
                amp_decay = DecayFactor(0.9f + 0.8f * note.bright);
    const float partial_decay = DecayFactor(0.4f);
    KeyEnvelope env{Seconds(0.0015f), note.length, DecayFactor(0.35f)};
    for (int64_t n = 0; n < v.size(); ++n) {
        // Swings the carrier's phase by up to 1.75 radians at first and towards 0.25 later, so the
        // tone starts bright and grows purer. The ratio 3.5 puts the overtones off the harmonic
        // series, as in a bell.
        const float m = modulator.Next(hz * 3.5f / kRate) * (0.25f + 1.5f * index);
        float u = carrier + m * (1.0f / kTwoPi);
        // The cast cuts towards zero, so a negative phase keeps its sign and needs the 1 added
        // below to land within one cycle.
        u -= static_cast<float>(static_cast<int>(u));
        if (u < 0.0f) u += 1.0f;
        const float c = SinCycles(u);
        carrier += hz / kRate;
        if (carrier >= 1.0f) carrier -= 1.0f;
        const float s = c * amp + 0.25f * partial.Next(hz * 2.0f / kRate) * partial_amp;
        const float e = env.Next(n);
        v[n] = s * e * note.velocity * 0.7f;
        // Waits for the key-up before stopping. The rest of the voice keeps its initial zeros,
        // which RenderNote trims off.
        if (n > note.length && e * amp < 1e-5f) break;  // silent from here on
        index *= index_decay;
        amp *= amp_decay;
        partial_amp *= partial_decay;
    }
}

void RenderRiser(const Note& note, Noise& noise, Voice& v) {
    Svf filter;
    const float len = static_cast<float>(note.length);
    for (int64_t n = 0; n < v.size(); ++n) {
        const float x = std::min(1.0f, static_cast<float>(n) / len);
        // Sweeps five octaves over the note, from 250 Hz to 250 * 32 = 8000 Hz.
        if (n % kControlStep == 0) filter.Set(250.0f * Exp2(x * 5.0f), 2.5f);
        filter.Process(noise.Next());
        // The 600 samples match the riser's entry in Tail, so the fade comes down to nothing just
        // as the voice ends. Change both together.
        const float fade_out =
            n < note.length ? 1.0f
                            : std::max(0.0f, 1.0f - static_cast<float>(n - note.length) / 600.0f);
        v[n] = filter.band * x * x * fade_out * note.velocity;
    }
}

void RenderImpact(const Note& note, Noise& noise, Voice& v) {
    Sine body;
    Svf rumble;
    rumble.Set(180.0f, 0.7f);
    float amp = 1.0f, pitch_env = 1.0f, noise_amp = 1.0f;
    const float amp_decay = DecayFactor(0.9f), pitch_decay = DecayFactor(0.3f),
                noise_decay = DecayFactor(0.25f);
    for (int64_t n = 0; n < v.size(); ++n) {
        rumble.Process(noise.Next());
        const float ramp = std::min(1.0f, static_cast<float>(n) / 60.0f);
        const float s =
            body.Next((34.0f + 30.0f * pitch_env) / kRate) * amp + rumble.low * noise_amp * 1.5f;
        // The ramp follows the clipping, so the first 60 samples rise smoothly however hard the
        // signal is driven.
        v[n] = SoftClip(1.2f * s) * ramp * note.velocity;
        amp *= amp_decay;
        pitch_env *= pitch_decay;
        noise_amp *= noise_decay;
    }
}

// Shared by RenderPad and Tail, so that NoteEnd agrees with the span the pad really covers.
constexpr int64_t kPadRelease = static_cast<int64_t>(1.3f * kRate);

// Six detuned saws, three per side, through a slow low-pass each.
void RenderPad(const Note& note, Noise& noise, Buses& buses) {
    // The right side mirrors the left with the signs turned, so the sides differ in tuning while
    // the chord as a whole stays centred.
    static constexpr std::array<float, 6> kDetuneCents = {-13.0f, 2.5f,  16.0f,
                                                          -16.0f, -2.5f, 13.0f};
    const float hz = MidiToHz(note.pitch);
    // A quarter of the note, but no more than half a second and no less than one sample.
    const int64_t attack =
        std::max<int64_t>(1, note.length / 4 < Seconds(0.5f) ? note.length / 4 : Seconds(0.5f));
    const int64_t total = note.length + kPadRelease;
    std::array<Saw, 6> saws;
    std::array<float, 6> dts{};
    for (size_t i = 0; i < saws.size(); ++i) {
        // Random starting phases keep the six saws from lining up in a loud peak at the note's
        // start.
        saws[i].phase = 0.5f * (noise.Next() + 1.0f);
        dts[i] = hz * Exp2(kDetuneCents[i] / 1200.0f) / kRate;
    }
    Svf left, right;
    KeyEnvelope env{attack, note.length, DecayFactor(0.45f)};
    Sine sweep;
    sweep.phase = 0.5f * (noise.Next() + 1.0f);
    const float base_cut = 350.0f + 2600.0f * note.bright * note.bright;
    const float gain = note.velocity * 0.08f;
    const float rev = note.reverb;
    for (int64_t n = 0; n < total; ++n) {
        const int64_t at = note.start + n - buses.offset;
        if (at >= buses.length) break;
        if (n % kControlStep == 0) {
            // The left cutoff is multiplied by the wobble and the right one divided by it, so one
            // side opens while the other closes.
            const float wobble = 1.0f + 0.18f * sweep.Next(0.13f * kControlStep / kRate);
            left.Set(base_cut * wobble, 0.75f);
            right.Set(base_cut / wobble, 0.75f);
        }
        const float l = saws[0].Next(dts[0]) + saws[1].Next(dts[1]) + saws[2].Next(dts[2]);
        const float r = saws[3].Next(dts[3]) + saws[4].Next(dts[4]) + saws[5].Next(dts[5]);
        left.Process(l);
        right.Process(r);
        const float e = env.Next(n) * gain;
        if (n > note.length && env.level < 1e-5f) break;
        // Samples before the window are computed and then discarded. Skipping the work would leave
        // oscillators, filters and envelope in the wrong state where the window begins.
        if (at < 0) continue;
        const size_t i = static_cast<size_t>(at);
        buses.duck_l[i] += left.low * e;
        buses.duck_r[i] += right.low * e;
        buses.reverb[i] += (left.low + right.low) * e * rev;
    }
}

// How long an instrument sounds on after its key-up (drums: in all).
int64_t Tail(Instrument instrument) {
    switch (instrument) {
        case Instrument::kKick:
            return Seconds(0.6f);
        case Instrument::kSnare:
            return Seconds(0.5f);
        case Instrument::kClap:
            return Seconds(0.45f);
        case Instrument::kHat:
            return Seconds(0.15f);
        case Instrument::kOpenHat:
            return Seconds(0.7f);
        case Instrument::kCrash:
            return Seconds(4.5f);
        case Instrument::kBass:
            return Seconds(0.2f);
        case Instrument::kPad:
            return kPadRelease;
        case Instrument::kPluck:
            return Seconds(0.4f);
        case Instrument::kLead:
            return Seconds(0.6f);
        case Instrument::kBell:
            return Seconds(2.2f);
        case Instrument::kRiser:
            return 600;
        case Instrument::kImpact:
            return Seconds(4.0f);
    }
    return 0;
}

// Drums and effects sound for their tail alone, whatever their length.
bool IsOneShot(Instrument instrument) {
    return instrument != Instrument::kBass && instrument != Instrument::kPad &&
           instrument != Instrument::kPluck && instrument != Instrument::kLead &&
           instrument != Instrument::kBell && instrument != Instrument::kRiser;
}

}  // namespace

// The end is exclusive and in song samples. A riser starting at 1000 with length 5000 ends at
// 6600, while a kick's length has no effect.
int64_t NoteEnd(const Note& note) {
    return note.start + Tail(note.instrument) + (IsOneShot(note.instrument) ? 0 : note.length);
}

void RenderNote(const Note& note, uint32_t seed, Buses& buses) {
    // The generator is local to the call and seeded from the argument, so the noise does not
    // depend on which notes were rendered before.
    Noise noise{seed * 2654435761u + 0x9E3779B9u};
    if (noise.state == 0) noise.state = 1;
    // Leaves before the shared mixing below, so a pad's pan and echo values are not read.
    if (note.instrument == Instrument::kPad) {
        RenderPad(note, noise, buses);
        return;
    }
    // Bass joins the pads on the ducked pair; the other instruments go to the dry pair.
    const bool ducked = note.instrument == Instrument::kBass;
    const int64_t tail = Tail(note.instrument);
    // Uses the same length rule as NoteEnd, and the two must stay in step.
    Voice v(IsOneShot(note.instrument) ? tail : note.length + tail);
    switch (note.instrument) {
        case Instrument::kKick:
            RenderKick(note, noise, v);
            break;
        case Instrument::kSnare:
            RenderSnare(note, noise, v);
            break;
        case Instrument::kClap:
            RenderClap(note, noise, v);
            break;
        case Instrument::kHat:
            RenderMetal(note, noise, v, 0.028f + 0.03f * note.bright, 0.55f, 7000.0f, 1.0f);
            break;
        case Instrument::kOpenHat:
            RenderMetal(note, noise, v, 0.2f, 0.5f, 6500.0f, 1.0f);
            break;
        case Instrument::kCrash:
            RenderMetal(note, noise, v, 1.1f, 0.75f, 4200.0f, 0.4f);
            break;
        case Instrument::kBass:
            RenderBass(note, v);
            break;
        case Instrument::kPluck:
            RenderPluck(note, v);
            break;
        case Instrument::kLead:
            RenderLead(note, v);
            break;
        case Instrument::kBell:
            RenderBell(note, v);
            break;
        case Instrument::kRiser:
            RenderRiser(note, noise, v);
            break;
        case Instrument::kImpact:
            RenderImpact(note, noise, v);
            break;
        case Instrument::kPad:
            break;
    }
    // Equal-power pan.
    const float angle = (std::clamp(note.pan, -1.0f, 1.0f) + 1.0f) * 0.25f * kPi;
    // Pan -1 gives gains of 1 and 0, and pan 0 gives about 0.707 on both sides; the squares add up
    // to 1 at any position.
    const float gl = static_cast<float>(SinCyclesD(angle / kTwoPi + 0.25)),
                gr = static_cast<float>(SinCyclesD(angle / kTwoPi));
    std::vector<float>& out_l = ducked ? buses.duck_l : buses.dry_l;
    std::vector<float>& out_r = ducked ? buses.duck_r : buses.dry_r;
    // Fade the last stretch of the tail so a voice never stops with a click.
    const int64_t fade = std::min({Seconds(0.3f), v.size() / 5, tail});
    // The gain goes from 1 down to 1 / fade. The tail limits the fade, so it does not reach into
    // the held part of a note. Voices under five samples get a fade of 0 and skip the loop, and
    // with it the division.
    for (int64_t n = v.size() - fade; n < v.size(); ++n) {
        v[n] *= static_cast<float>(v.size() - n) / static_cast<float>(fade);
    }
    // Drops the near-silent end of the voice so that no mixing is spent on it. A wholly silent
    // voice comes down to 0 and adds nothing.
    int64_t audible = v.size();
    while (audible > 0 && std::fabs(v[audible - 1]) < 1e-7f) --audible;
    for (int64_t n = 0; n < audible; ++n) {
        const int64_t at = note.start + n - buses.offset;
        // Positions rise with n, so the first one past the window ends the work, while earlier
        // ones are skipped. A note at 900 with the offset at 1000 loses its first 100 samples.
        if (at >= buses.length) break;
        if (at < 0) continue;
        const size_t i = static_cast<size_t>(at);
        const float s = v[n];
        out_l[i] += s * gl;
        out_r[i] += s * gr;
        // The sends take the mono sample before panning, so a note's pan does not change its share
        // of reverb or echo.
        buses.reverb[i] += s * note.reverb;
        buses.echo[i] += s * note.echo;
    }
}

}  // namespace music
