// One row of a colour-keyed blit over a lane type (math/lanes16.h): a source
// pixel equal to the key leaves the destination pixel as it was.
#pragma once

#include <cstdint>

#include "math/lanes16.h"

namespace {

inline void BlitRowKeyedScalar(uint16_t* out, const uint16_t* in, int32_t count, uint16_t key) {
    for (int32_t i = 0; i < count; ++i) {
        if (in[i] != key) out[i] = in[i];
    }
}

template <class L>
void BlitRowKeyedLanes(uint16_t* out, const uint16_t* in, int32_t count, uint16_t key) {
    const L keys = L::Splat(key);
    int32_t i = 0;
    for (; i + L::kLanes <= count; i += L::kLanes) {
        const L source = L::Load(in + i);
        Store(out + i, Select(Equal(source, keys), L::Load(out + i), source));
    }
    BlitRowKeyedScalar(out + i, in + i, count - i, key);
}

}  // namespace
