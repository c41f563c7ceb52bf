// Which implementation of the engine's hot loops runs: the scalar reference
// or the vector fast paths, and which instruction set the fast paths use.
// Both produce the same pixels and depth entries; the choice exists so the
// two can be compared in one build. Chosen once at start-up.
#pragma once

#include <cstdint>

enum class EnginePath : int32_t { kScalar, kFast };
enum class VectorIsa : int32_t { kNone, kSse2, kAvx2, kSimd128 };

struct EngineChoice {
    EnginePath path = EnginePath::kFast;
    VectorIsa isa = VectorIsa::kNone;  // what the fast paths run on
    int32_t threads = 1;               // drawing threads (-threads=N); every count draws alike
};

inline EngineChoice engine_choice;

// The best instruction set this build and this CPU both have.
VectorIsa DetectVectorIsa();

// Sets engine_choice from the CPU and the environment: KESTREL_ENGINE=scalar
// selects the reference path, KESTREL_ENGINE=sse2 caps the fast paths at SSE2.
// scalar_requested (the -scalar option) wins over the environment.
void ChooseEnginePath(bool scalar_requested);

inline bool UseFastPath() { return engine_choice.path == EnginePath::kFast; }
