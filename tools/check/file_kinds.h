// The kinds of data file the checker knows, keyed by file extension.
//
// To add a kind: write its check in a source file of its own (check_<kind>.cpp),
// declare it here and add a row to kFileKinds in file_kinds.cpp.
#pragma once

#include <string>

struct CheckOptions {
    std::string png_path;  // -png=OUT.png: write the loaded image here (images only)
};

// Loads the file at path; on success describes its content in summary, on
// refusal puts the reason there. Returns true when the file loaded.
using CheckFn = bool (*)(const std::string& path, const CheckOptions& options,
                         std::string* summary);

struct FileKind {
    const char* extension;  // lower case, with the dot
    const char* name;
    bool writes_png;  // honours -png=
    CheckFn check;
};

bool CheckCobFile(const std::string& path, const CheckOptions& options, std::string* summary);
bool CheckBmpFile(const std::string& path, const CheckOptions& options, std::string* summary);
bool CheckTrackFile(const std::string& path, const CheckOptions& options, std::string* summary);
bool CheckPlacementFile(const std::string& path, const CheckOptions& options, std::string* summary);
bool CheckFontFile(const std::string& path, const CheckOptions& options, std::string* summary);

// The kind for path by its extension (case-insensitive), or null.
const FileKind* FindFileKind(const std::string& path);
// The extensions of all kinds, for the usage text: ".cob, .bmp".
std::string KnownExtensions();
