// archive_bench.cpp - reading and writing a million doubles through
// CArchive over a memory file, the cost of a large chart archive's values.
#include "platform/framework/archive.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kValues = 1000000;

void BM_ArchiveReadDoubles(benchmark::State& state)
{
    // Filled once, outside the timing; every timed pass reads these same bytes.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        for (int i = 0; i < kValues; i++)
            ar << (double)i * 0.5;
        // Flushes the values still in the archive's buffer, so the file is complete before a
        // loading archive opens on it.
        ar.Close();
    }
    for (auto _ : state) {
        // Storing, like each earlier pass, leaves the position past the data, so rewind before the
        // archive starts reading.
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        double sum = 0, v;
        for (int i = 0; i < kValues; i++) {
            ar >> v;
            sum += v;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_ArchiveReadDoubles)->Unit(benchmark::kMillisecond);

void BM_ArchiveWriteDoubles(benchmark::State& state)
{
    for (auto _ : state) {
        // A new file per iteration, so its growth from empty, in steps of 2048 bytes, is timed
        // too.
        CMemFile file(2048);
        CArchive ar(&file, CArchive::store);
        for (int i = 0; i < kValues; i++)
            ar << (double)i * 0.5;
        // Must precede GetLength, which would otherwise miss what is still buffered.
        ar.Close();
        benchmark::DoNotOptimize(file.GetLength());
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_ArchiveWriteDoubles)->Unit(benchmark::kMillisecond);

}  // namespace
