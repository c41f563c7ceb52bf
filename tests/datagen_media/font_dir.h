// The generator's font sheets, written on first use into the test process's
// scratch directory; its 2d/ folder holds them as the demo's data directory
// would. FontDir(sheet) writes just that sheet (ctest runs each case in a
// process of its own, and one sheet takes a sixteenth of the time of all),
// FontDir() every one.
#pragma once

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "../support/scratch_dir.h"
#include "fonts.h"

inline const std::string& FontDir(const std::string& sheet = {}) {
    static const std::string dir = ScratchDir() + "fonts";
    static bool all = false;
    static std::set<std::string> written;
    if (all || (!sheet.empty() && written.count(sheet) != 0)) return dir;
    if (!WriteFonts(dir, sheet)) ADD_FAILURE() << "writing the fonts failed: " << sheet;
    if (sheet.empty()) {
        all = true;
    } else {
        written.insert(sheet);
    }
    return dir;
}
