// derived_data.cpp - derived data records, data validation and position search.
//
// Validation is where the engine decides whether a data set can be drawn at
// all, so it checks everything the range and drawing code will rely on
// without looking again: sizes, positive steps, positions that are finite
// and strictly increasing (for regular grids too: a large origin with a
// small step makes neighbours equal), and the arrays the sizes promise.
// The first rule that fails names the reason.

#include "derived_data.h"

#include "dataset_p.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The attribute makes the compiler check the arguments from the fourth on against the format. A
// caller that wants no reason may pass NULL or size 0; otherwise vsnprintf cuts an overlong
// message short and still terminates it.
__attribute__((format(printf, 3, 4)))
void put_message(char* message, size_t message_size, const char* format, ...)
{
    if (!message || message_size == 0)
        return;
    va_list ap;
    va_start(ap, format);
    vsnprintf(message, message_size, format, ap);
    va_end(ap);
}

// The positions of one axis, whether stored or made from origin and step.
struct Axis {
    const double* stored;  // borrowed: explicit positions, or NULL
    double        origin;  // used when nothing is stored
    double        step;
    int           n;

    // This must stay the same sum as in positions_of, so that validation tests the very positions
    // the derived record will hold.
    double at(int i) const { return stored ? stored[i] : origin + i * step; }
};

// 1 when the axis positions are finite and strictly increasing, else 0 with
// the message for axis letter `name` ('X' or 'Y').
int axis_usable(const Axis& axis, char name, char* message, size_t message_size)
{
    for (int i = 0; i < axis.n; i++) {
        double p = axis.at(i);
        if (!std::isfinite(p)) {
            put_message(message, message_size, "%c Grid points must be finite", name);
            return 0;
        }
        // With origin 1e16 and step 1, the second position rounds back to 1e16, so the pair is not
        // increasing although the step is positive. Both values are known to be finite by this
        // point.
        if (i > 0 && !(axis.at(i - 1) < p)) {
            put_message(message, message_size, "%c Grid points must be strictly increasing", name);
            return 0;
        }
    }
    return 1;
}

// Rows are indexed by x, so there must be nx row pointers. Only their presence can be checked;
// that each row really holds ny values is left to the caller.
int rows_usable(double* const* values, int nx, char* message, size_t message_size)
{
    if (!values) {
        put_message(message, message_size, "No data values allocated");
        return 0;
    }
    for (int i = 0; i < nx; i++) {
        if (!values[i]) {
            put_message(message, message_size, "Not enough data values allocated");
            return 0;
        }
    }
    return 1;
}

int sizes_usable(int nx, int ny, char* message, size_t message_size)
{
    if (nx <= 0) {
        put_message(message, message_size, "Must have at least one x point");
        return 0;
    }
    if (ny <= 0) {
        put_message(message, message_size, "Must have at least one y point");
        return 0;
    }
    return 1;
}

// The order matters: sizes come first because the later loops run over them, and && stops at the
// first failure so that its message is not overwritten. An infinite step passes the sign test but
// is caught by axis_usable, since 0 times infinity is NaN at the first position.
int validate_grid(const Qel3dGridData& g, char* message, size_t message_size)
{
    if (!sizes_usable(g.nx, g.ny, message, message_size))
        return 0;
    // written so that a NaN step fails too
    if (!(g.xstep > 0)) {
        put_message(message, message_size, "Must have a positive xstep");
        return 0;
    }
    if (!(g.ystep > 0)) {
        put_message(message, message_size, "Must have a positive ystep");
        return 0;
    }
    return axis_usable(Axis{ nullptr, g.xorigin, g.xstep, g.nx }, 'X', message, message_size)
        && axis_usable(Axis{ nullptr, g.yorigin, g.ystep, g.ny }, 'Y', message, message_size)
        && rows_usable(g.values, g.nx, message, message_size);
}

int validate_irgrid(const Qel3dIrGridData& g, char* message, size_t message_size)
{
    if (!sizes_usable(g.nx, g.ny, message, message_size))
        return 0;
    if (!g.x || !g.y) {
        // When both arrays are missing, X is the one reported.
        put_message(message, message_size, "%c Grid points not allocated", g.x ? 'Y' : 'X');
        return 0;
    }
    return axis_usable(Axis{ g.x, 0, 0, g.nx }, 'X', message, message_size)
        && axis_usable(Axis{ g.y, 0, 0, g.ny }, 'Y', message, message_size)
        && rows_usable(g.values, g.nx, message, message_size);
}

// No series at all is valid and merely draws nothing, as is a series without points, so an array
// is demanded only where a count is positive. The series number in the message counts from 0.
int validate_point(const Qel3dPointData& p, char* message, size_t message_size)
{
    if (p.nseries <= 0)
        return 1;
    if (!p.series) {
        put_message(message, message_size, "Series memory not allocated");
        return 0;
    }
    for (int s = 0; s < p.nseries; s++) {
        if (p.series[s].npoints > 0 && !p.series[s].points) {
            put_message(message, message_size, "Points memory not allocated for series %d", s);
            return 0;
        }
    }
    return 1;
}

double* positions_of(int n, double origin, double step)
{
    // At least one element is requested, because calloc of zero elements may return NULL and the
    // caller would take that for running out of memory.
    double* p = (double*)data_calloc(n > 0 ? (size_t)n : 1, sizeof(double));
    for (int i = 0; p && i < n; i++)
        p[i] = i * step + origin;
    return p;
}

// One rule of same_grid: 1 when the two agree, else 0 with its message.
int agree(bool equal, const char* what, char* message, size_t message_size)
{
    if (!equal)
        put_message(message, message_size, "%s in surface and zone data do not match", what);
    return equal;
}

bool same_positions(const double* a, const double* b, int n)
{
    for (int i = 0; i < n; i++) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

}  // namespace

// The record is overwritten without freeing what it held, so a built one must go through
// free_derived_data first or a regular grid's positions leak. No validation happens here, and
// sizes of 0 or less give an empty record rather than a failure.
void build_derived_data(const Qel3dData* data, Qel3dDerivedData* record)
{
    if (!data || !record)
        return;
    switch (data->kind) {
    case QEL3D_DATA_GRID: {
        const Qel3dGridData& g = data->grid;
        *record = Qel3dDerivedData{};
        record->x = positions_of(g.nx, g.xorigin, g.xstep);
        record->y = positions_of(g.ny, g.yorigin, g.ystep);
        // Either allocation may have failed alone; free ignores NULL, so both are released without
        // asking which.
        if (!record->x || !record->y) {
            free(record->x);
            free(record->y);
            *record = Qel3dDerivedData{};
            return;
        }
        // The kind is set only once both arrays exist, since free_derived_data reads it as the
        // sign that x and y are owned.
        record->kind = QEL3D_DATA_GRID;
        record->nx = g.nx;
        record->ny = g.ny;
        record->hole = g.hole;
        record->values = g.values;
        record->empty = g.nx <= 0 || g.ny <= 0;
        record->usable = 1;
        break;
    }
    case QEL3D_DATA_IRGRID: {
        const Qel3dIrGridData& g = data->irgrid;
        *record = Qel3dDerivedData{};
        record->kind = QEL3D_DATA_IRGRID;
        record->nx = g.nx;
        record->ny = g.ny;
        record->hole = g.hole;
        // Borrowed from the data set, which is why free_derived_data leaves an irregular grid's
        // positions alone.
        record->x = g.x;
        record->y = g.y;
        record->values = g.values;
        record->empty = g.nx <= 0 || g.ny <= 0;
        record->usable = 1;
        break;
    }
    case QEL3D_POINT: {
        const Qel3dPointData& p = data->point;
        *record = Qel3dDerivedData{};
        record->kind = QEL3D_POINT;
        record->nseries = p.nseries;
        record->hole = p.hole;
        record->series = p.series;
        record->empty = 1;
        // One series with a point is enough: counts of 0, 0 and 5 clear the flag at the third. The
        // test of p.series covers data that promises series but has no array.
        for (int s = 0; p.series && s < p.nseries; s++) {
            if (p.series[s].npoints > 0)
                record->empty = 0;
        }
        record->usable = 1;
        break;
    }
    default:
        break;
    }
}

// Clearing the record afterwards drops the shared pointers and makes a second call harmless,
// because the kind is then 0.
void free_derived_data(Qel3dDerivedData* record)
{
    if (!record)
        return;
    if (record->kind == QEL3D_DATA_GRID) {
        free(record->x);
        free(record->y);
    }
    *record = Qel3dDerivedData{};
}

int validate_data(const Qel3dData* data, char* message, size_t message_size)
{
    if (!data)
        return 0;
    switch (data->kind) {
    case QEL3D_DATA_GRID:
        return validate_grid(data->grid, message, message_size);
    case QEL3D_DATA_IRGRID:
        return validate_irgrid(data->irgrid, message, message_size);
    case QEL3D_POINT:
        return validate_point(data->point, message, message_size);
    default:
        put_message(message, message_size, "Data is neither %s, %s, nor %s", "QEL3D_DATA_GRID",
                    "QEL3D_DATA_IRGRID", "QEL3D_POINT");
        return 0;
    }
}

// Rules are tried in order and the first mismatch supplies the message, such as "X step in surface
// and zone data do not match". NULL on either side gives 0 without a message.
int same_grid(const Qel3dData* surface, const Qel3dData* zone, char* message,
              size_t message_size)
{
    if (!surface || !zone)
        return 0;
    if (surface->kind != zone->kind) {
        // This exception works one way only: a grid zone over point data is accepted, but point
        // data as the zone of a grid is refused.
        if (surface->kind == QEL3D_POINT)
            return 1;
        put_message(message, message_size, "Surface and Zone data types do not match");
        return 0;
    }
    if (surface->kind == QEL3D_DATA_GRID) {
        const Qel3dGridData& s = surface->grid;
        const Qel3dGridData& z = zone->grid;
        return agree(s.nx == z.nx, "Number of X points", message, message_size)
            && agree(s.ny == z.ny, "Number of Y points", message, message_size)
            && agree(s.xstep == z.xstep, "X step", message, message_size)
            && agree(s.ystep == z.ystep, "Y step", message, message_size)
            && agree(s.xorigin == z.xorigin, "X origin", message, message_size)
            && agree(s.yorigin == z.yorigin, "Y origin", message, message_size);
    }
    if (surface->kind == QEL3D_DATA_IRGRID) {
        const Qel3dIrGridData& s = surface->irgrid;
        const Qel3dIrGridData& z = zone->irgrid;
        // The counts must agree before any position is compared, because same_positions walks both
        // arrays with the surface's count.
        if (!agree(s.nx == z.nx, "Number of X points", message, message_size)
            || !agree(s.ny == z.ny, "Number of Y points", message, message_size))
            return 0;
        // positions are compared only where both arrays exist
        bool have = s.x && z.x && s.y && z.y;
        // If any of the four arrays is missing, the result is 0 and the X message is given, even
        // when the missing one is a y array.
        return agree(have && same_positions(s.x, z.x, s.nx), "X grid points", message,
                     message_size)
            && agree(have && same_positions(s.y, z.y, s.ny), "Y grid points", message,
                     message_size);
    }
    return 1;
}

// A binary search, so the positions must be increasing. For 15 in {0, 10, 20, 30} it tries 10,
// then 20, and ends with lo = 2; since 20 lies above 15, the answer steps back to 1.
int lower_index(double value, const double* positions, int n)
{
    if (n <= 1 || !positions)
        return 0;
    int lo = 0, hi = n - 1;
    while (lo <= hi) {
        int mid = lo + (hi - lo) / 2;
        if (value > positions[mid])
            lo = mid + 1;
        else if (value < positions[mid])
            hi = mid - 1;
        else
            return mid;
    }
    // After a miss, lo is the first position above the value, or n when there is none. The test
    // for n must come first, as positions[n] would be read past the end: 35 in the example ends
    // with lo = 4 and gives 3.
    if (lo == n)
        lo = n - 1;
    else if (lo > 0 && positions[lo] > value)
        lo--;
    return lo < 0 ? 0 : (lo > n - 1 ? n - 1 : lo);
}

double smallest_spacing(const double* positions, int n)
{
    if (n <= 0 || !positions)
        return 1;
    // A lone position has no gap, so it stands in for one itself: 5 gives 5, while 0 or 1e-20
    // vanishes when added to 1 and gives 1.
    if (n == 1)
        return positions[0] + 1 == 1 ? 1 : positions[0];
    double smallest = positions[1] - positions[0];
    // The first gap is already in `smallest`, so two positions skip the loop. For {0, 1, 1.5, 4}
    // the gaps are 1, 0.5 and 2.5, and the result is 0.5.
    for (int i = 1; i < n - 1; i++) {
        double gap = positions[i + 1] - positions[i];
        if (gap < smallest)
            smallest = gap;
    }
    return smallest;
}
