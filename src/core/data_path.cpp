/*
 * Rebases bundled-file paths by plain prefix replacement; a null path comes back as an empty
 * string.
 */
#include "core/data_path.h"

std::string data_dir = "./data";

std::string DataPath(const char* path) {
    static constexpr char kPrefix[] = "./data/";
    std::string p = path ? path : "";
    if (p.compare(0, sizeof kPrefix - 1, kPrefix) != 0) return p;
    return data_dir + "/" + p.substr(sizeof kPrefix - 1);
}
