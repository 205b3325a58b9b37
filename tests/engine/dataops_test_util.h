// dataops_test_util.h - grids from formulas for the data operation tests.
#pragma once

#include "engine/qel3d_data.h"

#include <functional>
#include <memory>
#include <vector>

namespace dataops {

// Frees deeply, so a DataPtr must not hold a set whose rows belong to someone else. Null rows are
// fine.
struct DataFree {
    void operator()(Qel3dData* d) const { Qel3dDataFree(d, 1); }
};
using DataPtr = std::unique_ptr<Qel3dData, DataFree>;

using Surface = std::function<double(double x, double y)>;

// A cell becomes a hole when f returns the hole value, -999 unless the caller passes another. The
// creation result is used unchecked.
inline DataPtr regular(int nx, int ny, double x0, double y0, double xs, double ys,
                       const Surface& f, double hole = -999)
{
    DataPtr d(Qel3dDataCreateGrid(nx, ny, hole, xs, ys, x0, y0, 1));
    for (int i = 0; i < nx; i++)
        for (int j = 0; j < ny; j++)
            d->grid.values[i][j] = f(x0 + i * xs, y0 + j * ys);
    return d;
}

// The sizes come from the vectors and the positions are copied, so temporaries may be passed.
inline DataPtr irregular(const std::vector<double>& xs, const std::vector<double>& ys,
                         const Surface& f, double hole = -999)
{
    int nx = int(xs.size()), ny = int(ys.size());
    DataPtr d(Qel3dDataCreateIrGrid(nx, ny, hole, 1));
    for (int i = 0; i < nx; i++)
        d->irgrid.x[i] = xs[i];
    for (int j = 0; j < ny; j++)
        d->irgrid.y[j] = ys[j];
    for (int i = 0; i < nx; i++)
        for (int j = 0; j < ny; j++)
            d->irgrid.values[i][j] = f(xs[i], ys[j]);
    return d;
}

// Anything but a regular grid is read as an irregular one, so point data must not be passed. The
// rows stay owned by d.
inline double** rows(Qel3dData* d)
{
    return d->kind == QEL3D_DATA_GRID ? d->grid.values : d->irgrid.values;
}

}  // namespace dataops
