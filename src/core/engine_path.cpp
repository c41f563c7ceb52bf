/*
 * Picks the instruction set by build target and CPU, then lets the environment and the command
 * line lower that choice.
 */
#include "core/engine_path.h"

#include <cstdlib>
#include <cstring>

VectorIsa DetectVectorIsa() {
#if defined(__wasm_simd128__)
    return VectorIsa::kSimd128;
#elif defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) return VectorIsa::kAvx2;
    return VectorIsa::kSse2;
#else
    return VectorIsa::kNone;
#endif
}

void ChooseEnginePath(bool scalar_requested) {
    EngineChoice choice;
    // The whole struct is replaced at the end, so the thread count set earlier is carried over.
    choice.threads = engine_choice.threads;
    choice.isa = DetectVectorIsa();
    const char* env = std::getenv("KESTREL_ENGINE");
    if (env != nullptr && std::strcmp(env, "scalar") == 0) choice.path = EnginePath::kScalar;
    // Only AVX2 is lowered; a build without SSE2 keeps its own set.
    if (env != nullptr && std::strcmp(env, "sse2") == 0 && choice.isa == VectorIsa::kAvx2) {
        choice.isa = VectorIsa::kSse2;
    }
    if (scalar_requested) choice.path = EnginePath::kScalar;
    engine_choice = choice;
}
