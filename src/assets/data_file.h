// Where a loader expects a data file, only a regular file will do: a directory
// opens for reading like a file and reads as an empty one, a device or a pipe
// can block the open, so each is refused by name before the open.
#pragma once

// The reasons DataFileProblem gives (compare by address).
inline constexpr char kCannotOpenFile[] = "cannot open file";
inline constexpr char kDirectoryNotFile[] = "a directory, not a file";
inline constexpr char kNotRegularFile[] = "not a regular file";

// Null when path is a regular file that opens for reading; else why it cannot
// be read as a data file: kCannotOpenFile, kDirectoryNotFile or kNotRegularFile.
const char* DataFileProblem(const char* path);
