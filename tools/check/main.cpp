// kestrel-check FILE|DIR...   loads each data file with the engine's loaders
// kestrel-check -png=OUT.png FILE.bmp
//
// One line per file on standard output: "<path>: ok: <what it holds>" or
// "<path>: refused: <reason>". Exit status 0 only when every file loaded.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "assets/load_report.h"
#include "core/data_path.h"
#include "file_kinds.h"
#include "math/math3d.h"

namespace {

namespace fs = std::filesystem;

void PrintUsage() {
    std::fprintf(stderr,
                 "usage: kestrel-check [-data=DIR] FILE|DIR...\n"
                 "       kestrel-check [-data=DIR] -png=OUT.png FILE.bmp\n"
                 "Loads each file (%s; directories are searched recursively, but one\n"
                 "named like a data file is refused as that file) with the engine's\n"
                 "loaders and prints what it holds or why it was refused.\n"
                 "-data=DIR   where models find \"./data/texture/\" (default ./data)\n"
                 "-png=FILE   also write the image as the engine holds it\n",
                 KnownExtensions().c_str());
}

// A directory named as a data file ("stay-01.cob/") stands where the demo
// looks for that file: it is checked, and refused, rather than searched.
bool IsFolderToSearch(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec) && !FindFileKind(path);
}

// Files of known kinds under dir, in a stable order.
std::vector<std::string> KnownFilesUnder(const std::string& dir) {
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!FindFileKind(it->path().string())) continue;
        files.push_back(it->path().string());
        if (it->is_directory(ec)) it.disable_recursion_pending();
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    CheckOptions options;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strncmp(arg, "-png=", 5) == 0) {
            options.png_path = arg + 5;
        } else if (std::strncmp(arg, "-data=", 6) == 0) {
            data_dir = arg + 6;
        } else if (std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "--help") == 0) {
            PrintUsage();
            return 0;
        } else if (arg[0] == '-' && arg[1] != '\0') {
            std::fprintf(stderr, "kestrel-check: unknown option %s\n", arg);
            PrintUsage();
            return 2;
        } else {
            args.push_back(arg);
        }
    }
    if (args.empty()) {
        PrintUsage();
        return 2;
    }
    if (!options.png_path.empty()) {
        const FileKind* kind = FindFileKind(args[0]);
        if (args.size() != 1 || !kind || !kind->writes_png) {
            std::fprintf(stderr, "kestrel-check: -png= takes exactly one image file\n");
            return 2;
        }
    }

    // The loaders report refusals on standard error; here they go into the lines.
    report_refusals_to_stderr = false;
    BuildTrigTables();

    std::vector<std::string> files;
    for (const std::string& arg : args) {
        if (IsFolderToSearch(arg)) {
            const std::vector<std::string> found = KnownFilesUnder(arg);
            if (found.empty())
                std::fprintf(stderr, "kestrel-check: no known files under %s\n", arg.c_str());
            files.insert(files.end(), found.begin(), found.end());
        } else {
            files.push_back(arg);
        }
    }

    bool all_loaded = !files.empty();
    for (const std::string& path : files) {
        const FileKind* kind = FindFileKind(path);
        std::string summary;
        bool ok = false;
        if (!kind) {
            summary = "unknown kind of file (known: " + KnownExtensions() + ")";
        } else {
            ok = kind->check(path, options, &summary);
        }
        std::printf("%s: %s: %s\n", path.c_str(), ok ? "ok" : "refused", summary.c_str());
        all_loaded = all_loaded && ok;
    }
    return all_loaded ? 0 : 1;
}
