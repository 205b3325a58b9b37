// bench_scratch.h - scratch files for benchmarks: one folder of the run's
// own under TMPDIR (mkdtemp, so no two runs and no old run's files ever
// meet), removed with what it holds when the run ends.
#pragma once

#include <ftw.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// The run's folder, made on first use; empty when it cannot be made.
inline const std::string& bench_scratch_dir()
{
    // Never destroyed: the exit handler that removes the folder reads it.
    static const std::string& dir = *new std::string([] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/qel3d_bench-XXXXXX";
        if (!mkdtemp(pattern.data()))
            return std::string();
        std::atexit([] {
            nftw(bench_scratch_dir().c_str(),
                 [](const char* path, const struct stat*, int, struct FTW*) { return std::remove(path), 0; }, 16,
                 FTW_DEPTH | FTW_PHYS);
        });
        return pattern;
    }());
    return dir;
}

// `name` inside the run's folder (the file itself is not made).
inline std::string bench_scratch_path(const std::string& name) { return bench_scratch_dir() + "/" + name; }
