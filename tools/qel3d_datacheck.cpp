// qel3d_datacheck.cpp - checks data files the way the chart reads them.
//
// For each file named on the command line it prints the kind, the sizes and
// the ranges of the data, or the reader's message when the file is refused;
// a file that loads but that a chart would not draw (the graph's own
// validation refuses it) gets the reason. The exit status is 0 when every
// file loaded and can be drawn, 1 otherwise and 2 for a usage error, so
// scripts can test a folder of files.

#include "engine/qel3d_data.h"

#include "core/derived_data.h"

#include <cmath>
#include <cstdio>

namespace {

// Lowest and highest of the values seen, and how many there were.
struct Range {
    double lo = INFINITY;
    double hi = -INFINITY;
    long long count = 0;
};

void widen(Range& r, double v)
{
    if (v < r.lo)
        r.lo = v;
    if (v > r.hi)
        r.hi = v;
    r.count++;
}

void print_range(const char* axis, const Range& r)
{
    if (r.count == 0)
        printf("  %s: no values\n", axis);
    else
        printf("  %s: %.10g .. %.10g\n", axis, r.lo, r.hi);
}

// Prints z over the values that are not holes, and how many holes there are.
void print_values(double* const* values, int nx, int ny, double hole)
{
    Range z;
    long long holes = 0;
    for (int i = 0; i < nx; i++) {
        for (int j = 0; j < ny; j++) {
            if (values[i][j] == hole)
                holes++;
            else
                widen(z, values[i][j]);
        }
    }
    print_range("z", z);
    printf("  %lld values, %lld holes\n", z.count + holes, holes);
}

void print_positions(const char* axis, const double* p, int n)
{
    Range r;
    for (int i = 0; i < n; i++)
        widen(r, p[i]);
    print_range(axis, r);
}

void describe(const char* name, const Qel3dData* d)
{
    switch (d->kind) {
    case QEL3D_DATA_GRID: {
        const Qel3dGridData& g = d->grid;
        printf("%s: GRID %d x %d, hole value %.10g\n", name, g.nx, g.ny, g.hole);
        if (g.nx > 0)
            printf("  x: %.10g .. %.10g, step %.10g\n", g.xorigin,
                   g.xorigin + (g.nx - 1) * g.xstep, g.xstep);
        if (g.ny > 0)
            printf("  y: %.10g .. %.10g, step %.10g\n", g.yorigin,
                   g.yorigin + (g.ny - 1) * g.ystep, g.ystep);
        print_values(g.values, g.nx, g.ny, g.hole);
        break;
    }
    case QEL3D_DATA_IRGRID: {
        const Qel3dIrGridData& g = d->irgrid;
        printf("%s: IRGRID %d x %d, hole value %.10g\n", name, g.nx, g.ny, g.hole);
        print_positions("x", g.x, g.nx);
        print_positions("y", g.y, g.ny);
        print_values(g.values, g.nx, g.ny, g.hole);
        break;
    }
    case QEL3D_POINT: {
        const Qel3dPointData& p = d->point;
        printf("%s: POINT, %d series, hole value %.10g\n", name, p.nseries, p.hole);
        Range x, y, z;
        long long holes = 0;
        for (int s = 0; s < p.nseries; s++) {
            printf("  series %d: %d points\n", s, p.series[s].npoints);
            for (int k = 0; k < p.series[s].npoints; k++) {
                const Qel3dTriple& t = p.series[s].points[k];
                if (t.x == p.hole || t.y == p.hole || t.z == p.hole) {
                    holes++;
                    continue;
                }
                widen(x, t.x);
                widen(y, t.y);
                widen(z, t.z);
            }
        }
        print_range("x", x);
        print_range("y", y);
        print_range("z", z);
        printf("  %lld points, %lld holes\n", x.count + holes, holes);
        break;
    }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: %s file.dat...\n", argv[0]);
        return 2;
    }
    int status = 0;
    for (int k = 1; k < argc; k++) {
        char message[512];
        Qel3dData* d = Qel3dDataLoad(argv[k], message, sizeof message);
        if (!d) {
            fprintf(stderr, "%s: refused: %s\n", argv[k], message);
            status = 1;
            continue;
        }
        describe(argv[k], d);
        char reason[QEL3D_VALIDATE_MESSAGE_SIZE];
        if (!validate_data(d, reason, sizeof reason)) {
            printf("  not drawable: %s\n", reason);
            status = 1;
        }
        Qel3dDataFree(d, 1);
    }
    return status;
}
