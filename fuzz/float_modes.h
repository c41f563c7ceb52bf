// The demo loads its files in its own float mode (rounding toward zero,
// denormals flushed); the checker loads them in the default one. A loader's
// verdict must not depend on which: the targets feed inputs through both.
#pragma once

#include <cstddef>
#include <cstdint>

#include "demo/float_mode.h"

namespace fuzz {

// Runs load() in the demo's float mode and puts the mode back; returns what
// load() returns.
template <typename Load>
auto InDemoFloatMode(Load&& load) {
    const uint32_t saved = GetFloatMode();
    float_mode_choice = FloatModeChoice::kTruncate;
    SetDemoFloatMode();
    auto result = load();
    SetFloatMode(saved);
    return result;
}

// For its lifetime, the demo's float mode for about every other input (by a
// byte from its middle), the default mode for the rest.
class FloatModeOfInput {
public:
    FloatModeOfInput(const uint8_t* data, size_t size) : saved_(GetFloatMode()) {
        if (size > 0 && (data[size / 2] & 1) != 0) {
            float_mode_choice = FloatModeChoice::kTruncate;
            SetDemoFloatMode();
        }
    }
    ~FloatModeOfInput() { SetFloatMode(saved_); }
    FloatModeOfInput(const FloatModeOfInput&) = delete;
    FloatModeOfInput& operator=(const FloatModeOfInput&) = delete;

private:
    uint32_t saved_;
};

}  // namespace fuzz
