// Where the demo's "./data/" files are read from.
#pragma once

#include <string>

// Where the "./data/" files are looked up (-data=DIR); "./data" by default.
extern std::string data_dir;
// Maps a path that starts with "./data/" onto data_dir; other paths come back unchanged.
std::string DataPath(const char* path);
