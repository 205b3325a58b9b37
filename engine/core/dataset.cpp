// dataset.cpp - creating, copying, editing and freeing data sets.
//
// All memory comes from data_calloc (calloc underneath, which checks the
// count times the element size for overflow), so no size reaches an
// allocation unchecked and tests can fail any one allocation. Every array
// has at least one slot even for a size of 0, and a creator that fails part
// way frees what it made with the same deep free the caller would use:
// a half-built record is always one that Qel3dDataFree can take, because
// unset pointers are NULL and the sizes are set before the arrays are filled.

#include "dataset_p.h"

#include "graph_ops.h"
#include "messages.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

int fail_countdown;  // data_calloc calls until one fails; 0: none fails

// A slot count for an array sized by n: empty arrays still get one slot.
size_t slots(int n)
{
    return n > 0 ? (size_t)n : 1;
}

double* alloc_doubles(int n)
{
    return (double*)data_calloc(slots(n), sizeof(double));
}

Qel3dData* alloc_record(int kind)
{
    Qel3dData* data = (Qel3dData*)data_calloc(1, sizeof(Qel3dData));
    if (data)
        data->kind = kind;
    return data;
}

// Sets the fields both grid layouts share and allocates the row pointers.
template <class Grid>
bool init_grid(Grid& g, int nx, int ny, double hole)
{
    g.nx = nx;
    g.ny = ny;
    g.hole = hole;
    g.values = (double**)data_calloc(slots(nx), sizeof(double*));
    return g.values != nullptr;
}

// New grid record of either kind with its row pointers; NULL for negative
// sizes or when memory runs out.
Qel3dData* alloc_grid_record(int kind, int nx, int ny, double hole)
{
    if (nx < 0 || ny < 0)
        return nullptr;
    Qel3dData* data = alloc_record(kind);
    if (!data)
        return nullptr;
    bool ok = kind == QEL3D_DATA_GRID ? init_grid(data->grid, nx, ny, hole)
                                      : init_grid(data->irgrid, nx, ny, hole);
    if (!ok) {
        free(data);
        return nullptr;
    }
    return data;
}

// Gives each of the nx rows max(ny, 1) zeros; 0 when memory runs out (the
// rows made so far stay in `values` for the caller's deep free).
int alloc_rows(double** values, int nx, int ny)
{
    for (int i = 0; i < nx; i++) {
        values[i] = alloc_doubles(ny);
        if (!values[i])
            return 0;
    }
    return 1;
}

void free_rows(double** values, int nx)
{
    if (!values)
        return;
    for (int i = 0; i < nx; i++)
        free(values[i]);
}

// Rows present for an nx by ny grid? Rows only matter when there are cells.
int rows_present(double* const* values, int nx, int ny)
{
    if (nx <= 0 || ny <= 0)
        return values != nullptr;
    if (!values)
        return 0;
    for (int i = 0; i < nx; i++) {
        if (!values[i])
            return 0;
    }
    return 1;
}

void copy_rows(double** dst, double* const* src, int nx, int ny)
{
    if (ny <= 0)
        return;
    for (int i = 0; i < nx; i++)
        memcpy(dst[i], src[i], (size_t)ny * sizeof(double));
}

// Replaces matches of `old_value` among n doubles; answers how many.
long long replace_values(double* v, size_t n, double old_value, double new_value)
{
    long long count = 0;
    for (size_t k = 0; k < n; k++) {
        if (v[k] == old_value) {
            v[k] = new_value;
            count++;
        }
    }
    return count;
}

}  // namespace

void* data_calloc(size_t count, size_t size)
{
    if (fail_countdown > 0 && --fail_countdown == 0)
        return nullptr;
    return calloc(count, size);
}

void data_fail_nth_alloc(int n)
{
    fail_countdown = n > 0 ? n : 0;
}

int data_arrays_present(const Qel3dData* data)
{
    if (!data)
        return 0;
    switch (data->kind) {
    case QEL3D_DATA_GRID:
        return data->grid.nx >= 0 && data->grid.ny >= 0
            && rows_present(data->grid.values, data->grid.nx, data->grid.ny);
    case QEL3D_DATA_IRGRID: {
        const Qel3dIrGridData& g = data->irgrid;
        // positions are needed even without cells: they are axis positions
        return g.nx >= 0 && g.ny >= 0 && (g.nx == 0 || g.x) && (g.ny == 0 || g.y)
            && rows_present(g.values, g.nx, g.ny);
    }
    case QEL3D_POINT: {
        const Qel3dPointData& p = data->point;
        if (p.nseries < 0 || !p.series)
            return 0;
        for (int s = 0; s < p.nseries; s++) {
            if (p.series[s].npoints < 0 || (p.series[s].npoints > 0 && !p.series[s].points))
                return 0;
        }
        return 1;
    }
    default:
        return 0;
    }
}

Qel3dData* Qel3dDataCreateGrid(int nx, int ny, double hole, double xstep, double ystep,
                               double xorigin, double yorigin, int allocate)
{
    Qel3dData* data = alloc_grid_record(QEL3D_DATA_GRID, nx, ny, hole);
    if (!data)
        return nullptr;
    Qel3dGridData& g = data->grid;
    g.xstep = xstep;
    g.ystep = ystep;
    g.xorigin = xorigin;
    g.yorigin = yorigin;
    if (allocate && !alloc_rows(g.values, nx, ny)) {
        Qel3dDataFree(data, 1);
        return nullptr;
    }
    return data;
}

Qel3dData* Qel3dDataCreateIrGrid(int nx, int ny, double hole, int allocate)
{
    Qel3dData* data = alloc_grid_record(QEL3D_DATA_IRGRID, nx, ny, hole);
    if (!data)
        return nullptr;
    Qel3dIrGridData& g = data->irgrid;
    if (allocate) {
        g.x = alloc_doubles(nx);
        g.y = alloc_doubles(ny);
        if (!g.x || !g.y || !alloc_rows(g.values, nx, ny)) {
            Qel3dDataFree(data, 1);
            return nullptr;
        }
    }
    return data;
}

Qel3dData* Qel3dDataCreatePoint(int nseries, int npoints, double hole, int allocate)
{
    if (nseries < 0 || (allocate && npoints < 0))
        return nullptr;
    Qel3dData* data = alloc_record(QEL3D_POINT);
    if (!data)
        return nullptr;
    Qel3dPointData& p = data->point;
    p.nseries = nseries;
    p.hole = hole;
    p.series = (Qel3dSeries*)data_calloc(slots(nseries), sizeof(Qel3dSeries));
    int ok = p.series != nullptr;
    for (int s = 0; ok && allocate && s < nseries; s++) {
        p.series[s].points = (Qel3dTriple*)data_calloc(slots(npoints), sizeof(Qel3dTriple));
        ok = p.series[s].points != nullptr;
        if (ok)
            p.series[s].npoints = npoints;
    }
    if (!ok) {
        Qel3dDataFree(data, 1);
        return nullptr;
    }
    return data;
}

int Qel3dDataSetSeriesSize(Qel3dSeries* series, int n)
{
    if (!series || n < 0)
        return 0;
    free(series->points);
    series->points = nullptr;
    series->npoints = 0;
    if (n == 0)
        return 1;
    series->points = (Qel3dTriple*)data_calloc((size_t)n, sizeof(Qel3dTriple));
    if (!series->points)
        return 0;
    series->npoints = n;
    return 1;
}

void Qel3dDataFree(Qel3dData* data, int deep)
{
    if (!data)
        return;
    release_data_set(data);
    switch (data->kind) {
    case QEL3D_DATA_GRID:
        if (deep)
            free_rows(data->grid.values, data->grid.nx);
        free(data->grid.values);
        break;
    case QEL3D_DATA_IRGRID:
        if (deep) {
            free(data->irgrid.x);
            free(data->irgrid.y);
            free_rows(data->irgrid.values, data->irgrid.nx);
        }
        free(data->irgrid.values);
        break;
    case QEL3D_POINT:
        if (deep && data->point.series) {
            for (int s = 0; s < data->point.nseries; s++)
                free(data->point.series[s].points);
        }
        free(data->point.series);
        break;
    default:
        // unknown layout: only the record itself is known to be ours
        break;
    }
    free(data);
}

Qel3dData* Qel3dDataCopy(const Qel3dData* data)
{
    if (!data)
        return nullptr;
    if (data->kind < QEL3D_DATA_GRID || data->kind > QEL3D_POINT) {
        report_message(nullptr, "Qel3dDataCopy: Unrecognized Qel3d Data type!\n");
        return nullptr;
    }
    if (!data_arrays_present(data))
        return nullptr;

    Qel3dData* copy = nullptr;
    switch (data->kind) {
    case QEL3D_DATA_GRID: {
        const Qel3dGridData& g = data->grid;
        copy = Qel3dDataCreateGrid(g.nx, g.ny, g.hole, g.xstep, g.ystep, g.xorigin, g.yorigin, 1);
        if (copy)
            copy_rows(copy->grid.values, g.values, g.nx, g.ny);
        break;
    }
    case QEL3D_DATA_IRGRID: {
        const Qel3dIrGridData& g = data->irgrid;
        copy = Qel3dDataCreateIrGrid(g.nx, g.ny, g.hole, 1);
        if (copy) {
            if (g.nx > 0)
                memcpy(copy->irgrid.x, g.x, (size_t)g.nx * sizeof(double));
            if (g.ny > 0)
                memcpy(copy->irgrid.y, g.y, (size_t)g.ny * sizeof(double));
            copy_rows(copy->irgrid.values, g.values, g.nx, g.ny);
        }
        break;
    }
    case QEL3D_POINT: {
        const Qel3dPointData& p = data->point;
        copy = Qel3dDataCreatePoint(p.nseries, 1, p.hole, 0);
        for (int s = 0; copy && s < p.nseries; s++) {
            const Qel3dSeries& from = p.series[s];
            Qel3dSeries& to = copy->point.series[s];
            to.points = (Qel3dTriple*)data_calloc(slots(from.npoints), sizeof(Qel3dTriple));
            if (!to.points) {
                Qel3dDataFree(copy, 1);
                return nullptr;
            }
            to.npoints = from.npoints;
            if (from.npoints > 0)
                memcpy(to.points, from.points, (size_t)from.npoints * sizeof(Qel3dTriple));
        }
        break;
    }
    }
    return copy;
}

int Qel3dDataUpdateDataValue(Qel3dData* data, double old_value, double new_value)
{
    if (!data)
        return 0;
    if (data->kind < QEL3D_DATA_GRID || data->kind > QEL3D_POINT) {
        report_message(nullptr, "Qel3dDataUpdateDataValue: Unrecognized Qel3d Data type!\n");
        return 0;
    }
    if (!data_arrays_present(data))
        return 0;

    long long count = 0;
    if (data->kind == QEL3D_POINT) {
        for (int s = 0; s < data->point.nseries; s++) {
            Qel3dSeries& series = data->point.series[s];
            for (int k = 0; k < series.npoints; k++) {
                Qel3dTriple& t = series.points[k];
                count += replace_values(&t.x, 1, old_value, new_value)
                       + replace_values(&t.y, 1, old_value, new_value)
                       + replace_values(&t.z, 1, old_value, new_value);
            }
        }
    } else {
        int nx = data->kind == QEL3D_DATA_GRID ? data->grid.nx : data->irgrid.nx;
        int ny = data->kind == QEL3D_DATA_GRID ? data->grid.ny : data->irgrid.ny;
        double** values = data->kind == QEL3D_DATA_GRID ? data->grid.values : data->irgrid.values;
        for (int i = 0; ny > 0 && i < nx; i++)
            count += replace_values(values[i], (size_t)ny, old_value, new_value);
    }
    return count > INT_MAX ? INT_MAX : (int)count;
}
