// Where the demo's "./data/" files are read from.
#pragma once

#include <string>

// Where the "./data/" files are looked up (-data=DIR); "./data" by default.
extern std::string data_dir;
// Maps a path that starts with "./data/" onto data_dir; other paths come back unchanged.
std::string DataPath(const char* path);

// A folder under data_dir with larger copies of some textures, taken in place
// of texture/'s file of the same name where it has one; empty for none.
extern std::string larger_texture_dir;
// The texture file `name` (a bare file name): from larger_texture_dir when it
// is set and holds the file, else from ./data/texture/.
std::string TexturePath(const char* name);
