#pragma once

// The analyzer run as a shell command: its exit status, standard output and error.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace zintara::testing {

struct AnalyzerRun {
    int status;  // the exit status, -1 when a signal ended it
    std::string out, err;
};

// `prefix` goes before the command (ulimit, timeout, cd); standard error is caught in errPath;
// standard input is the file input, or the test's own when input is empty.
inline AnalyzerRun RunAnalyzer(const std::string& arguments, const std::string& errPath,
                               const std::string& prefix = "", const std::string& program = ZINTARA_ANALYZE,
                               const std::string& input = "/dev/null") {
    const std::string command =
        prefix + program + " " + arguments + (input.empty() ? "" : " <" + input) + " 2>" + errPath;
    AnalyzerRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errPath, std::ios::binary);
    run.err.assign(std::istreambuf_iterator<char>(err), {});
    return run;
}

// count of the sample drawings cross-offset and circle-small by turns, each after a
// space: the files of a long run of the analyzer.
inline std::string SampleFileList(int count) {
    std::string files;
    for (int i = 0; i < count; ++i)
        files += std::string(" ") + ZINTARA_SOURCE_DIR + "/samples/" + (i % 2 ? "circle-small" : "cross-offset") + ".bmp";
    return files;
}

// Why a run under an address-space limit (ulimit -v) cannot work in this build, or
// nullptr when it can.
inline const char* WhyNoAddressSpaceLimit() {
#if defined(__SANITIZE_ADDRESS__)
    return "the sanitizer's shadow memory needs more address space than the limit leaves";
#elif defined(ZINTARA_UNDER_EMULATOR)
    return "the emulator's own buffers need more address space than the limit leaves";
#else
    return nullptr;
#endif
}

}  // namespace zintara::testing
