// bench_charts.h - the chart data the benchmarks share.
//
// Smooth hills with a ripple over [-3, 3] squared: every cell differs from
// its neighbours, so no drawing shortcut for flat or repeated cells hides
// the per-cell cost.
#pragma once

#include "engine/qel3d_data.h"

#include <cmath>

// A new n x n grid owned by the caller (free it deep).
inline Qel3dData* bench_hills(int n)
{
    double step = 6.0 / (n - 1);
    Qel3dData* data = Qel3dDataCreateGrid(n, n, -999, step, step, -3, -3, 1);
    if (!data)
        return nullptr;
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++) {
            double x = -3 + i * step, y = -3 + j * step;
            data->grid.values[i][j] = 3 * std::exp(-x * x - (y + 1) * (y + 1)) -
                                      std::exp(-(x + 1) * (x + 1) - y * y) +
                                      0.3 * std::sin(x) * std::cos(y);
        }
    return data;
}
