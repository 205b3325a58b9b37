// data_set_test.cpp - creating, resizing, copying, editing and freeing data sets.
//
// Ownership mistakes show up as leaks or double frees under the sanitizer
// build, so most tests end in the free the caller would do.

#include "engine/qel3d_data.h"

#include "core/dataset_p.h"
#include "data_test_messages.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// Fills every value of a grid with a pattern that tells rows and columns apart.
void fill_grid(double** values, int nx, int ny)
{
    // Row 2, column 3 gets 203.25, so swapped indices or a shifted row change the value as long as
    // ny stays below 100. The quarter is exact in binary, which lets later checks compare with
    // EXPECT_EQ, and it keeps the pattern clear of whole numbers such as 42.
    for (int i = 0; i < nx; i++) {
        for (int j = 0; j < ny; j++)
            values[i][j] = i * 100 + j + 0.25;
    }
}

}  // namespace

// A size of zero in either direction is valid input, not an error. The record must still be
// readable at slot 0 and be freed like any other.
TEST(DataSet, GridWithZeroSizeHasOneRowSlotAndNoRows)
{
    struct Case { int nx, ny; };
    const Case cases[] = { { 0, 0 }, { 0, 5 }, { 3, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nx << "x" << c.ny);
        Qel3dData* d = Qel3dDataCreateGrid(c.nx, c.ny, -1, 1, 1, 0, 0, 1);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->kind, QEL3D_DATA_GRID);
        ASSERT_NE(d->grid.values, nullptr);
        // With no rows, the row array still has one slot and it holds null, so reading values[0]
        // stays within the allocation.
        if (c.nx == 0) {
            EXPECT_EQ(d->grid.values[0], nullptr);
        }
        // For 3x0 this checks three separate rows, each with one zeroed slot although ny is 0. For
        // nx of 0 the loop does not run.
        for (int i = 0; i < c.nx; i++) {
            ASSERT_NE(d->grid.values[i], nullptr);  // a row of one slot
            EXPECT_EQ(d->grid.values[i][0], 0.0);
        }
        Qel3dDataFree(d, 1);
    }
}

// The arguments differ from one another, so two fields stored in each other's place fail a check.
// Exact comparison works because the numbers are stored as given, not computed.
TEST(DataSet, CreatorsSetEveryFieldAndZeroTheValues)
{
    Qel3dData* g = Qel3dDataCreateGrid(3, 4, -99, 0.5, 2, -10, 7, 1);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->grid.nx, 3);
    EXPECT_EQ(g->grid.ny, 4);
    EXPECT_EQ(g->grid.hole, -99);
    EXPECT_EQ(g->grid.xstep, 0.5);
    EXPECT_EQ(g->grid.ystep, 2);
    EXPECT_EQ(g->grid.xorigin, -10);
    EXPECT_EQ(g->grid.yorigin, 7);
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 4; j++)
            EXPECT_EQ(g->grid.values[i][j], 0.0);
    Qel3dDataFree(g, 1);

    Qel3dData* ir = Qel3dDataCreateIrGrid(2, 5, 3.5, 1);
    ASSERT_NE(ir, nullptr);
    EXPECT_EQ(ir->kind, QEL3D_DATA_IRGRID);
    EXPECT_EQ(ir->irgrid.hole, 3.5);
    ASSERT_NE(ir->irgrid.x, nullptr);
    ASSERT_NE(ir->irgrid.y, nullptr);
    // Index 4 is the last y position of a 2x5 grid. Had y been sized by nx, this read would run
    // past its end and the sanitizer build would report it.
    EXPECT_EQ(ir->irgrid.y[4], 0.0);
    EXPECT_EQ(ir->irgrid.values[1][4], 0.0);
    Qel3dDataFree(ir, 1);

    Qel3dData* p = Qel3dDataCreatePoint(3, 2, 1e30, 1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->kind, QEL3D_POINT);
    EXPECT_EQ(p->point.nseries, 3);
    // The point count passed to the creator applies to each series separately: 3 series of 2
    // points, not 2 points shared among them.
    for (int s = 0; s < 3; s++) {
        EXPECT_EQ(p->point.series[s].npoints, 2);
        EXPECT_EQ(p->point.series[s].points[1].z, 0.0);
    }
    Qel3dDataFree(p, 1);
}

// The last creator argument decides who supplies the storage. With 0 the record and its pointer
// array exist, but the rows, positions or points start as null for the caller to fill in.
TEST(DataSet, WithoutAllocationOnlyThePointerArraysExist)
{
    Qel3dData* g = Qel3dDataCreateGrid(2, 2, 0, 1, 1, 0, 0, 0);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->grid.values[0], nullptr);
    EXPECT_EQ(g->grid.values[1], nullptr);
    // the caller's rows stay the caller's after a shallow free
    double row0[2] = { 1, 2 }, row1[2] = { 3, 4 };
    // These rows live on the stack, so the free below has to pass 0. A deep free would hand stack
    // addresses to the allocator.
    g->grid.values[0] = row0;
    g->grid.values[1] = row1;
    Qel3dDataFree(g, 0);
    EXPECT_EQ(row1[1], 4);

    Qel3dData* ir = Qel3dDataCreateIrGrid(4, 4, 0, 0);
    ASSERT_NE(ir, nullptr);
    EXPECT_EQ(ir->irgrid.x, nullptr);
    EXPECT_EQ(ir->irgrid.y, nullptr);
    Qel3dDataFree(ir, 0);

    // The sizes here are no series and one point per series, with no allocation asked for. The
    // deep free that follows has to cope with a null points pointer.
    Qel3dData* p = Qel3dDataCreatePoint(0, 1, 0, 0);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->point.series, nullptr);  // one slot even for no series
    EXPECT_EQ(p->point.series[0].points, nullptr);
    Qel3dDataFree(p, 1);
}

// Either size being negative is enough for refusal, with or without allocation. INT_MIN is the
// extreme case, since negating it overflows an int. The result is null, so there is nothing to
// free.
TEST(DataSet, NegativeSizesAreRefused)
{
    EXPECT_EQ(Qel3dDataCreateGrid(-1, 2, 0, 1, 1, 0, 0, 1), nullptr);
    EXPECT_EQ(Qel3dDataCreateGrid(2, INT_MIN, 0, 1, 1, 0, 0, 0), nullptr);
    EXPECT_EQ(Qel3dDataCreateIrGrid(2, -3, 0, 1), nullptr);
    EXPECT_EQ(Qel3dDataCreatePoint(-2, 1, 0, 0), nullptr);
    EXPECT_EQ(Qel3dDataCreatePoint(2, -1, 0, 1), nullptr);
}

TEST(DataSet, SeriesSizeEmptiesResizesAndRefusesNegative)
{
    Qel3dData* p = Qel3dDataCreatePoint(1, 3, 0, 1);
    ASSERT_NE(p, nullptr);
    Qel3dSeries& s = p->point.series[0];
    // Marks the last of the three points, so the later checks can tell old contents from fresh
    // zeroed ones.
    s.points[2].x = 7;

    // A refused size must leave the series as it was: same count, same pointer, same contents. The
    // old address is saved because equal values alone would not rule out a reallocation.
    Qel3dTriple* before = s.points;
    EXPECT_EQ(Qel3dDataSetSeriesSize(&s, -1), 0);
    EXPECT_EQ(s.npoints, 3);
    EXPECT_EQ(s.points, before);
    EXPECT_EQ(s.points[2].x, 7);

    // Growing does not preserve data. Going from 3 to 5 points replaces the array, so the 7 stored
    // at index 2 reads back as 0, and a caller who needs the old points has to save them first.
    EXPECT_EQ(Qel3dDataSetSeriesSize(&s, 5), 1);
    EXPECT_EQ(s.npoints, 5);
    EXPECT_EQ(s.points[4].x, 0.0);
    EXPECT_EQ(s.points[2].x, 0.0);  // new points, zeroed

    // Zero is a successful resize, returning 1, and leaves a null pointer. This differs from a
    // grid row of size zero, which keeps one slot.
    EXPECT_EQ(Qel3dDataSetSeriesSize(&s, 0), 1);
    EXPECT_EQ(s.npoints, 0);
    EXPECT_EQ(s.points, nullptr);

    EXPECT_EQ(Qel3dDataSetSeriesSize(nullptr, 2), 0);
    Qel3dDataFree(p, 1);
}

TEST(DataSet, UpdateDataValueCountsEveryReplacedNumber)
{
    Qel3dData* g = Qel3dDataCreateGrid(3, 3, 5, 1, 1, 0, 0, 1);
    ASSERT_NE(g, nullptr);
    g->grid.values[0][0] = 5;
    g->grid.values[2][1] = 5;
    g->grid.values[1][1] = 4;
    // The return value counts replaced numbers: the two fives match and the 4 does not.
    EXPECT_EQ(Qel3dDataUpdateDataValue(g, 5, -1), 2);
    EXPECT_EQ(g->grid.values[2][1], -1);
    EXPECT_EQ(g->grid.values[1][1], 4);
    EXPECT_EQ(g->grid.hole, 5);  // the hole value itself is left alone
    // Of the nine cells, two now hold -1 and one holds 4, so the six untouched zeros are what a
    // search for 0 finds.
    EXPECT_EQ(Qel3dDataUpdateDataValue(g, 0, 9), 6);
    Qel3dDataFree(g, 1);

    // point data: x and y coordinates are compared and replaced like z
    Qel3dData* p = Qel3dDataCreatePoint(2, 2, 0, 1);
    ASSERT_NE(p, nullptr);
    p->point.series[0].points[0] = { 3, 1, 1 };
    p->point.series[0].points[1] = { 1, 3, 3 };
    p->point.series[1].points[0] = { 2, 2, 2 };
    p->point.series[1].points[1] = { 1, 1, 1 };
    // The count is of coordinates, not points: x of the first point plus y and z of the second
    // make 3, though two points are affected.
    EXPECT_EQ(Qel3dDataUpdateDataValue(p, 3, 8), 3);
    EXPECT_EQ(p->point.series[0].points[0].x, 8);
    EXPECT_EQ(p->point.series[0].points[1].y, 8);
    EXPECT_EQ(p->point.series[0].points[1].z, 8);
    EXPECT_EQ(p->point.series[1].points[0].x, 2);
    Qel3dDataFree(p, 1);
}

TEST(DataSet, UnrecognizedKindIsReportedByCopyAndUpdate)
{
    MessageCapture capture;
    Qel3dData* d = Qel3dDataCreateGrid(1, 1, 0, 1, 1, 0, 0, 1);
    ASSERT_NE(d, nullptr);
    // Overwrites the kind of a valid grid, so the refusal can come from nothing but the kind. The
    // arrays themselves are in order.
    d->kind = 4;
    EXPECT_EQ(Qel3dDataCopy(d), nullptr);
    EXPECT_EQ(Qel3dDataUpdateDataValue(d, 0, 1), 0);
    // The size is asserted before indexing, since reading past the end of the vector would be
    // undefined. Copy runs first, so its message is at index 0.
    ASSERT_EQ(MessageCapture::messages.size(), 2u);
    EXPECT_EQ(MessageCapture::messages[0], "Qel3dDataCopy: Unrecognized Qel3d Data type!\n");
    EXPECT_EQ(MessageCapture::messages[1], "Qel3dDataUpdateDataValue: Unrecognized Qel3d Data type!\n");
    // The true kind has to be back before the free, because it tells which member of the record
    // describes the storage to release.
    d->kind = QEL3D_DATA_GRID;
    Qel3dDataFree(d, 1);
}

TEST(DataSet, NullDataSetDoesNothingAndSaysNothing)
{
    MessageCapture capture;
    EXPECT_EQ(Qel3dDataCopy(nullptr), nullptr);
    EXPECT_EQ(Qel3dDataUpdateDataValue(nullptr, 0, 1), 0);
    Qel3dDataFree(nullptr, 1);
    EXPECT_TRUE(MessageCapture::messages.empty());
}

TEST(DataSet, CopyIsDeepAndEqualForEachKind)
{
    Qel3dData* g = Qel3dDataCreateGrid(4, 3, -7, 0.5, 2, -3, 11, 1);
    ASSERT_NE(g, nullptr);
    fill_grid(g->grid.values, 4, 3);

    Qel3dData* ir = Qel3dDataCreateIrGrid(2, 3, 1e9, 1);
    ASSERT_NE(ir, nullptr);
    ir->irgrid.x[0] = -1; ir->irgrid.x[1] = 4;
    ir->irgrid.y[0] = 0;  ir->irgrid.y[1] = 0.5; ir->irgrid.y[2] = 9;
    fill_grid(ir->irgrid.values, 2, 3);

    // Created without points and then sized one by one, so the series hold 2, 0 and 1 points.
    // Unequal counts catch a copy that applies one series' size to all of them.
    Qel3dData* p = Qel3dDataCreatePoint(3, 1, -1, 0);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(Qel3dDataSetSeriesSize(&p->point.series[0], 2), 1);
    ASSERT_EQ(Qel3dDataSetSeriesSize(&p->point.series[2], 1), 1);
    p->point.series[0].points[1] = { 1, 2, 3 };
    p->point.series[2].points[0] = { -4, 5, -6 };

    for (Qel3dData* d : { g, ir, p }) {
        SCOPED_TRACE(testing::Message() << "kind " << d->kind);
        Qel3dData* c = Qel3dDataCopy(d);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->kind, d->kind);
        if (d->kind == QEL3D_DATA_GRID) {
            EXPECT_EQ(c->grid.xstep, 0.5);
            EXPECT_EQ(c->grid.yorigin, 11);
            EXPECT_EQ(c->grid.hole, -7);
            // The last row is compared by address: equal pointers would mean a shared row, which
            // the two deep frees at the end would release twice.
            EXPECT_NE(c->grid.values[3], d->grid.values[3]);
            for (int i = 0; i < 4; i++)
                for (int j = 0; j < 3; j++)
                    EXPECT_EQ(c->grid.values[i][j], d->grid.values[i][j]);
        } else if (d->kind == QEL3D_DATA_IRGRID) {
            EXPECT_NE(c->irgrid.x, d->irgrid.x);
            EXPECT_EQ(c->irgrid.x[1], 4);
            EXPECT_EQ(c->irgrid.y[2], 9);
            EXPECT_EQ(c->irgrid.values[1][2], d->irgrid.values[1][2]);
        } else {
            ASSERT_EQ(c->point.nseries, 3);
            EXPECT_EQ(c->point.series[0].npoints, 2);
            EXPECT_EQ(c->point.series[0].points[1].z, 3);
            // an empty series still gets a slot in the copy
            EXPECT_EQ(c->point.series[1].npoints, 0);
            EXPECT_NE(c->point.series[1].points, nullptr);
            EXPECT_EQ(c->point.series[2].points[0].x, -4);
        }
        // editing the copy leaves the original alone
        EXPECT_GT(Qel3dDataUpdateDataValue(c, d->kind == QEL3D_POINT ? 3 : 0.25, 42), 0);
        // A fresh copy of the source is searched for 42, a number none of the sources contains.
        // Replacing 42 by itself turns the update into a plain count, and 0 shows that the edit
        // did not reach the source.
        Qel3dData* again = Qel3dDataCopy(d);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(Qel3dDataUpdateDataValue(again, 42, 42), 0);
        Qel3dDataFree(again, 1);
        Qel3dDataFree(c, 1);
    }
    Qel3dDataFree(g, 1);
    Qel3dDataFree(ir, 1);
    Qel3dDataFree(p, 1);
}

// A record can have sizes that promise data while its pointers are null. Copy and update have to
// notice this before following a pointer, and the deep free has to accept it.
TEST(DataSet, RecordsWithMissingArraysAreRefusedNotWalked)
{
    Qel3dData* g = Qel3dDataCreateGrid(2, 2, 0, 1, 1, 0, 0, 0);  // rows left unset
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(Qel3dDataCopy(g), nullptr);
    EXPECT_EQ(Qel3dDataUpdateDataValue(g, 0, 1), 0);
    Qel3dDataFree(g, 1);

    Qel3dData* ir = Qel3dDataCreateIrGrid(2, 2, 0, 0);
    ASSERT_NE(ir, nullptr);
    EXPECT_EQ(Qel3dDataCopy(ir), nullptr);
    Qel3dDataFree(ir, 1);

    Qel3dData* p = Qel3dDataCreatePoint(2, 1, 0, 0);
    ASSERT_NE(p, nullptr);
    // Series 1 now claims four points while its pointer is null. One such series is enough to
    // refuse the whole record, for copy and update alike.
    p->point.series[1].npoints = 4;  // a count without points
    EXPECT_EQ(Qel3dDataCopy(p), nullptr);
    EXPECT_EQ(Qel3dDataUpdateDataValue(p, 0, 1), 0);
    // Makes the count agree with the null pointer again before the record is freed.
    p->point.series[1].npoints = 0;
    Qel3dDataFree(p, 1);
}

TEST(DataSet, EveryFailedAllocationLeavesNothingBehind)
{
    // The sources for the copy cases are built before any failure is armed, so the allocations
    // that fail later belong to the call under test.
    Qel3dData* grid = Qel3dDataCreateGrid(3, 4, 0, 1, 1, 0, 0, 1);
    Qel3dData* ir = Qel3dDataCreateIrGrid(3, 4, 0, 1);
    Qel3dData* points = Qel3dDataCreatePoint(3, 2, 0, 1);
    ASSERT_TRUE(grid && ir && points);
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. They share one
        // signature, so the create cases simply ignore the three sources.
        Qel3dData* (*make)(Qel3dData* grid, Qel3dData* ir, Qel3dData* points);
    };
    const Case cases[] = {
        { "create grid",   [](Qel3dData*, Qel3dData*, Qel3dData*) { return Qel3dDataCreateGrid(3, 4, 0, 1, 1, 0, 0, 1); } },
        { "create irgrid", [](Qel3dData*, Qel3dData*, Qel3dData*) { return Qel3dDataCreateIrGrid(3, 4, 0, 1); } },
        { "create points", [](Qel3dData*, Qel3dData*, Qel3dData*) { return Qel3dDataCreatePoint(3, 2, 0, 1); } },
        { "copy grid",     [](Qel3dData* g, Qel3dData*, Qel3dData*) { return Qel3dDataCopy(g); } },
        { "copy irgrid",   [](Qel3dData*, Qel3dData* i, Qel3dData*) { return Qel3dDataCopy(i); } },
        { "copy points",   [](Qel3dData*, Qel3dData*, Qel3dData* p) { return Qel3dDataCopy(p); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Qel3dData* made = nullptr;
        int n = 1;
        // Fails the first allocation, then the second, and so on, until a call needs fewer than n
        // and succeeds. With k allocations that happens at n = k + 1, and the final increment
        // leaves k + 2, so the check for more than 3 means at least two failures were tried. The
        // cap of 100 stops the loop if the call never succeeds.
        for (; n < 100 && !made; n++) {
            data_fail_nth_alloc(n);
            made = c.make(grid, ir, points);
            // Disarms the failure before anything else allocates, so it cannot hit the next case
            // or the test's own code.
            data_fail_nth_alloc(0);
        }
        ASSERT_NE(made, nullptr);
        EXPECT_GT(n, 3);  // several allocations were each made to fail first
        Qel3dDataFree(made, 1);
    }

    // a series whose allocation fails is left empty
    Qel3dSeries& s = points->point.series[0];
    // The series held two points until now. Unlike a refused negative size, a failed allocation
    // does not keep them, so the caller ends up with an empty series, not the old one.
    data_fail_nth_alloc(1);
    EXPECT_EQ(Qel3dDataSetSeriesSize(&s, 5), 0);
    data_fail_nth_alloc(0);
    EXPECT_EQ(s.npoints, 0);
    EXPECT_EQ(s.points, nullptr);

    Qel3dDataFree(grid, 1);
    Qel3dDataFree(ir, 1);
    // Frees a record whose first series was emptied by the failed resize while the other two still
    // have their points.
    Qel3dDataFree(points, 1);
}
