/*
 * Turns the demo's fixed file names into real paths, preferring a larger texture when one exists.
 */
#include "core/data_path.h"

#include <sys/stat.h>

std::string data_dir = "./data";

std::string DataPath(const char* path) {
    static constexpr char kPrefix[] = "./data/";
    std::string p = path ? path : "";
    if (p.compare(0, sizeof kPrefix - 1, kPrefix) != 0) return p;
    // With data_dir "/d", "./data/texture/a" becomes "/d/texture/a"; sizeof counts the terminating
    // zero, hence the - 1.
    return data_dir + "/" + p.substr(sizeof kPrefix - 1);
}

std::string larger_texture_dir;

std::string TexturePath(const char* name) {
    const std::string file = name ? name : "";
    if (!larger_texture_dir.empty()) {
        std::string larger = data_dir + "/" + larger_texture_dir + "/" + file;
        struct stat info {};
        if (stat(larger.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return larger;
    }
    return DataPath(("./data/texture/" + file).c_str());
}
