// Elementary functions for the synthesizer written out in plain arithmetic,
// so the soundtrack's samples do not depend on which variant of the system
// maths library a machine picks (results then match to the last bit on every
// x86-64). Accurate to about 1e-7 relative where it matters.
#pragma once

#include <cstdint>
#include <cstring>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace music {

// sin(2 pi x), x in cycles (any value).
inline double SinCyclesD(double x) {
    double t = x - static_cast<double>(static_cast<int64_t>(x));  // (-1, 1)
    if (t > 0.5) t -= 1.0;
    if (t < -0.5) t += 1.0;
    if (t > 0.25) t = 0.5 - t;
    if (t < -0.25) t = -0.5 - t;
    const double a = 6.283185307179586 * t;  // [-pi/2, pi/2]
    const double a2 = a * a;
    return a * (1.0 + a2 * (-1.0 / 6 +
                            a2 * (1.0 / 120 +
                                  a2 * (-1.0 / 5040 +
                                        a2 * (1.0 / 362880 + a2 * (-1.0 / 39916800 +
                                                                   a2 * (1.0 / 6227020800.0)))))));
}

// The same in single precision, for per-sample oscillators; x in [0, 1).
inline float SinCycles(float x) {
    float t = x;
    if (t > 0.5f) t -= 1.0f;
    if (t > 0.25f) t = 0.5f - t;
    if (t < -0.25f) t = -0.5f - t;
    const float a = 6.2831853f * t;
    const float a2 = a * a;
    return a * (1.0f +
                a2 * (-1.0f / 6 +
                      a2 * (1.0f / 120 +
                            a2 * (-1.0f / 5040 + a2 * (1.0f / 362880 + a2 * (-1.0f / 39916800))))));
}

// 2^y.
inline double Exp2D(double y) {
    if (y < -1000.0) return 0.0;
    if (y > 1000.0) y = 1000.0;
    double whole = static_cast<double>(static_cast<int64_t>(y));
    if (whole > y) whole -= 1.0;                        // floor
    const double f = (y - whole) * 0.6931471805599453;  // [0, ln 2)
    // e^f by its series: 14 terms are exact to double rounding on [0, ln 2).
    double term = 1.0, sum = 1.0;
    for (int k = 1; k < 15; ++k) {
        term *= f / k;
        sum += term;
    }
    const int64_t e = static_cast<int64_t>(whole) + 1023;
    if (e <= 0) return 0.0;
    const uint64_t bits = static_cast<uint64_t>(e) << 52;
    double scale;
    std::memcpy(&scale, &bits, sizeof scale);
    return sum * scale;
}

inline double ExpD(double x) { return Exp2D(x * 1.4426950408889634); }
inline float Exp(float x) { return static_cast<float>(ExpD(x)); }
inline float Exp2(float y) { return static_cast<float>(Exp2D(y)); }
inline float DbToGain(float db) { return static_cast<float>(Exp2D(db / 20.0 * 3.321928094887362)); }

// log2(x) for x > 0.
inline double Log2D(double x) {
    uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    int exponent = static_cast<int>((bits >> 52) & 0x7FF) - 1023;
    bits = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1023} << 52);
    double m;
    std::memcpy(&m, &bits, sizeof m);  // [1, 2)
    if (m > 1.4142135623730951) {
        m *= 0.5;
        ++exponent;
    }
    // ln m = 2 atanh(s), s = (m - 1) / (m + 1), |s| < 0.172.
    const double s = (m - 1.0) / (m + 1.0);
    const double s2 = s * s;
    double term = s, sum = 0.0;
    for (int k = 1; k < 40; k += 2) {
        sum += term / k;
        term *= s2;
    }
    return static_cast<double>(exponent) + 2.0 * sum * 1.4426950408889634;
}

inline double Log10D(double x) { return Log2D(x) * 0.30102999566398120; }

// tan(pi x) for x in [0, 0.5).
inline double TanPiD(double x) { return SinCyclesD(0.5 * x) / SinCyclesD(0.5 * x + 0.25); }

// A soft saturator shaped like tanh: odd, monotonic, +-1 beyond |x| = 3.
inline float SoftClip(float x) {
    if (x > 3.0f) return 1.0f;
    if (x < -3.0f) return -1.0f;
    const float x2 = x * x;
    return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

// Treats denormal floats as zero on this thread while it lives: decaying
// envelopes and filter states otherwise crawl through the slow denormal
// range. Every thread that renders must hold one, so results match.
class DenormalsOff {
public:
#if defined(__SSE__)
    DenormalsOff() : saved_(_mm_getcsr()) {
        _mm_setcsr(saved_ | 0x8040);
    }  // flush-to-zero, denormals-are-zero
    ~DenormalsOff() { _mm_setcsr(saved_); }

private:
    unsigned saved_;
#endif
public:
    DenormalsOff(const DenormalsOff&) = delete;
    DenormalsOff& operator=(const DenormalsOff&) = delete;
};

}  // namespace music
