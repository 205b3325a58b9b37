// data_file_bench.cpp - reading and writing a large data file.
//
// A 1000 x 1000 grid of 14-digit values (about 16 MB of text): parsing it
// from memory measures the tokeniser and number conversion alone; saving
// adds formatting, the file system and the flush before the rename.
#include "bench_scratch.h"
#include "core/datafile_p.h"
#include "engine/qel3d_data.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

constexpr int kSize = 1000;

Qel3dData* make_grid()
{
    Qel3dData* d = Qel3dDataCreateGrid(kSize, kSize, -999, 0.01, 0.01, -5, -5, 1);
    for (int i = 0; i < kSize; i++)
        for (int j = 0; j < kSize; j++)
            d->grid.values[i][j] = std::sin(i * 0.013) * std::cos(j * 0.007) * 1234.5678;
    return d;
}

std::string scratch_file() { return bench_scratch_path("grid.dat"); }

}  // namespace

static void BM_ParseGrid1000x1000(benchmark::State& st)
{
    Qel3dData* d = make_grid();
    std::string path = scratch_file();
    char message[304];
    if (!Qel3dDataSave(d, path.c_str(), message, sizeof message)) {
        st.SkipWithError(message);
        Qel3dDataFree(d, 1);
        return;
    }
    Qel3dDataFree(d, 1);
    std::string text;
    if (FILE* f = fopen(path.c_str(), "rb")) {
        char buf[1 << 16];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0)
            text.append(buf, n);
        fclose(f);
    }
    unlink(path.c_str());
    for (auto _ : st) {
        Qel3dData* back = data_parse(text.data(), text.size(), "bench.dat", message, sizeof message);
        benchmark::DoNotOptimize(back);
        Qel3dDataFree(back, 1);
    }
    st.SetBytesProcessed((int64_t)st.iterations() * (int64_t)text.size());
}
BENCHMARK(BM_ParseGrid1000x1000)->Unit(benchmark::kMillisecond);

static void BM_SaveGrid1000x1000(benchmark::State& st)
{
    Qel3dData* d = make_grid();
    std::string path = scratch_file();
    char message[304];
    for (auto _ : st) {
        if (!Qel3dDataSave(d, path.c_str(), message, sizeof message)) {
            st.SkipWithError(message);
            break;
        }
    }
    unlink(path.c_str());
    Qel3dDataFree(d, 1);
}
BENCHMARK(BM_SaveGrid1000x1000)->Unit(benchmark::kMillisecond);
