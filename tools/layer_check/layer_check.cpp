// kestrel-layer-check ROOT: reads every #include "..." in the C++ files under
// ROOT's src/, tools/, bench/ and fuzz/ and fails when a file includes a layer
// it may not use, printing each offending line as FILE:LINE: TEXT and why.
//
// A file belongs to the folder it sits in: src/LAYER/, a platform back end
// (src/platform/NAME/), tools/NAME/, bench/ or fuzz/. An include is looked up
// beside the file first, then under src/. A folder may always include itself.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

// "platform/*" names every platform back end.
constexpr char kBackEnds[] = "platform/*";

struct LayerRule {
    const char* folder;
    std::vector<const char*> may_include;  // folders, or single headers under src/
};

// Who may include whom: each layer only what lies below it.
const LayerRule kLayerRules[] = {
    {"core", {}},
    {"math", {"core"}},
    {"platform", {"core"}},
    {kBackEnds, {"core", "platform"}},
    {"display", {"core", "math", "platform"}},
    {"assets", {"core", "math", "platform", "display"}},
    {"pipeline", {"core", "math", "platform", "display", "assets"}},
    // The rasterizers read records only.
    {"raster",
     {"core", "math", "display", "assets/bitmap_image.h", "assets/poly_records.h",
      "pipeline/poly_face.h"}},
    {"demo", {"core", "math", "platform", "display", "assets", "pipeline", "raster"}},
    // As the build has them (src/capture, src/app): the capture links the
    // display and reads the soundtrack's path; the shell links the pipeline
    // and the capture, and calls the demo through its headers.
    {"capture", {"core", "math", "platform", "display", "demo/soundtrack.h"}},
    {"app",
     {"core", "math", "platform", kBackEnds, "display", "assets", "pipeline", "demo", "capture"}},
    {"tools/check",
     {"core", "math", "platform", "display", "assets", "pipeline", "raster", "demo"}},
    // A tool for looking at frames: plays the demo headless in its process.
    {"tools/pinholes",
     {"core", "math", "platform", kBackEnds, "display", "assets", "pipeline", "raster", "demo"}},
    // The generator stands apart from the engine; it reads the scroller's
    // constants, which the music is timed by.
    {"tools/datagen", {"demo/messages.h"}},
    {"tools/layer_check", {}},
    // Benchmarks are programs: the replay bench runs the demo headless.
    {"bench",
     {"core", "math", "platform", kBackEnds, "display", "assets", "pipeline", "raster", "demo"}},
    {"fuzz", {"core", "math", "platform", "display", "assets", "pipeline", "raster", "demo"}},
};

bool IsSourceFile(const fs::path& path) {
    const std::string ext = path.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".inc";
}

// The folder a file belongs to, from its path relative to the root; empty
// when the path lies outside every scanned folder.
std::string FolderOf(const fs::path& relative) {
    std::vector<std::string> parts;
    for (const fs::path& part : relative) parts.push_back(part.string());
    if (parts.size() < 2) return "";
    if (parts[0] == "bench" || parts[0] == "fuzz") return parts[0];
    if (parts.size() < 3) return "";
    if (parts[0] == "tools") return "tools/" + parts[1];
    if (parts[0] != "src") return "";
    if (parts[1] == "platform" && parts.size() >= 4) return "platform/" + parts[2];
    return parts[1];
}

const LayerRule* RuleFor(const std::string& folder) {
    const bool back_end = folder.rfind("platform/", 0) == 0;
    for (const LayerRule& rule : kLayerRules) {
        if (folder == rule.folder || (back_end && std::string(rule.folder) == kBackEnds)) {
            return &rule;
        }
    }
    return nullptr;
}

// Whether a file of `rule` may include `header` (relative to src/) of `target`.
bool MayInclude(const LayerRule& rule, const std::string& target, const std::string& header) {
    const bool back_end = target.rfind("platform/", 0) == 0;
    for (const char* allowed : rule.may_include) {
        if (target == allowed || header == allowed) return true;
        if (back_end && std::string(allowed) == kBackEnds) return true;
    }
    return false;
}

std::string Joined(const std::vector<const char*>& names) {
    if (names.empty()) return "nothing but itself";
    std::string out;
    for (const char* name : names) out += (out.empty() ? "" : ", ") + std::string(name);
    return out;
}

struct Counts {
    int files = 0;
    int includes = 0;
    int faults = 0;
};

void CheckFile(const fs::path& root, const fs::path& file, Counts* counts) {
    const fs::path relative = file.lexically_relative(root);
    const std::string folder = FolderOf(relative);
    if (folder.empty()) return;
    counts->files += 1;
    const LayerRule* rule = RuleFor(folder);
    if (!rule) {
        std::printf("%s: the folder %s has no entry in the layer table\n", relative.c_str(),
                    folder.c_str());
        counts->faults += 1;
        return;
    }
    static const std::regex kInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::smatch match;
        if (!std::regex_search(line, match, kInclude)) continue;
        counts->includes += 1;
        const std::string name = match[1].str();
        std::error_code ec;
        fs::path found = file.parent_path() / name;
        if (!fs::is_regular_file(found, ec)) found = root / "src" / name;
        if (!fs::is_regular_file(found, ec)) {
            std::printf("%s:%d: %s\n    not found beside the file or under src/\n",
                        relative.c_str(), number, line.c_str());
            counts->faults += 1;
            continue;
        }
        const fs::path target_relative = found.lexically_normal().lexically_relative(root);
        const std::string target = FolderOf(target_relative);
        if (target == folder) continue;
        const std::string header = target_relative.lexically_relative("src").generic_string();
        if (!target.empty() && MayInclude(*rule, target, header)) continue;
        std::printf("%s:%d: %s\n    %s may not include %s (it may include %s)\n", relative.c_str(),
                    number, line.c_str(), folder.c_str(),
                    target.empty() ? target_relative.c_str() : target.c_str(),
                    Joined(rule->may_include).c_str());
        counts->faults += 1;
    }
}

int CheckTree(const char* root_arg) {
    const fs::path root = fs::absolute(root_arg).lexically_normal();
    std::vector<fs::path> files;
    for (const char* top : {"src", "tools", "bench", "fuzz"}) {
        std::error_code ec;
        for (fs::recursive_directory_iterator it(root / top, ec), end; !ec && it != end;
             it.increment(ec)) {
            if (it->is_regular_file(ec) && IsSourceFile(it->path())) files.push_back(it->path());
        }
    }
    std::sort(files.begin(), files.end());
    Counts counts;
    for (const fs::path& file : files) CheckFile(root, file, &counts);
    if (counts.files == 0) {
        std::printf("no source files under %s\n", root.c_str());
        return 1;
    }
    if (counts.faults > 0) {
        std::printf("%d include(s) break the layers\n", counts.faults);
        return 1;
    }
    std::printf("%d includes in %d files follow the layers\n", counts.includes, counts.files);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kestrel-layer-check ROOT\n");
        return 2;
    }
    try {
        return CheckTree(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kestrel-layer-check: %s\n", e.what());
        return 2;
    }
}
