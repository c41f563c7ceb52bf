// The loaders read files by path. A fuzz target serves each input from memory
// under one reserved path: this executable's fopen hands out a stream over the
// input's bytes for that path and passes every other path to the C library.
// Opening a real file costs tens of microseconds of system calls per execution;
// a memory stream costs none.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

// The reserved path; no real file by this name is ever opened.
inline constexpr char kInputPath[] = "/fuzz-input/current";

// Makes data (borrowed, not copied) the contents of kInputPath until the next call.
void SetInput(const uint8_t* data, size_t size);

// A fault the sanitizers cannot see (a bad value handed on): stop with a
// message so that the fuzzer keeps the input.
[[noreturn]] void Fail(const char* what);
inline void Check(bool ok, const char* what) {
    if (!ok) Fail(what);
}

}  // namespace fuzz
