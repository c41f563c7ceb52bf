// The generator's font sheets, written once per test process into a scratch
// directory; its 2d/ folder holds them as the demo's data directory would.
#pragma once

#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "fonts.h"

inline const std::string& FontDir() {
    static const std::string dir = [] {
        std::string d = testing::TempDir() + "kestrel-fonts-" + std::to_string(getpid());
        if (!WriteFonts(d)) ADD_FAILURE() << "writing the fonts failed";
        return d;
    }();
    return dir;
}
