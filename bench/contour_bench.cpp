// contour_bench.cpp - tracing speed on a large grid.
//
// A 500 x 500 grid of overlapping ripples, traced at 20 levels: many
// closed and open contours, saddles included, as a busy chart has.
#include "core/contour.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

static void BM_TraceGrid500x500x20(benchmark::State& st)
{
    const int n = 500;
    std::vector<double> x(n), y(n);
    std::vector<std::vector<double>> z(n, std::vector<double>(n));
    std::vector<double*> rows(n);
    for (int i = 0; i < n; i++)
        x[i] = y[i] = i * 0.02;
    for (int i = 0; i < n; i++) {
        for (int j = 0; j < n; j++)
            z[i][j] = std::sin(x[i] * 1.3) * std::cos(y[j] * 0.9) + 0.5 * std::sin((x[i] + y[j]) * 2.1);
        rows[i] = z[i].data();
    }
    std::vector<double> levels;
    for (int k = 0; k < 20; k++)
        levels.push_back(-1.4 + 2.8 * k / 19);
    Qel3dContourContext context{};
    context.data = { rows.data(), x.data(), y.data(), -1e300 };
    context.surface = context.data;
    context.nx = n;
    context.ny = n;
    Qel3dContourState state{};
    for (auto _ : st) {
        int ok = trace_grid(&context, levels.data(), (int)levels.size(), 1, &state);
        benchmark::DoNotOptimize(ok);
    }
    st.counters["contours"] = state.contour_count;
    free_traced_contours(&state);
}
BENCHMARK(BM_TraceGrid500x500x20)->Unit(benchmark::kMillisecond);
