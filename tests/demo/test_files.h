// Small helpers of the demo tests: scratch files with given contents.
#pragma once

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "../support/scratch_dir.h"

// Writes text to a file named after the running test and returns its path.
inline std::string WriteScratchFile(const std::string& name, const std::string& text) {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string path = ScratchDir() + info->test_suite_name() + "_" + info->name() + "_" + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    EXPECT_NE(file, nullptr) << path;
    if (file) {
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    return path;
}
