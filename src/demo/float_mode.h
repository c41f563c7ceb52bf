// The floating-point mode of the demo: from start-up step 10 on, results round
// toward zero and denormals flush to zero. On targets whose vector unit mode
// cannot be set (the browser build) these do nothing: there every result
// rounds to nearest and denormals stay.
#pragma once

#include <cstdint>

// What SetDemoFloatMode sets. kNearest keeps the default mode, so that a
// native run renders what the browser build renders (-float=nearest).
enum class FloatModeChoice : int32_t { kTruncate, kNearest };
inline FloatModeChoice float_mode_choice = FloatModeChoice::kTruncate;

// The control word in use (0 where there is none).
uint32_t GetFloatMode();
void SetFloatMode(uint32_t mode);
// Rounding toward zero, flush to zero; the default mode with kNearest.
void SetDemoFloatMode();

// Keeps the default mode (round to nearest, denormals kept) for its lifetime;
// threads created meanwhile (the audio library's) start in it.
class DefaultFloatModeScope {
public:
    DefaultFloatModeScope();
    ~DefaultFloatModeScope();
    DefaultFloatModeScope(const DefaultFloatModeScope&) = delete;
    DefaultFloatModeScope& operator=(const DefaultFloatModeScope&) = delete;

private:
    uint32_t saved_;
};
