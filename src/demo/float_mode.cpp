#include "demo/float_mode.h"

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace {

#if defined(__SSE__)
// The power-on control word: all exceptions masked, round to nearest.
constexpr uint32_t kDefaultMxcsr = 0x1F80;
#endif

}  // namespace

uint32_t GetFloatMode() {
#if defined(__SSE__)
    return _mm_getcsr();
#else
    return 0;
#endif
}

void SetFloatMode([[maybe_unused]] uint32_t mode) {
#if defined(__SSE__)
    _mm_setcsr(mode);
#endif
}

void SetDemoFloatMode() {
#if defined(__SSE__)
    if (float_mode_choice == FloatModeChoice::kNearest) {
        _mm_setcsr(kDefaultMxcsr | (_mm_getcsr() & 0x3F));  // keep the sticky exception flags
        return;
    }
    // Single precision is the only precision of the vector unit; then rounding
    // toward zero, so every conversion and result truncates, and no denormals.
    const uint32_t mode =
        (_mm_getcsr() & ~static_cast<uint32_t>(_MM_ROUND_MASK | _MM_FLUSH_ZERO_MASK)) |
        _MM_ROUND_TOWARD_ZERO | _MM_FLUSH_ZERO_ON;
    _mm_setcsr(mode);
#endif
}

DefaultFloatModeScope::DefaultFloatModeScope() : saved_(GetFloatMode()) {
#if defined(__SSE__)
    _mm_setcsr(kDefaultMxcsr | (saved_ & 0x3F));  // keep the sticky exception flags
#endif
}

DefaultFloatModeScope::~DefaultFloatModeScope() { SetFloatMode(saved_); }
