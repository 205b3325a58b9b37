// surface_bench.cpp - full redraws of shaded and meshed surfaces at 800 x 600.
//
// Each iteration is the main redraw with every region changed: recompute of
// the ranges and the view, the projected-point cache, the plot cube and the
// surface cells far to near, into a memory context of the chart's size. The
// grids are smooth hills of n x n points; the wire-frame case shows the
// fast mesh path.
#include "bench_charts.h"
#include "core/redraw.h"

#include <benchmark/benchmark.h>

namespace {

using Chart = BenchSurfaceChart;

void BM_SurfaceRedrawShadedMesh(benchmark::State& st)
{
    Chart c(int(st.range(0)), 1, 1, 0);
    for (auto _ : st)
        redraw(c.g, QEL3D_CHANGED_ALL);
    st.counters["cells"] = double((st.range(0) - 1) * (st.range(0) - 1));
}

void BM_SurfaceRedrawWireMesh(benchmark::State& st)
{
    Chart c(int(st.range(0)), 1, 0, 1);
    for (auto _ : st)
        redraw(c.g, QEL3D_CHANGED_ALL);
}

}  // namespace

BENCHMARK(BM_SurfaceRedrawShadedMesh)->ArgName("n")->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SurfaceRedrawWireMesh)->ArgName("n")->Arg(100)->Unit(benchmark::kMillisecond);
