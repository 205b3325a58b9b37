// data_derived_test.cpp - derived data records, validation and position search.

#include "engine/qel3d_data.h"

#include "core/dataset_p.h"
#include "core/derived_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A regular grid of nx x ny values i * 10 + j; freed by the fixture user.
Qel3dData* make_grid(int nx, int ny, double xstep = 1, double ystep = 1, double x0 = 0,
                     double y0 = 0)
{
    // The last argument asks for the rows to be allocated as well, and -1 is the hole value that
    // the tests expect to find again.
    Qel3dData* d = Qel3dDataCreateGrid(nx, ny, -1, xstep, ystep, x0, y0, 1);
    // Testing `d` in the loop condition means a failed creation skips the fill and is handed back
    // as null for the caller to check. Cell 2,1 holds 21, so every cell of a small grid can be
    // told apart.
    for (int i = 0; d && i < nx; i++)
        for (int j = 0; j < ny; j++)
            d->grid.values[i][j] = i * 10 + j;
    return d;
}

// An irregular grid with the given positions and zero values.
Qel3dData* make_irgrid(std::initializer_list<double> x, std::initializer_list<double> y)
{
    // The list lengths become the grid sizes, so the two loops below fill each position array
    // exactly. Positions go in as given, repeated or falling ones too, because the validation
    // cases need such grids.
    Qel3dData* d = Qel3dDataCreateIrGrid((int)x.size(), (int)y.size(), -1, 1);
    int i = 0;
    for (double v : x)
        d->irgrid.x[i++] = v;
    int j = 0;
    for (double v : y)
        d->irgrid.y[j++] = v;
    return d;
}

// Gives back both answers of validate_data: the text as the return value and the number through
// `result`, so that a test can check that they agree.
std::string validation_message(const Qel3dData* d, int* result)
{
    // Starts empty, so that a data set that passes without any text compares equal to "".
    char message[QEL3D_VALIDATE_MESSAGE_SIZE] = "";
    *result = validate_data(d, message, sizeof message);
    return message;
}

}  // namespace

TEST(DataDerived, RegularGridGetsItsOwnPositions)
{
    // Positions are origin plus index times step: x becomes -1, -0.5, 0 and y becomes 10, 12.
    Qel3dData* d = make_grid(3, 2, 0.5, 2, -1, 10);
    Qel3dDerivedData r{};
    build_derived_data(d, &r);
    EXPECT_EQ(r.kind, QEL3D_DATA_GRID);
    EXPECT_EQ(r.usable, 1);
    EXPECT_EQ(r.empty, 0);
    EXPECT_EQ(r.nx, 3);
    EXPECT_EQ(r.ny, 2);
    EXPECT_EQ(r.nseries, 0);
    EXPECT_EQ(r.hole, -1);
    ASSERT_NE(r.x, nullptr);
    EXPECT_EQ(r.x[0], -1);
    EXPECT_EQ(r.x[2], 0);
    EXPECT_EQ(r.y[1], 12);
    EXPECT_EQ(r.values, d->grid.values);  // rows are shared, not copied
    // The record borrows the rows of `d`, so it is released first and the data set afterwards. The
    // release also clears the fields, which lets the same record be built again.
    free_derived_data(&r);
    EXPECT_EQ(r.kind, 0);
    EXPECT_EQ(r.usable, 0);
    Qel3dDataFree(d, 1);
}

TEST(DataDerived, IrregularGridAndPointDataShareTheirArrays)
{
    Qel3dData* ir = make_irgrid({ 0, 1, 5 }, { 2, 3 });
    Qel3dDerivedData r{};
    build_derived_data(ir, &r);
    EXPECT_EQ(r.kind, QEL3D_DATA_IRGRID);
    EXPECT_EQ(r.x, ir->irgrid.x);
    EXPECT_EQ(r.y, ir->irgrid.y);
    free_derived_data(&r);  // must not free the data set's positions
    // Reading the position after the record is gone is the proof that the array still belongs to
    // the data set.
    EXPECT_EQ(ir->irgrid.x[2], 5);
    Qel3dDataFree(ir, 1);

    Qel3dData* p = Qel3dDataCreatePoint(2, 1, 0, 0);
    build_derived_data(p, &r);
    EXPECT_EQ(r.kind, QEL3D_POINT);
    EXPECT_EQ(r.nseries, 2);
    EXPECT_EQ(r.nx, 0);
    EXPECT_EQ(r.empty, 1);  // no series has a point yet
    EXPECT_EQ(r.series, p->point.series);
    free_derived_data(&r);
    // One point in one series is enough to make the set not empty, though series 0 still has none.
    // The record must be built again to see it, as the flag is worked out during the build.
    ASSERT_EQ(Qel3dDataSetSeriesSize(&p->point.series[1], 1), 1);
    build_derived_data(p, &r);
    EXPECT_EQ(r.empty, 0);
    free_derived_data(&r);
    Qel3dDataFree(p, 1);
}

TEST(DataDerived, EmptyGridsAndUnknownKinds)
{
    // Usable and empty are separate answers here: a 0 x 4 grid is well formed but has nothing in
    // it. validate_data is stricter and refuses such a grid.
    Qel3dData* d = make_grid(0, 4);
    Qel3dDerivedData r{};
    build_derived_data(d, &r);
    EXPECT_EQ(r.usable, 1);
    EXPECT_EQ(r.empty, 1);
    free_derived_data(&r);
    // An unknown kind leaves a cleared record, not the one of the earlier build. The real kind is
    // put back before the free, so that the set is released as the grid it is.
    d->kind = 7;
    build_derived_data(d, &r);
    EXPECT_EQ(r.kind, 0);
    EXPECT_EQ(r.usable, 0);
    d->kind = QEL3D_DATA_GRID;
    Qel3dDataFree(d, 1);
    // Null is accepted on both sides: null data gives a cleared record, and releasing a null
    // record does nothing.
    build_derived_data(nullptr, &r);
    EXPECT_EQ(r.kind, 0);
    free_derived_data(nullptr);
}

TEST(DataDerived, ValidationNamesTheFirstRuleBroken)
{
    struct Case {
        const char* name;
        Qel3dData* data;
        const char* message;  // "" for usable
    };
    // Broken sets are made by hand from good ones. Each freed pointer is set to null, both to be
    // the fault under test and to keep the final Qel3dDataFree from freeing it twice.
    Qel3dData* no_rows = make_grid(2, 2);
    free(no_rows->grid.values[1]);
    no_rows->grid.values[1] = nullptr;
    // The row goes before the row array, because the array holds the only pointer to it.
    Qel3dData* no_row_array = make_grid(1, 1);
    free(no_row_array->grid.values[0]);
    free(no_row_array->grid.values);
    no_row_array->grid.values = nullptr;
    Qel3dData* ir_no_x = make_irgrid({ 0, 1 }, { 0, 1 });
    free(ir_no_x->irgrid.x);
    ir_no_x->irgrid.x = nullptr;
    Qel3dData* ir_no_y = make_irgrid({ 0, 1 }, { 0, 1 });
    free(ir_no_y->irgrid.y);
    ir_no_y->irgrid.y = nullptr;
    Qel3dData* no_series = Qel3dDataCreatePoint(1, 1, 0, 1);
    free(no_series->point.series[0].points);
    free(no_series->point.series);
    no_series->point.series = nullptr;
    // Claims five points in a series that was created with none. The series index is 2 so that the
    // message has to name the right one.
    Qel3dData* no_points = Qel3dDataCreatePoint(3, 1, 0, 0);
    no_points->point.series[2].npoints = 5;
    Qel3dData* unknown = make_grid(1, 1);
    unknown->kind = 5;

    // Wording must match exactly. A NaN step fails as not positive, since no comparison with NaN
    // is true. In "step lost in origin" neighbouring doubles near 1e17 lie 16 apart, so 1e17 + 1
    // rounds back to 1e17 and the two y positions are equal although the step is positive.
    const Case cases[] = {
        { "usable grid",       make_grid(2, 3),                   "" },
        { "one by one",        make_grid(1, 1),                   "" },
        { "no x",              make_grid(0, 3),                   "Must have at least one x point" },
        { "no y",              make_grid(2, 0),                   "Must have at least one y point" },
        { "zero x step",       make_grid(2, 2, 0, 1),             "Must have a positive xstep" },
        { "zero y step",       make_grid(2, 2, 1, 0),             "Must have a positive ystep" },
        { "negative y step",   make_grid(2, 2, 1, -1),            "Must have a positive ystep" },
        { "nan x step",        make_grid(2, 2, NAN, 1),           "Must have a positive xstep" },
        { "infinite origin",   make_grid(2, 2, 1, 1, INFINITY),   "X Grid points must be finite" },
        { "step lost in origin", make_grid(3, 2, 1, 1, 0, 1e17),  "Y Grid points must be strictly increasing" },
        { "row missing",       no_rows,                           "Not enough data values allocated" },
        { "no row array",      no_row_array,                      "No data values allocated" },
        { "usable irgrid",     make_irgrid({ -1, 0, 2 }, { 5 }),  "" },
        { "ir repeated x",     make_irgrid({ 0, 1, 1 }, { 0, 1 }), "X Grid points must be strictly increasing" },
        { "ir falling y",      make_irgrid({ 0 }, { 3, 2 }),      "Y Grid points must be strictly increasing" },
        { "ir nan x",          make_irgrid({ 0, NAN }, { 0 }),    "X Grid points must be finite" },
        { "ir x missing",      ir_no_x,                           "X Grid points not allocated" },
        { "ir y missing",      ir_no_y,                           "Y Grid points not allocated" },
        { "no series",         Qel3dDataCreatePoint(0, 0, 0, 0),  "" },
        { "series missing",    no_series,                         "Series memory not allocated" },
        { "points missing",    no_points,                         "Points memory not allocated for series 2" },
        { "unknown kind",      unknown,
          "Data is neither QEL3D_DATA_GRID, QEL3D_DATA_IRGRID, nor QEL3D_POINT" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.data, nullptr);
        int usable;
        EXPECT_EQ(validation_message(c.data, &usable), c.message);
        // The number must follow the text: 1 with an empty message, 0 with any other.
        EXPECT_EQ(usable, *c.message ? 0 : 1);
    }
    // Undoes the two false claims before the sets are freed, since the free has to see the real
    // point count and the real kind.
    no_points->point.series[2].npoints = 0;
    unknown->kind = QEL3D_DATA_GRID;
    for (const Case& c : cases)
        Qel3dDataFree(c.data, 1);

    // Starts at 1 so that the expected 0 must have been written by the call. Null data is the one
    // case here that is refused without a message.
    int usable = 1;
    EXPECT_EQ(validation_message(nullptr, &usable), "");
    EXPECT_EQ(usable, 0);
}

TEST(DataDerived, ValidationMessageStaysInItsBuffer)
{
    Qel3dData* d = make_grid(0, 1);
    char small[8 + 4];
    memset(small, '#', sizeof small);
    // Only 8 of the 12 bytes are offered: seven characters of "Must have at least one x point" and
    // the terminator fit, and byte 8 must keep its guard character.
    EXPECT_EQ(validate_data(d, small, 8), 0);
    EXPECT_STREQ(small, "Must ha");
    EXPECT_EQ(small[8], '#');
    // With no buffer at all the answer is still given.
    EXPECT_EQ(validate_data(d, nullptr, 0), 0);
    Qel3dDataFree(d, 1);
}

TEST(DataDerived, SameGridComparesInOrder)
{
    struct Case {
        const char* name;
        Qel3dData* surface;
        Qel3dData* zone;
        const char* message;  // "" when the zone data may be drawn
    };
    // Some pairs differ in more than one way to fix the order of the checks: the "x step" pair has
    // different y steps too, yet only x is reported. Point data is not compared with a grid at
    // all, so a grid zone over a point surface passes, and so do two point sets of different
    // series counts.
    const Case cases[] = {
        { "equal grids",   make_grid(3, 2, 1, 2, 5, 6), make_grid(3, 2, 1, 2, 5, 6), "" },
        { "nx",            make_grid(3, 2), make_grid(4, 2),
          "Number of X points in surface and zone data do not match" },
        { "ny",            make_grid(3, 2), make_grid(3, 1),
          "Number of Y points in surface and zone data do not match" },
        { "x step",        make_grid(3, 2, 1, 2), make_grid(3, 2, 1.5, 3),
          "X step in surface and zone data do not match" },
        { "y step",        make_grid(3, 2, 1, 2), make_grid(3, 2, 1, 3),
          "Y step in surface and zone data do not match" },
        { "x origin",      make_grid(3, 2, 1, 1, 0, 0), make_grid(3, 2, 1, 1, 1, 0),
          "X origin in surface and zone data do not match" },
        { "y origin",      make_grid(3, 2, 1, 1, 0, 0), make_grid(3, 2, 1, 1, 0, -1),
          "Y origin in surface and zone data do not match" },
        { "kinds",         make_grid(2, 2), make_irgrid({ 0, 1 }, { 0, 1 }),
          "Surface and Zone data types do not match" },
        { "over points",   Qel3dDataCreatePoint(1, 1, 0, 1), make_grid(2, 2), "" },
        { "equal irgrids", make_irgrid({ 0, 1 }, { 3 }), make_irgrid({ 0, 1 }, { 3 }), "" },
        { "ir nx",         make_irgrid({ 0, 1 }, { 3 }), make_irgrid({ 0 }, { 3 }),
          "Number of X points in surface and zone data do not match" },
        { "ir x points",   make_irgrid({ 0, 1 }, { 3 }), make_irgrid({ 0, 2 }, { 3 }),
          "X grid points in surface and zone data do not match" },
        { "ir y points",   make_irgrid({ 0, 1 }, { 3 }), make_irgrid({ 0, 1 }, { 4 }),
          "Y grid points in surface and zone data do not match" },
        { "two point sets", Qel3dDataCreatePoint(1, 1, 0, 1), Qel3dDataCreatePoint(2, 1, 0, 1), "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char message[QEL3D_VALIDATE_MESSAGE_SIZE] = "";
        EXPECT_EQ(same_grid(c.surface, c.zone, message, sizeof message), *c.message ? 0 : 1);
        EXPECT_STREQ(message, c.message);
        Qel3dDataFree(c.surface, 1);
        Qel3dDataFree(c.zone, 1);
    }
}

TEST(DataDerived, LowerIndexFindsTheIntervalOfAValue)
{
    const double p[] = { 1, 2, 3, 4 };
    struct Case { double v; int n; int want; };
    // The result is the index of the last position not above the value: 2.5 lies between p[1] = 2
    // and p[2] = 3, so it gives 1. A value equal to a position belongs to the interval that starts
    // there, so 3 gives 2. Values outside are held to 0 or n - 1, an empty array gives 0, and NaN
    // still gives an index inside the array.
    const Case cases[] = {
        { 2.5, 4, 1 }, { 5, 4, 3 }, { 0, 4, 0 }, { 3, 4, 2 },
        { 1, 4, 0 },   { 4, 4, 3 }, { 3.999, 4, 2 }, { 1.5, 2, 0 },
        { 9, 1, 0 },   { -9, 0, 0 }, { NAN, 4, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "v=" << c.v << " n=" << c.n);
        EXPECT_EQ(lower_index(c.v, p, c.n), c.want);
    }
    // any value lands inside the array, for every length
    const double q[] = { -5, -1, 0, 0.5, 7, 100, 1e6 };
    // Each length uses the first n positions of `q`, so the same values fall below, inside and
    // above the range in turn.
    for (int n = 1; n <= 7; n++) {
        for (double v : { -1e9, -5.0, -3.0, 0.25, 7.0, 99.0, 1e6, 1e9 }) {
            int k = lower_index(v, q, n);
            ASSERT_GE(k, 0);
            ASSERT_LT(k, n);
            // The interval test applies only where an interval exists. The right index is then at
            // most n - 2, which keeps q[k + 1] among the first n. For n = 4 and v = 0.25 it is 2,
            // as 0 <= 0.25 < 0.5.
            if (v >= q[0] && v < q[n - 1] && n > 1) {
                EXPECT_TRUE(q[k] <= v && v < q[k + 1]) << "v=" << v << " n=" << n;
            }
        }
    }
}

TEST(DataDerived, SmallestSpacing)
{
    // The gaps are 2, 0.5, 1.5 and 6, so all five positions give 0.5, while the first two alone
    // give 2.
    const double p[] = { 0, 2, 2.5, 4, 10 };
    EXPECT_EQ(smallest_spacing(p, 5), 0.5);
    EXPECT_EQ(smallest_spacing(p, 2), 2);
    // A single position has no gap, so its own value serves as the spacing, unless it is too small
    // to matter beside 1; then, as for no positions at all, the answer is 1.
    const double one[] = { 7 };
    EXPECT_EQ(smallest_spacing(one, 1), 7);
    const double tiny[] = { 1e-20 };
    EXPECT_EQ(smallest_spacing(tiny, 1), 1);  // 1 + it is 1
    const double zero[] = { 0 };
    EXPECT_EQ(smallest_spacing(zero, 1), 1);
    EXPECT_EQ(smallest_spacing(nullptr, 0), 1);
}

TEST(DataDerived, FailedPositionAllocationLeavesTheRecordUnbuilt)
{
    Qel3dData* d = make_grid(3, 3);
    // A regular grid needs two position arrays. With n = 1 the first allocation fails; with n = 2
    // the second fails after the first succeeded, and that first array must not stay behind in the
    // record.
    for (int n = 1; n <= 2; n++) {
        SCOPED_TRACE(n);
        Qel3dDerivedData r{};
        // Armed only after the grid exists, so that the count starts with the allocations of the
        // build, and switched off again before anything else runs.
        data_fail_nth_alloc(n);
        build_derived_data(d, &r);
        data_fail_nth_alloc(0);
        EXPECT_EQ(r.kind, 0);
        EXPECT_EQ(r.usable, 0);
        EXPECT_EQ(r.x, nullptr);
        EXPECT_EQ(r.y, nullptr);
    }
    Qel3dDataFree(d, 1);
}
