// The checker and the demo judge a file alike. Each case damages one file of
// the generated data (in a copy made of links) and runs kestrel-check on it and
// the demo on the whole folder, in both float modes: where the checker refuses
// the file, the demo says so in a line that names the file and gives the same
// reason; where the checker takes it, the demo says nothing about it. The demo
// runs with the leak check on, whatever the test itself runs with, so that a
// refusal that leaks fails here.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../support/program_runner.h"

namespace {

namespace fs = std::filesystem;

const std::string kProgram = KESTREL_BINARY_DIR "/bin/kestrel";
const std::string kChecker = KESTREL_BINARY_DIR "/bin/kestrel-check";
const std::string kData = KESTREL_BINARY_DIR "/bin/data";
const std::string kConformance = KESTREL_SOURCE_DIR "/tests/tools/conformance";

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A damaged file's contents made from the original's.
using Damage = std::function<std::string(const std::string&)>;

// Line `number` (from 1) changed by edit.
Damage EditLine(int number, const std::function<std::string(std::string)>& edit) {
    return [number, edit](const std::string& text) {
        std::istringstream in(text);
        std::string out;
        int n = 0;
        for (std::string line; std::getline(in, line);)
            out += (++n == number ? edit(line) : line) + "\n";
        return out;
    };
}

// The first line that starts with `start`, changed by edit.
Damage EditFirstLine(const std::string& start,
                     const std::function<std::string(std::string)>& edit) {
    return [start, edit](const std::string& text) {
        std::istringstream in(text);
        std::string out;
        bool done = false;
        for (std::string line; std::getline(in, line);) {
            const bool hit = !done && line.rfind(start, 0) == 0;
            done = done || hit;
            out += (hit ? edit(line) : line) + "\n";
        }
        return out;
    };
}

// The word from `from` on, up to the next separator, becomes `to`.
std::function<std::string(std::string)> ReplaceWordAt(char from, const char* to) {
    return [from, to](std::string line) {
        const size_t start = line.find(from) + 1;
        const size_t end = line.find_first_of(",; <>", start);
        return line.replace(start, end - start, to);
    };
}

Damage Contents(const std::string& bytes) {
    return [bytes](const std::string&) { return bytes; };
}

Damage ConformanceFile(const std::string& name) { return Contents(ReadFile(kConformance + name)); }

Damage SetLittleEndian32(size_t offset, uint32_t value) {
    return [offset, value](std::string bytes) {
        for (size_t i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>(value >> (8 * i));
        return bytes;
    };
}

struct DamageCase {
    std::string name;
    const char* file;    // under the data folder
    Damage damage;       // the new contents from the old; none: a directory in its place
    bool stops = false;  // the demo stops before it starts: a file it needs is missing
};

std::vector<DamageCase> Cases() {
    std::vector<DamageCase> cases = {
        // Numbers beyond the float range, which rounding toward zero would
        // turn into the largest float.
        {"track number beyond the floats", "cam/scene1.trk",
         EditLine(10, ReplaceWordAt('\t', "1e39"))},
        {"placement number beyond the floats", "scene1.po",
         EditFirstLine("./", ReplaceWordAt('\t', "1e308"))},
        {"model number beyond the floats", "3d/stay-01.cob",
         EditFirstLine("World Vertices",
                       [](const std::string& line) { return line + "\n1e39 0 0"; })},
        // Numbers the placement reader refuses, and no records at all.
        {"placement nan", "scene1.po", EditFirstLine("./", ReplaceWordAt('\t', "nan"))},
        {"placement empty", "scene1.po", Contents("")},
        // Refused after the texture was loaded.
        {"model texture index", "3d/stay-01.cob", EditFirstLine("<", ReplaceWordAt(',', "-1"))},
        // A directory where a file belongs.
        {"placement a directory", "scene1.po", nullptr, true},
        {"scene model a directory", "3d/stay-01.cob", nullptr, true},
        {"placed model a directory", "3d/pond-01.cob", nullptr},
        {"texture a directory", "texture/rock.bmp", nullptr},
        {"track a directory", "cam/scene1.trk", nullptr, true},
        // A font sheet narrower than its grid (the width field of its header).
        {"font sheet narrow", "2d/font-48-x050.bmp", SetLittleEndian32(18, 32)},
        // Models from the conformance set in place of a scene model.
        {"model torus", "3d/stay-01.cob", ConformanceFile("/cob/torus_ascii.cob")},
        {"model with a quad", "3d/stay-01.cob", ConformanceFile("/cob/torus_quads_ascii.cob")},
        {"model in the binary format", "3d/stay-01.cob", ConformanceFile("/cob/torus.cob")},
    };
    // Every conformance image, good and bad, as the stay model's texture.
    for (const char* dir : {"/bmp", "/bmp/bad"}) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(kConformance + dir)) {
            if (entry.path().extension() == ".bmp") names.push_back(entry.path().filename());
        }
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            cases.push_back({"texture " + name, "texture/rock.bmp",
                             ConformanceFile(std::string(dir) + "/" + name)});
        }
    }
    return cases;
}

// The generated data as links, one file replaced by the damaged copy.
std::string DamagedData(const std::string& dir, const DamageCase& c) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& entry : fs::recursive_directory_iterator(kData)) {
        const fs::path to = dir / fs::relative(entry.path(), kData);
        if (entry.is_directory()) {
            fs::create_directories(to);
        } else {
            fs::create_symlink(entry.path(), to);
        }
    }
    std::string target = dir + "/" + c.file;
    const std::string original = ReadFile(target);
    fs::remove(target);
    if (!c.damage) {
        fs::create_directory(target);
    } else {
        std::ofstream(target, std::ios::binary) << c.damage(original);
    }
    return target;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class OneVerdictTest : public testing::Test {
protected:
    void SetUp() override {
        if (!PathExists(kProgram) || !PathExists(kChecker) || !PathExists(kData + "/scene1.po")) {
            GTEST_SKIP() << "needs " << kProgram << ", " << kChecker << " and the generated data";
        }
        const char* options = std::getenv("ASAN_OPTIONS");
        saved_options_ = options ? options : "";
        had_options_ = options != nullptr;
        setenv("ASAN_OPTIONS", (saved_options_ + ":detect_leaks=1").c_str(), 1);
    }
    void TearDown() override {
        if (had_options_) {
            setenv("ASAN_OPTIONS", saved_options_.c_str(), 1);
        } else {
            unsetenv("ASAN_OPTIONS");
        }
    }

private:
    std::string saved_options_;
    bool had_options_ = false;
};

TEST_F(OneVerdictTest, CheckerAndDemoRefuseTheSameFilesForTheSameReason) {
    const std::string dir = testing::TempDir() + "kestrel_verdicts_" + std::to_string(getpid());
    for (const DamageCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const std::string target = DamagedData(dir, c);
        const ProgramResult check = RunProgram({kChecker, "-data=" + dir, target});
        ASSERT_TRUE(check.status == 0 || check.status == 1) << check.output;
        const std::string marker = ": refused: ";
        const size_t at = check.output.find(marker);
        const bool refused = check.status == 1;
        ASSERT_EQ(refused, at != std::string::npos) << check.output;
        std::string reason;
        if (refused) reason = Lines(check.output.substr(at + marker.size()))[0];

        for (const char* mode : {"-float=truncate", "-float=nearest"}) {
            SCOPED_TRACE(mode);
            const ProgramResult run =
                RunProgram({kProgram, "-headless", "-w", "-ns", "-resolution=320x240", "-frames=1",
                            "-data=" + dir, mode});
            EXPECT_EQ(run.output.find("Sanitizer"), std::string::npos) << run.output;
            EXPECT_EQ(run.status, c.stops ? 1 : 0) << run.output;
            std::string said;
            for (const std::string& line : Lines(run.output)) {
                if (line.find(c.file) != std::string::npos) said += line + "\n";
            }
            if (!refused) {
                EXPECT_EQ(said, "") << "the checker: " << check.output;
            } else {
                EXPECT_NE(said.find(reason), std::string::npos)
                    << "the checker: " << check.output << "the demo: " << run.output;
            }
        }
    }
    fs::remove_all(dir);
}

}  // namespace
