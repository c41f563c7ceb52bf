/*
 * Feeds raw frames to a child ffmpeg process and puts its output in place only after a successful
 * exit. Start must succeed before frames are written, and the run then ends with Finish or
 * Abandon, though a failed write cleans up by itself. The pid, the pipe descriptor and the
 * temporary path record what is still owned; Reap and RemoveTemp reset them, so a second cleanup
 * finds nothing to do. The saved SIGPIPE action belongs to the whole process, which leaves room
 * for one recording at a time.
 */
#include "capture/video_recorder.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

extern char** environ;

namespace {

// SIGPIPE is ignored while ffmpeg reads our pipe, so that its early end shows
// up as EPIPE from write, not as the death of this process.
struct sigaction saved_sigpipe {};
bool sigpipe_saved = false;

// Keeps the action saved first: saving again while SIGPIPE is ignored would make SIG_IGN the
// action to restore.
void IgnoreSigpipe() {
    if (sigpipe_saved) return;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigpipe_saved = sigaction(SIGPIPE, &ignore, &saved_sigpipe) == 0;
}

void RestoreSigpipe() {
    if (!sigpipe_saved) return;
    sigaction(SIGPIPE, &saved_sigpipe, nullptr);
    sigpipe_saved = false;
}

// "clips/a.mp4" gives "clips", "/a.mp4" gives "/" and a bare "a.mp4" gives ".", so the result can
// be followed by a slash and a file name.
std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string DescribeStatus(int status) {
    char text[64];
    if (WIFEXITED(status)) {
        std::snprintf(text, sizeof text, "exit status %d", WEXITSTATUS(status));
    } else if (WIFSIGNALED(status)) {
        std::snprintf(text, sizeof text, "killed by signal %d", WTERMSIG(status));
    } else {
        std::snprintf(text, sizeof text, "status %d", status);
    }
    return text;
}

int WaitForChild(pid_t pid) {
    int status = 0;
    // A signal handled during the wait ends it with EINTR while the child still runs, so the wait
    // is repeated.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return status;
}

void ClosePipe(VideoRecorder* recorder) {
    if (recorder->pipe_fd >= 0) close(recorder->pipe_fd);
    recorder->pipe_fd = -1;
}

// Waits for ffmpeg after its input has ended; the status, or -1.
int Reap(VideoRecorder* recorder) {
    // ffmpeg reads until its input ends, so the pipe closes first; waiting with it open would
    // leave each process waiting for the other.
    ClosePipe(recorder);
    int status = -1;
    if (recorder->pid > 0) status = WaitForChild(recorder->pid);
    recorder->pid = -1;
    RestoreSigpipe();
    return status;
}

void RemoveTemp(VideoRecorder* recorder) {
    if (!recorder->temp_path.empty()) unlink(recorder->temp_path.c_str());
    recorder->temp_path.clear();
}

bool WriteAll(int fd, const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    // A pipe may take only part of the buffer, so the loop goes on from the first unsent byte. On
    // failure errno is left for the caller.
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// rename() that fails with EEXIST instead of replacing `to`.
int RenameNoReplace(const char* from, const char* to) {
#if defined(RENAME_NOREPLACE)
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
    // Other errors, EEXIST among them, are final; only a missing flag or system call leads on to
    // link.
    if (errno != EINVAL && errno != ENOSYS) return -1;
#endif
    // File systems (or C libraries) without the flag: link fails on an
    // existing name as well.
    if (link(from, to) != 0) return -1;
    // Both names now refer to one file, so dropping the old one completes the move. A failure here
    // is ignored because the video already has its final name.
    unlink(from);
    return 0;
}

}  // namespace

// Rounds the division up: 480 lines give (1080 + 479) / 480 = 3, so 1440 lines, and 1080 lines
// give 1. A height of zero or less gives 1 before it can be a divisor.
int32_t DefaultRecordScale(int32_t height) {
    constexpr int32_t kTargetLines = 1080;
    if (height <= 0) return 1;
    return (kTargetLines + height - 1) / height;
}

bool CheckRecordTarget(const std::string& path, bool force, std::string* error) {
    struct stat info {};
    // lstat looks at the name itself, so a symbolic link counts as existing even when its target
    // is gone.
    if (lstat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            *error = path + " is a directory";
            return false;
        }
        // This is an early answer, before any encoding; without force, RenameNoReplace tests the
        // name again at the end.
        if (!force) {
            *error = path + " exists; give -force to replace it";
            return false;
        }
    }
    const std::string dir = DirectoryOf(path);
    if (stat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        *error = "directory " + dir + " does not exist";
        return false;
    }
    return true;
}

// ffmpeg applies options to the next file named, so the order matters: raw frames carry no header,
// and their format, size and rate must stand before pipe:0. The -y is needed because mkstemps has
// already created the output file.
std::vector<std::string> FfmpegArguments(const VideoRecorderConfig& config,
                                         const std::string& temp_path) {
    const std::string size = std::to_string(config.width) + "x" + std::to_string(config.height);
    // The filters form one comma-separated chain. Scale 3 adds "scale=iw*3:ih*3:flags=neighbor,",
    // and the format filter comes last, without a comma.
    std::string filter;
    if (config.scale > 1) {
        const std::string n = std::to_string(config.scale);
        filter = "scale=iw*" + n + ":ih*" + n + ":flags=neighbor,";
    }
    // 4:2:0 video has whole chroma pairs: an odd side gets one black line.
    if ((config.width * config.scale) % 2 != 0 || (config.height * config.scale) % 2 != 0) {
        // A 321 x 240 frame at scale 1 becomes 322 x 240; the even side is unchanged.
        filter += "pad=ceil(iw/2)*2:ceil(ih/2)*2,";
    }
    filter += "format=yuv420p";
    const bool sound = !config.soundtrack_path.empty();
    // "file:" keeps ffmpeg from reading a path as a protocol or an option.
    std::vector<std::string> args = {
        config.ffmpeg,
        "-hide_banner",
        "-nostdin",
        "-nostats",
        "-loglevel",
        "error",
        "-y",
        "-f",
        "rawvideo",
        "-pixel_format",
        "rgb565le",
        "-video_size",
        size,
        "-framerate",
        std::to_string(config.frames_per_second),
        "-i",
        "pipe:0",
    };
    // The soundtrack has to follow pipe:0, as the maps below count inputs in order: 0:v is the
    // frames, 1:a the music.
    if (sound) args.insert(args.end(), {"-i", "file:" + config.soundtrack_path});
    args.insert(args.end(), {"-map", "0:v"});
    if (sound) args.insert(args.end(), {"-map", "1:a"});
    args.insert(args.end(), {"-vf", filter, "-c:v", "libx264", "-preset", "veryfast", "-crf", "18",
                             "-pix_fmt", "yuv420p"});
    // The music is cut at the video's end, and padded with silence should it
    // be the shorter one.
    if (sound) args.insert(args.end(), {"-c:a", "aac", "-b:a", "192k", "-af", "apad", "-shortest"});
    // The format is named outright because the temporary name ends in .part, which tells ffmpeg
    // nothing about the container.
    args.insert(args.end(), {"-movflags", "+faststart", "-f", "mp4", "file:" + temp_path});
    return args;
}

// Acquires the temporary file, the pipe and the process in that order, and a failed step releases
// what came before it. The recorder is overwritten first without closing anything, so it must not
// be running.
bool StartVideoRecorder(VideoRecorder* recorder, const VideoRecorderConfig& config,
                        std::string* error) {
    *recorder = VideoRecorder{};
    recorder->final_path = config.output_path;
    recorder->force = config.force;
    recorder->width = config.width;
    recorder->height = config.height;
    if (config.width <= 0 || config.height <= 0 || config.scale < 1) {
        *error = "bad video size";
        return false;
    }

    // For "clips/a.mp4" the template is "clips/.a.mp4.XXXXXX.part". Staying in the target's
    // directory lets the final rename work within one file system.
    std::string name =
        DirectoryOf(config.output_path) + "/." + BaseNameOf(config.output_path) + ".XXXXXX.part";
    std::vector<char> temp(name.begin(), name.end());
    temp.push_back('\0');
    // The 5 is the length of ".part", which mkstemps leaves alone while it replaces the six X
    // characters before it.
    const int temp_fd = mkstemps(temp.data(), 5);
    if (temp_fd < 0) {
        *error = "cannot create a file beside " + config.output_path + ": " + std::strerror(errno);
        return false;
    }
    close(temp_fd);
    recorder->temp_path = temp.data();

    int fds[2];
    // With close-on-exec ffmpeg does not inherit the write end, which would keep its input from
    // ever ending. The copy made on its stdin by dup2 stays open.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        *error = std::string("cannot make a pipe: ") + std::strerror(errno);
        RemoveTemp(recorder);
        return false;
    }

    const std::vector<std::string> args = FfmpegArguments(config, recorder->temp_path);
    std::vector<char*> argv;
    // argv points into the strings of args, so args must stay unchanged until the spawn has
    // returned.
    argv.reserve(args.size() + 1);
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t defaults;
    sigemptyset(&defaults);
    // An ignored signal stays ignored across exec, so ffmpeg is given the default SIGPIPE action
    // back.
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    // A process group of its own: Ctrl-C in the terminal reaches only this
    // process, which then stops ffmpeg and removes the temporary file.
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    IgnoreSigpipe();
    // posix_spawnp returns the error number itself, so rc and not errno is examined below.
    const int rc =
        posix_spawnp(&recorder->pid, config.ffmpeg.c_str(), &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    // With the parent's read end closed, ffmpeg's exit leaves no reader and a write fails with
    // EPIPE instead of blocking on a full pipe.
    close(fds[0]);
    if (rc != 0) {
        close(fds[1]);
        recorder->pid = -1;
        RestoreSigpipe();
        RemoveTemp(recorder);
        if (rc == ENOENT) {
            *error = "cannot record: " + config.ffmpeg +
                     " was not found on PATH (install the ffmpeg package)";
        } else {
            *error = "cannot start " + config.ffmpeg + ": " + std::strerror(rc);
        }
        return false;
    }
    recorder->pipe_fd = fds[1];
    return true;
}

bool WriteVideoFrame(VideoRecorder* recorder, const uint16_t* pixels, int32_t pitch_bytes,
                     std::string* error) {
    if (recorder->pipe_fd < 0) {
        *error = "the recorder is not running";
        return false;
    }
    const auto row_bytes = static_cast<size_t>(recorder->width) * 2;
    bool ok = true;
    // ffmpeg cuts the stream into frames by byte count alone, so row padding must not be sent. At
    // 640 x 480 a row is 1280 bytes; a pitch of 1280 allows one write for the frame, a larger one
    // needs a write per row.
    if (static_cast<size_t>(pitch_bytes) == row_bytes) {
        ok = WriteAll(recorder->pipe_fd, pixels, row_bytes * static_cast<size_t>(recorder->height));
    } else {
        const auto* row = reinterpret_cast<const uint8_t*>(pixels);
        for (int32_t y = 0; ok && y < recorder->height; ++y, row += pitch_bytes) {
            ok = WriteAll(recorder->pipe_fd, row, row_bytes);
        }
    }
    if (ok) {
        recorder->frames += 1;
        return true;
    }
    // Saved at once, since the calls made by the cleanup can change errno.
    const int write_errno = errno;
    const int status = Reap(recorder);
    RemoveTemp(recorder);
    if (write_errno == EPIPE) {
        *error = "ffmpeg stopped reading after " + std::to_string(recorder->frames) + " frames (" +
                 DescribeStatus(status) + "); no video written";
    } else {
        *error = std::string("cannot write to ffmpeg: ") + std::strerror(write_errno) +
                 "; no video written";
    }
    return false;
}

bool FinishVideoRecorder(VideoRecorder* recorder, std::string* error) {
    if (recorder->pid <= 0) {
        *error = "the recorder is not running";
        RemoveTemp(recorder);
        return false;
    }
    const int status = Reap(recorder);
    // The pid is already cleared, so from here on a failure has only the temporary file to remove.
    if (status < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        RemoveTemp(recorder);
        *error = "ffmpeg failed (" + DescribeStatus(status) + "); no video written";
        return false;
    }
    // mkstemps made the file private; give it the mode a new file would get.
    const mode_t mask = umask(0);
    umask(mask);
    chmod(recorder->temp_path.c_str(), 0666 & ~mask);
    const int renamed =
        recorder->force
            ? rename(recorder->temp_path.c_str(), recorder->final_path.c_str())
            : RenameNoReplace(recorder->temp_path.c_str(), recorder->final_path.c_str());
    if (renamed != 0) {
        *error =
            "cannot put the video at " + recorder->final_path + ": " +
            (errno == EEXIST ? std::string("the file appeared meanwhile; give -force to replace it")
                             : std::string(std::strerror(errno)));
        // Comes after the message, because unlink could change the errno the message reads.
        RemoveTemp(recorder);
        return false;
    }
    // The temporary name no longer exists, and clearing it keeps a later RemoveTemp from unlinking
    // anything.
    recorder->temp_path.clear();
    return true;
}

// Killing first keeps ffmpeg from finishing the encode when Reap closes its input. The pid test
// matters, as kill with -1 would signal every process it may reach. After a finished or failed
// recording this does nothing.
void AbandonVideoRecorder(VideoRecorder* recorder) {
    if (recorder->pid > 0) kill(recorder->pid, SIGKILL);
    Reap(recorder);
    RemoveTemp(recorder);
}
