#pragma once
// Runs a shell command and collects what it writes on stdout and how it ends, for tests that drive the
// built game binary.

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace hh::testing {

struct ProcessOutput {
    int exitCode = -1;  // -1 when the command could not be run or did not exit by itself
    std::string out;
};

inline ProcessOutput RunProcess(const std::string& command) {
    ProcessOutput result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    char buffer[4096];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) result.out += buffer;
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace hh::testing
