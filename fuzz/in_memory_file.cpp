/*
 * Replaces the C library's fopen for this executable: SetInput records the fuzzer's buffer, and
 * each later open of the reserved path returns a new read stream over it, so one input can be
 * opened several times.
 */
#include "in_memory_file.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const uint8_t* input_data = nullptr;
size_t input_size = 0;
const uint8_t kEmpty[1] = {0};

using FopenFunction = FILE* (*)(const char*, const char*);

FopenFunction LibraryFopen() {
    // RTLD_NEXT finds the fopen that comes after this one in the lookup order; calling fopen by
    // name here would recurse.
    static const FopenFunction real = reinterpret_cast<FopenFunction>(dlsym(RTLD_NEXT, "fopen"));
    return real;
}

}  // namespace

namespace fuzz {

void SetInput(const uint8_t* data, size_t size) {
    input_data = data;
    input_size = size;
}

void Fail(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

}  // namespace fuzz

// Read-only: the loaders only read, and a stream over the fuzzer's buffer must
// not write into it.
extern "C" FILE* fopen(const char* path, const char* mode) {
    if (path && std::strcmp(path, fuzz::kInputPath) == 0) {
        if (!mode || mode[0] != 'r' || std::strchr(mode, '+')) return nullptr;
        // An empty input may come with a null pointer, so kEmpty supplies a valid address.
        void* bytes = const_cast<uint8_t*>(input_size ? input_data : kEmpty);
        return fmemopen(bytes, input_size, "r");
    }
    const FopenFunction real = LibraryFopen();
    return real ? real(path, mode) : nullptr;
}
