// Runs a program without a shell, with a chosen PATH, and collects its exit
// status and its standard output and error together.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

struct ProgramResult {
    int status = -1;  // exit status; -1 when it did not exit normally
    std::string output;
};

// `path_variable` replaces PATH when not null.
inline ProgramResult RunProgram(const std::vector<std::string>& args,
                                const char* path_variable = nullptr) {
    ProgramResult result;
    std::vector<std::string> env_strings;
    for (char** e = environ; *e; ++e) {
        if (path_variable && std::strncmp(*e, "PATH=", 5) == 0) continue;
        env_strings.emplace_back(*e);
    }
    if (path_variable) env_strings.push_back(std::string("PATH=") + path_variable);
    std::vector<char*> envp;
    envp.reserve(env_strings.size() + 1);
    for (std::string& s : env_strings) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<std::string> arg_copies = args;
    std::vector<char*> argv;
    argv.reserve(arg_copies.size() + 1);
    for (std::string& s : arg_copies) argv.push_back(s.data());
    argv.push_back(nullptr);

    int fds[2];
    if (pipe(fds) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    pid_t pid = -1;
    // The program is given by its path; PATH only matters to what it starts.
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        result.output = std::string("cannot start ") + argv[0] + ": " + std::strerror(rc);
        return result;
    }
    char buffer[4096];
    ssize_t got;
    while ((got = read(fds[0], buffer, sizeof buffer)) != 0) {
        if (got < 0) {
            if (errno == EINTR) continue;
            break;
        }
        result.output.append(buffer, static_cast<size_t>(got));
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// A command line run by /bin/sh: options and quoted paths in one string.
inline ProgramResult RunCommandLine(const std::string& command) {
    return RunProgram({"/bin/sh", "-c", command});
}

inline bool PathExists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

// The directory of `program` found on the current PATH, or empty.
inline std::string FindOnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string rest = path ? path : "";
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        std::string dir = rest.substr(0, colon);
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return dir;
        if (colon == std::string::npos) break;
        rest = rest.substr(colon + 1);
    }
    return "";
}
