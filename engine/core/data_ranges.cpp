// data_ranges.cpp - validating the graph's data and working out its ranges.
//
// At a full recompute the surface and zone data are validated, the default
// axis bounds, spacings and the visible window are taken from the surface
// positions, and the Z and contour ranges from the values in view. Every
// range that leaves here is finite with its low end below its high end:
// holes and non-finite values never enter a range, a view with nothing but
// holes falls back to a previous range only when that range is complete,
// and an axis with a single position is widened like a single point, so
// that no later scale divides by a zero extent.

#include "derived_data.h"

#include "graph.h"
#include "messages.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr double kUnset = 1e308;  // an axis bound or range end not set

// Lowest and highest of the values offered.
struct Extent {
    double lo    = INFINITY;
    double hi    = -INFINITY;
    bool   found = false;

    void add(double v)
    {
        if (v < lo)
            lo = v;
        if (v > hi)
            hi = v;
        found = true;
    }
};

bool is_set(double v)
{
    return v != kUnset && std::isfinite(v);
}

// Data validation messages of one resource, printed only with DEBUG.
void report_invalid(const Qel3dGraph* graph, const char* resource, const char* reason)
{
    report_message(graph, "QEL/3d: Error in %s.\n", resource);
    report_message(graph, "        %s.\n", reason);
}

// The record must still describe the data set it was built from: a caller
// that resized or replaced arrays without setting the resource again would
// otherwise send the drawing code through stale sizes.
bool record_matches(const Qel3dDerivedData& r, const Qel3dData* d)
{
    switch (d->kind) {
    case QEL3D_DATA_GRID:
        return r.kind == d->kind && r.nx == d->grid.nx && r.ny == d->grid.ny
            && r.values == d->grid.values;
    case QEL3D_DATA_IRGRID:
        return r.kind == d->kind && r.nx == d->irgrid.nx && r.ny == d->irgrid.ny
            && r.values == d->irgrid.values && r.x == d->irgrid.x && r.y == d->irgrid.y;
    case QEL3D_POINT:
        return r.kind == d->kind && r.nseries == d->point.nseries
            && r.series == d->point.series;
    default:
        return false;
    }
}

// Validates one data resource into its record's usable flag.
void validate_resource(Qel3dGraph* graph, const Qel3dData* data, Qel3dDerivedData& record,
                       const char* resource)
{
    char message[QEL3D_VALIDATE_MESSAGE_SIZE] = "";
    record.usable = validate_data(data, message, sizeof message);
    if (record.usable && !record_matches(record, data)) {
        record.usable = 0;
        snprintf(message, sizeof message, "Data set changed since it was given; set it again");
    }
    if (data && !record.usable)
        report_invalid(graph, resource, message);
}

// Spacing of a regular grid's axis: its first step, or for one position
// the rule of smallest_spacing.
double regular_spacing(const double* p, int n)
{
    return n > 1 ? p[1] - p[0] : smallest_spacing(p, n);
}

// Widens the bounds of an axis whose data is a single position, which the
// default bounds would otherwise give a zero extent.
void widen_single_position(double* min, double* max, int* min_flag, int* max_flag,
                           const double* p, int n)
{
    if (n == 1 && !(*min < *max))
        fix_range(min, max, min_flag, max_flag, p[0], p[0]);
}

// Extent of the values of `d` (the surface or the zone data) in the visible
// window, over the cells where neither d's nor the surface's value is a hole.
Extent window_extent(const Qel3dGraph* g, const Qel3dDerivedData& d)
{
    const Qel3dDerivedData& s = g->surface_derived;
    Extent e;
    for (int i = g->first_x_index; i <= g->last_x_index; i++) {
        for (int j = g->first_y_index; j <= g->last_y_index; j++) {
            double v = d.values[i][j];
            if (v != d.hole && s.values[i][j] != s.hole && std::isfinite(v))
                e.add(v);
        }
    }
    return e;
}

// The range of a window holding only holes: the previous range when it is a
// whole one, else [0, 1]; `kept` or `reset` says which.
void range_of_holes(const Qel3dGraph* g, const char* resource, double* lo, double* hi,
                    double prev_lo, double prev_hi, const char* kept, const char* reset)
{
    report_message(g, "QEL/3d: Warning on %s.\n", resource);
    report_message(g, "        Viewing portion contains only holes.\n");
    if (is_set(prev_lo) && is_set(prev_hi) && prev_lo <= prev_hi) {
        *lo = prev_lo;
        *hi = prev_hi;
        report_message(g, "        %s\n", kept);
    } else {
        *lo = 0;
        *hi = 1;
        report_message(g, "        %s\n", reset);
    }
}

void derive_z_range(Qel3dGraph* g)
{
    Extent e = window_extent(g, g->surface_derived);
    if (e.found) {
        g->zmin_derived = e.lo;
        g->zmax_derived = e.hi;
        return;
    }
    range_of_holes(g, "XtNqel3dSurfaceData", &g->zmin_derived, &g->zmax_derived, g->zmin,
                   g->zmax, "Previous Z range maintained.", "Z range set to [0, 1].");
}

void derive_contour_range(Qel3dGraph* g)
{
    if (!g->zone_derived.usable) {
        g->contour_low = g->zmin_derived;
        g->contour_high = g->zmax_derived;
        if (g->type == 1) {
            // bars rise from ZORIGIN, so the levels cover it
            g->contour_low = std::fmin(g->contour_low, g->zorigin);
            g->contour_high = std::fmax(g->contour_high, g->zorigin);
        }
        return;
    }
    Extent e = window_extent(g, g->zone_derived);
    if (e.found) {
        g->contour_low = e.lo;
        g->contour_high = e.hi;
        return;
    }
    range_of_holes(g, "XtNqel3dZoneData", &g->contour_low, &g->contour_high, g->contour_low,
                   g->contour_high, "Previous distribution levels maintained.",
                   "Distribution range set to [0, 1].");
}

// One axis of the visible window: its first and last index.
struct WindowAxis {
    int first, last;
};

// Indices of [lo, hi] on positions p; `pair` asks for at least two indices,
// as a surface (or bars in a format that needs neighbours) does.
WindowAxis window_axis(double lo, double hi, const double* p, int n, bool pair)
{
    WindowAxis w;
    w.first = lower_index(lo, p, n);
    w.last = lower_index(hi, p, n);
    int first_found = w.first;
    // hi between positions: the window reaches the next position
    if (p[w.last] - hi + 1 != 1)
        w.last = w.last + 1 < n - 1 ? w.last + 1 : n - 1;
    if (pair && w.last <= first_found) {
        if (w.last == n - 1)
            w.first = w.last - 1;
        else
            w.last = first_found + 1;
    }
    if (w.first < 0)
        w.first = 0;
    if (w.last > n - 1)
        w.last = n - 1;
    // reversed bounds never give a negative count
    if (w.last < w.first)
        w.last = w.first;
    return w;
}

void report_bad_bound(const Qel3dGraph* g, const char* resource, double value)
{
    report_message(g, "QEL/3d: Warning on %s.\n", resource);
    report_message(g, "        Value specified: %g is invalid.\n", value);
    report_message(g, "        Using default value!\n");
}

}  // namespace

void fix_range(double* min, double* max, int* min_use_default, int* max_use_default,
               double data_min, double data_max)
{
    if (!min || !max || !min_use_default || !max_use_default)
        return;
    // written as !(min < max) so that a NaN bound is fixed too
    if (!(*min < *max) && !*max_use_default) {
        *max_use_default = 1;
        *max = data_max;
    }
    if (!(*min < *max) && !*min_use_default) {
        *min_use_default = 1;
        *min = data_min;
    }
    if (*min < *max)
        return;
    double a = data_min, b = data_max;
    if (!std::isfinite(a) || !std::isfinite(b)) {
        a = 0;
        b = 1;
    }
    // push the ends apart by the first power of ten that changes a
    for (double step = 1; a >= b; step *= 10) {
        b = a + step;
        a = a - (b - a);
    }
    *min = a;
    *max = b;
}

void compute_visible_window(Qel3dGraph* g)
{
    if (!g)
        return;
    const Qel3dDerivedData& s = g->surface_derived;
    if (!s.usable || s.kind == QEL3D_POINT || s.nx <= 0 || s.ny <= 0)
        return;
    WindowAxis wx = window_axis(g->xmin, g->xmax, s.x, s.nx, g->type == 0 || g->xbar_format != 0);
    WindowAxis wy = window_axis(g->ymin, g->ymax, s.y, s.ny, g->type == 0 || g->ybar_format != 0);
    g->first_x_index = wx.first;
    g->last_x_index = wx.last;
    g->first_y_index = wy.first;
    g->last_y_index = wy.last;
    g->first_x = s.x[wx.first];
    g->first_y = s.y[wy.first];
    g->num_x_indices = wx.last - wx.first + 1;
    g->num_y_indices = wy.last - wy.first + 1;
}

void point_data_ranges(Qel3dGraph* g)
{
    if (!g || !g->surface_derived.usable)
        return;
    const Qel3dDerivedData& s = g->surface_derived;
    Extent x, y, z;
    for (int k = 0; s.series && k < s.nseries; k++) {
        const Qel3dSeries& series = s.series[k];
        for (int i = 0; i < series.npoints; i++) {
            const Qel3dTriple& t = series.points[i];
            if (t.x == s.hole || t.y == s.hole || t.z == s.hole)
                continue;
            if (!std::isfinite(t.x) || !std::isfinite(t.y) || !std::isfinite(t.z))
                continue;
            x.add(t.x);
            y.add(t.y);
            z.add(t.z);
        }
    }
    if (!x.found) {
        report_message(g, "QEL/3d: Warning on XtNqel3dSurfaceData.\n");
        report_message(g, "        Data set contains only holes.\n");
        x.lo = y.lo = z.lo = 0;
        x.hi = y.hi = z.hi = 1;
    }
    if (g->xmin_use_default || g->xmin == kUnset)
        g->xmin = x.lo;
    if (g->xmax_use_default || g->xmax == kUnset)
        g->xmax = x.hi;
    if (g->ymin_use_default || g->ymin == kUnset)
        g->ymin = y.lo;
    if (g->ymax_use_default || g->ymax == kUnset)
        g->ymax = y.hi;
    fix_range(&g->xmin, &g->xmax, &g->xmin_use_default, &g->xmax_use_default, x.lo, x.hi);
    fix_range(&g->ymin, &g->ymax, &g->ymin_use_default, &g->ymax_use_default, y.lo, y.hi);
    g->zmin_derived = z.lo;
    g->zmax_derived = z.hi;
    check_z_range(g);
}

void check_z_range(Qel3dGraph* g)
{
    if (!g)
        return;
    if (!g->zmin_use_default && (g->zmin > g->zmin_derived || g->zmin == kUnset)) {
        report_bad_bound(g, "XtNqel3dZMin", g->zmin);
        g->zmin_use_default = 1;
    }
    if (g->zmin_use_default)
        g->zmin = g->zmin_derived;
    if (!g->zmax_use_default && (g->zmax_derived > g->zmax || g->zmax == kUnset)) {
        report_bad_bound(g, "XtNqel3dZMax", g->zmax);
        g->zmax_use_default = 1;
    }
    if (g->zmax_use_default)
        g->zmax = g->zmax_derived;
    fix_range(&g->zmin, &g->zmax, &g->zmin_use_default, &g->zmax_use_default, g->zmin_derived,
              g->zmax_derived);
}

void compute_data_ranges(Qel3dGraph* g)
{
    if (!g)
        return;
    Qel3dDerivedData& s = g->surface_derived;
    Qel3dDerivedData& z = g->zone_derived;
    validate_resource(g, g->surface_data, s, "XtNqel3dSurfaceData");
    validate_resource(g, g->zone_data, z, "XtNqel3dZoneData");
    if (s.usable && z.usable) {
        char message[QEL3D_VALIDATE_MESSAGE_SIZE] = "";
        z.usable = same_grid(g->surface_data, g->zone_data, message, sizeof message);
        if (!z.usable)
            report_invalid(g, "XtNqel3dZoneData", message);
    }

    if (s.kind == QEL3D_POINT) {
        point_data_ranges(g);
    } else if (s.usable) {
        if (g->xmin_use_default || g->xmin == kUnset)
            g->xmin = s.x[0];
        if (g->xmax_use_default || g->xmax == kUnset)
            g->xmax = s.x[s.nx - 1];
        if (g->ymin_use_default || g->ymin == kUnset)
            g->ymin = s.y[0];
        if (g->ymax_use_default || g->ymax == kUnset)
            g->ymax = s.y[s.ny - 1];
        widen_single_position(&g->xmin, &g->xmax, &g->xmin_use_default, &g->xmax_use_default,
                              s.x, s.nx);
        widen_single_position(&g->ymin, &g->ymax, &g->ymin_use_default, &g->ymax_use_default,
                              s.y, s.ny);

        if (s.kind == QEL3D_DATA_GRID) {
            g->min_x_spacing = regular_spacing(s.x, s.nx);
            g->min_y_spacing = regular_spacing(s.y, s.ny);
        } else {
            g->min_x_spacing = smallest_spacing(s.x, s.nx);
            g->min_y_spacing = smallest_spacing(s.y, s.ny);
        }
        compute_visible_window(g);
        derive_z_range(g);
        check_z_range(g);
        derive_contour_range(g);
    }
    g->computed = 0;
}
