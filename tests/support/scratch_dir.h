// A scratch directory of the test process, made on first use and removed with
// everything in it when the process ends. ctest runs each case in a process of
// its own, so without this every case would leave its files behind in /tmp.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

// The directory, ending in '/'.
inline const std::string& ScratchDir() {
    struct Dir {
        std::string path;
        Dir() : path(testing::TempDir() + "kestrel-scratch-" + std::to_string(getpid()) + "/") {
            std::error_code ec;
            std::filesystem::create_directories(path, ec);
        }
        ~Dir() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Dir dir;
    return dir.path;
}
