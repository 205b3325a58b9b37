// contour_levels.cpp - the levels a graph contours at, and value bands.
//
// Linear levels are spread evenly over the contour value range and each is
// printed with just enough digits to tell neighbours apart and read back,
// so legends and level files show the same numbers the tracer used. Table
// levels are used as given. Invariant: the levels in use are ascending
// (non-decreasing when rounding makes neighbours equal) and finite.
#include "core/contour.h"

#include "core/contour_files.h"
#include "core/graph.h"
#include "core/messages.h"
#include "engine/qel3d_util.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Contour range ends at or beyond this are the "not set" sentinel.
const double range_unset = 1e308;

bool range_end_usable(double v)
{
    return std::isfinite(v) && std::fabs(v) < range_unset;
}

// The printf format that rounds levels zlo + i*step to their telling
// digits: an exponent form for very large or very small steps, else a
// fixed form with one digit past the step's first significant digit.
void level_format(double zlo, double zhi, double step, char* format, size_t size)
{
    double r = step;
    if (step + 1.0 == 1.0)  // the step is lost against 1: use an end
        r = (zlo == 0.0) ? zhi : zlo;
    int f = decimal_places(r);
    int dlo = decimal_places(zlo), dhi = decimal_places(zhi);
    int m = dlo < dhi ? dlo : dhi;  // position of the end of larger magnitude
    if (f < -5 || (f > 0 && m > 4))
        snprintf(format, size, "%%.%dlE", std::max(f - m + 1, 0));
    else
        snprintf(format, size, "%%.%dlf", std::max(f + 1, 0));
}

} // namespace

int linear_levels(double zlo, double zhi, int n, double* levels)
{
    if (n < 1 || !range_end_usable(zlo) || !range_end_usable(zhi) || zlo == zhi)
        return 0;
    n = std::min(n, (int)QEL3D_MAX_LINEAR_LEVELS);
    double step = (n == 1) ? (zhi - zlo) / 2 : (zhi - zlo) / (n - 1);
    char format[32];
    level_format(zlo, zhi, step, format, sizeof format);
    for (int i = 0; i < n; i++) {
        double v = zlo + i * step;
        char text[512];
        int len = c_snprintf(text, sizeof text, format, v);
        // A print that did not fit keeps the exact value rather than a cut one.
        levels[i] = (len > 0 && (size_t)len < sizeof text) ? c_strtod(text, nullptr) : v;
    }
    return n;
}

int levels_band(const double* levels, int count, double value)
{
    int k = 0;
    while (k < count && levels[k] < value)
        k++;
    return k;
}

void compute_levels(Qel3dGraph* graph)
{
    if (!graph)
        return;
    Qel3dContourState* s = &graph->contour;
    free(s->levels);
    s->levels = nullptr;
    s->level_count = 0;
    const Qel3dDistnTable* table = graph->distn_table;
    if (graph->distn_method == 1 && table) {
        int n = table->values ? std::max(table->count, 0) : 0;
        s->levels = (double*)malloc((size_t)std::max(n, 1) * sizeof(double));
        if (!s->levels)
            return;
        if (n > 0)
            memcpy(s->levels, table->values, (size_t)n * sizeof(double));
        s->level_count = n;
        return;
    }
    s->levels = (double*)malloc(QEL3D_MAX_LINEAR_LEVELS * sizeof(double));
    if (!s->levels)
        return;
    s->level_count = linear_levels(graph->contour_low, graph->contour_high,
                                   graph->num_distn_levels, s->levels);
}

int level_band(const Qel3dGraph* graph, double value)
{
    if (!graph || !graph->contour.levels)
        return 0;
    return levels_band(graph->contour.levels, graph->contour.level_count, value);
}

Qel3dDistnTable* get_distn_table(Qel3dGraph* graph)
{
    if (!graph)
        return nullptr;
    if (graph->distn_method == 1)
        return copy_distn_table(graph->distn_table, 0);
    Qel3dDistnTable* table = (Qel3dDistnTable*)calloc(1, sizeof(Qel3dDistnTable));
    if (!table) {
        report_message(graph, "Can't allocate space for distribution table");
        return nullptr;
    }
    if (!graph->contour.levels)
        compute_levels(graph);
    int n = graph->contour.levels ? graph->contour.level_count : 0;
    if (n == 0)
        return table;
    table->values = (double*)malloc((size_t)n * sizeof(double));
    if (!table->values) {
        report_message(graph, "Can't allocate space for distribution table entries");
        free(table);
        return nullptr;
    }
    memcpy(table->values, graph->contour.levels, (size_t)n * sizeof(double));
    table->count = n;
    return table;
}
