// host_bench.cpp - whole runs of the example host, as a user starts it.
//
// Each iteration starts build/examples/qel3d_render on an n x n grid file
// and waits for it: process start, engine start-up, reading the data file,
// drawing the shaded and meshed chart at the host's 640 x 480 and writing
// it as one PNG. Wall time, since the work is another process's. The data
// files and pictures go to a folder of this process's own under TMPDIR.
// QEL3D_BENCH_HOST names another build's host to time instead.
#include "bench_charts.h"
#include "bench_scratch.h"
#include "engine/qel3d_data.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the host with args; its exit status, -1 when it could not start.
int run_host(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    const char* other = getenv("QEL3D_BENCH_HOST");
    std::string program = other && *other ? other : QEL3D_RENDER_PROGRAM;
    argv.push_back(program.data());
    std::vector<std::string> copy = args;
    for (std::string& a : copy)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    int status = -1;
    if (posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), environ) == 0 &&
        waitpid(pid, &status, 0) == pid)
        status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    else
        status = -1;
    posix_spawn_file_actions_destroy(&files);
    return status;
}

void BM_HostRunShadedMeshPng(benchmark::State& st)
{
    const int n = int(st.range(0));
    const std::string& dir = bench_scratch_dir();
    if (dir.empty()) {
        st.SkipWithError("no scratch folder");
        return;
    }
    std::string data = dir + "/hills" + std::to_string(n) + ".dat";
    Qel3dData* grid = bench_hills(n);
    char message[256] = "";
    int saved = grid && Qel3dDataSave(grid, data.c_str(), message, sizeof message);
    Qel3dDataFree(grid, 1);
    if (!saved) {
        st.SkipWithError(message);
        return;
    }
    const std::vector<std::string> args = { "--out", dir, "--data", data, "--mode", "shaded+mesh",
                                            "--name", "hills" + std::to_string(n) };
    for (auto _ : st)
        if (run_host(args) != 0) {
            st.SkipWithError("the host failed");
            break;
        }
    std::remove(data.c_str());
    std::remove((dir + "/hills" + std::to_string(n) + ".png").c_str());
}

}  // namespace

BENCHMARK(BM_HostRunShadedMeshPng)->ArgName("n")->Arg(100)->Arg(400)->UseRealTime()->Unit(benchmark::kMillisecond);
