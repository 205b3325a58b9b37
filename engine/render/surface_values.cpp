// surface_values.cpp - the height of the surface at a point, and the height
// that puts a grid point under the mouse.
//
// Both read the derived surface record and never write the graph. The
// height query interpolates in the grid cell holding the point (a point on
// the last line uses the cell before it); the drag query moves one data
// point along z only, so it solves the projection for the z whose pixel is
// nearest the mouse along the point's projected vertical line.
#include "core/messages.h"
#include "picking.h"
#include "view.h"

#include "engine/qel3d.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr double NO_ANSWER = 1e308;

}  // namespace

double Qel3dZInterpolate(Qel3dGraph* graph, double x, double y)
{
    if (!graph)
        return 0;
    const Qel3dDerivedData& d = graph->surface_derived;
    if (d.kind == QEL3D_POINT)
        return d.hole;
    // No grid built: nothing can be answered.
    if (d.kind == 0 || d.nx < 1 || d.ny < 1 || !d.values)
        return NO_ANSWER;
    char message[160] = "";
    // Written so that a NaN coordinate counts as outside.
    if (!(x >= d.x[0] && x <= d.x[d.nx - 1] && y >= d.y[0] && y <= d.y[d.ny - 1]))
        snprintf(message, sizeof message, "\nPoint --> (%G,%G) not inside xy-grid!", x, y);
    if (graph->type != 0) {
        size_t used = strlen(message);
        snprintf(message + used, sizeof message - used,
                 "\nData must be of type QEL3D_TYPE_SURFACE!");
    }
    if (message[0]) {
        report_message(graph, "Qel3dZInterpolate: %s\n", message);
        return NO_ANSWER;
    }
    int i = lower_index(x, d.x, d.nx), j = lower_index(y, d.y, d.ny);
    // A single row or column has no cell before it: the cell degenerates to
    // a line and interpolates along the other axis only.
    if (i == d.nx - 1 && d.nx > 1)
        i--;
    if (j == d.ny - 1 && d.ny > 1)
        j--;
    if (cell_has_hole(graph, i, j))
        return d.hole;
    return interpolate_cell_z(graph, i, j, x, y);
}

double Qel3dComputeZValue(Qel3dGraph* graph, int row, int column, int px, int py)
{
    static const char* const caller = "Qel3dComputeZValue";
    if (!graph)
        return 0;
    const Qel3dDerivedData& d = graph->surface_derived;
    double x, y, z;
    if (d.kind == QEL3D_POINT) {
        if (row < 0 || row >= d.nseries) {
            report_message(graph, "%s: Series %d out of range!\n", caller, row);
            return d.hole;
        }
        if (column < 0 || column >= d.series[row].npoints) {
            report_message(graph, "%s: Point value %d out of range in series %d!\n", caller,
                           column, row);
            return d.hole;
        }
        const Qel3dTriple& p = d.series[row].points[column];
        x = p.x, y = p.y, z = p.z;
    } else if (d.kind == 0 || !d.values) {
        return NO_ANSWER;   // no surface data: no view to solve against
    } else {
        if (row < 0 || row >= d.nx || column < 0 || column >= d.ny) {
            report_message(graph, "%s: Indices out of range!\n", caller);
            return d.hole;
        }
        z = d.values[row][column];
        if (z == d.hole) {
            report_message(graph, "%s: Can't compute z value for a hole!\n", caller);
            return d.hole;
        }
        x = d.x[row], y = d.y[column];
    }

    const Qel3dMatrix* m = &graph->data_to_device;
    // The z axis as the axes laid it out; before that, the data's range.
    double z_low = graph->axis[2].min, z_high = graph->axis[2].max;
    if (!(z_low < z_high))
        z_low = graph->zmin, z_high = graph->zmax;
    POINT a = project_to_device(m, x, y, z_low), b = project_to_device(m, x, y, z_high);
    double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    double dd = dx * dx + dy * dy;
    // Both ends on one pixel: the vertical line is that pixel.
    double t = dd > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / dd : 0;
    const double foot[2] = { a.x + t * dx, a.y + t * dy };

    // Solve along the pixel coordinate that z moves most; a tie goes to x.
    const double(*D)[4] = m->m;
    int k = -1;
    double best = 0;
    for (int c = 0; c < 2; c++) {
        double strength = std::fabs(D[3][2] * foot[c] - D[c][2]);
        if (strength > best)
            k = c, best = strength;
    }
    if (k < 0 || best + 1 == 1)
        return z;
    double f = foot[k];
    return -((D[3][0] * f - D[k][0]) * x + (D[3][1] * f - D[k][1]) * y +
             (D[3][3] * f - D[k][3])) /
           (D[3][2] * f - D[k][2]);
}
