// Test helpers for code with a scalar reference and vector fast paths.
#pragma once

#include <vector>

#include "core/engine_path.h"

// Every engine path this build and CPU can run: the scalar one first, then the
// fast path on each instruction set up to the best one (the fast path with no
// instruction set chosen runs the build's base form, SSE2 on x86-64).
inline std::vector<EngineChoice> AvailableEnginePaths() {
    std::vector<EngineChoice> paths = {{EnginePath::kScalar, VectorIsa::kNone}};
    const VectorIsa best = DetectVectorIsa();
    if (best == VectorIsa::kAvx2) paths.push_back({EnginePath::kFast, VectorIsa::kSse2});
    paths.push_back({EnginePath::kFast, best});
    return paths;
}

// Puts the process-wide choice back at the end of a test.
struct RestoreEngineChoice {
    EngineChoice saved = engine_choice;
    ~RestoreEngineChoice() { engine_choice = saved; }
};
