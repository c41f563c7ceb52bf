#include "assets/data_file.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

const char* DataFileProblem(const char* path) {
    if (!path || !path[0]) return kCannotOpenFile;
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    // A path the file system does not know is still tried: the open says
    // whether it can be read (and a stream set up in its place can).
    if (!ec && !std::filesystem::is_regular_file(status)) {
        return std::filesystem::is_directory(status) ? kDirectoryNotFile : kNotRegularFile;
    }
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return kCannotOpenFile;
    std::fclose(file);
    return nullptr;
}
