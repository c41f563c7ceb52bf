// Writes frames to a video file through ffmpeg: raw RGB565 frames go down a
// pipe into an ffmpeg process started without a shell, which scales them up
// by an integer factor with nearest-neighbour sampling, encodes H.264
// (yuv420p) in MP4 and muxes the soundtrack as AAC, cut to the video's length.
//
// ffmpeg writes a temporary file beside the target; only a finished video is
// renamed to the target name, and a failed one is removed.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

struct VideoRecorderConfig {
    std::string output_path;
    std::string soundtrack_path;  // empty: a video without sound
    int32_t width = 0;            // of the frames written, in pixels
    int32_t height = 0;
    int32_t scale = 1;
    int32_t frames_per_second = 40;
    bool force = false;             // replace an existing file
    std::string ffmpeg = "ffmpeg";  // looked up on PATH
};

struct VideoRecorder {
    pid_t pid = -1;
    int pipe_fd = -1;
    std::string temp_path;
    std::string final_path;
    bool force = false;
    int32_t width = 0;
    int32_t height = 0;
    int32_t frames = 0;
};

// The smallest factor that makes `height` at least 1080 lines.
int32_t DefaultRecordScale(int32_t height);

// False, with the reason, when the target cannot be written: it exists and
// force is off, or its directory is missing.
bool CheckRecordTarget(const std::string& path, bool force, std::string* error);

// ffmpeg's argument vector (argv[0] included) for writing to `temp_path`.
std::vector<std::string> FfmpegArguments(const VideoRecorderConfig& config,
                                         const std::string& temp_path);

// Creates the temporary file and starts ffmpeg reading from a pipe.
bool StartVideoRecorder(VideoRecorder* recorder, const VideoRecorderConfig& config,
                        std::string* error);
// One frame of width x height pixels, rows `pitch_bytes` apart.
bool WriteVideoFrame(VideoRecorder* recorder, const uint16_t* pixels, int32_t pitch_bytes,
                     std::string* error);
// Ends the input, waits for ffmpeg and puts the finished file in place. On
// failure nothing is left behind.
bool FinishVideoRecorder(VideoRecorder* recorder, std::string* error);
// Stops ffmpeg and removes the temporary file.
void AbandonVideoRecorder(VideoRecorder* recorder);
