// The loaders read files by path. Each execution writes its input into one
// anonymous in-memory file, created once, and hands the loader a path that
// reopens it: no disk traffic and nothing left behind.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

class InputFile {
public:
    InputFile() {
        fd_ = memfd_create("kestrel-fuzz-input", 0);
        if (fd_ < 0) {
            std::perror("memfd_create");
            std::abort();
        }
        std::snprintf(path_, sizeof path_, "/proc/self/fd/%d", fd_);
    }

    // Replaces the file's contents with data; returns the path to open.
    const char* Write(const uint8_t* data, size_t size) {
        if (ftruncate(fd_, 0) != 0) std::abort();
        size_t done = 0;
        while (done < size) {
            const ssize_t n = pwrite(fd_, data + done, size - done, static_cast<off_t>(done));
            if (n <= 0) std::abort();
            done += static_cast<size_t>(n);
        }
        return path_;
    }

    const char* path() const { return path_; }

private:
    int fd_ = -1;
    char path_[48] = {};
};

// A fault the sanitizers cannot see (a bad value handed on): stop with a
// message so the fuzzer keeps the input.
[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

inline void Check(bool ok, const char* what) {
    if (!ok) Fail(what);
}

}  // namespace fuzz
