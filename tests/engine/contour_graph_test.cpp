/*
 * Contour levels, styles and traced lines are tested on real graphs, mostly by calling the steps
 * one at a time. A value range gives levels, the levels divide values into bands, and a band picks
 * a style; levels and surface data together give the cell table and the contours. All of these
 * results except the styles are kept in g->contour, so the tests set the range first, then compute
 * levels, then query or trace. The later tests also go through Qel3dSetValues, to see which
 * settings throw the derived state away and how lists from the caller are taken over.
 */
#include "contour_test_util.h"
#include "core/contour.h"
#include "core/derived_data.h"
#include "core/graph.h"
#include "engine/qel3d.h"
#include "engine/qel3d_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

// A graph freed at scope exit, with the contour value range set directly.
struct ContourGraph {
    Qel3dGraph* g = Qel3dCreateGraph();
    ~ContourGraph() { Qel3dDestroyGraph(g); }
    void range(double lo, double hi)
    {
        g->contour_low = lo;
        g->contour_high = hi;
        // Drops whatever was derived from the old limits, so that no stale levels or contours
        // remain beside the new range.
        free_contour_state(g);
    }
    // Computes afresh on each call, so a test may change the level count or method in between and
    // ask again. With a count of 0 the two pointers are equal and the vector is empty.
    std::vector<double> levels()
    {
        compute_levels(g);
        return std::vector<double>(g->contour.levels, g->contour.levels + g->contour.level_count);
    }
};

} // namespace

TEST(ContourGraphLevels, LinearLevelsFollowTheRangeAndCount) {
    ContourGraph cg;
    ASSERT_NE(cg.g, nullptr);
    cg.range(0, 100);
    cg.g->num_distn_levels = 11;
    // Both ends of the range are levels, so 11 levels have 10 steps of 100 / 10 = 10 between them.
    EXPECT_EQ(cg.levels(), (std::vector<double>{ 0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100 }));
    cg.g->num_distn_levels = 1;
    // A single level has no step and sits at the low end.
    EXPECT_EQ(cg.levels(), std::vector<double>{ 0 });
    cg.range(5, 5);
    EXPECT_TRUE(cg.levels().empty());
    cg.range(1e308, 1e308);  // never computed
    EXPECT_TRUE(cg.levels().empty());
}

TEST(ContourGraphLevels, TableLevelsAreUsedAsGiven) {
    ContourGraph cg;
    cg.range(0, 1);
    std::vector<double> v = { 0.125, 0.3, 0.99 };
    Qel3dDistnTable t = { 3, v.data() };
    cg.g->distn_table = copy_distn_table(&t, 1);
    // Method 1 takes the levels from the table, so their uneven spacing must come through
    // unchanged and the range 0 to 1 plays no part in it.
    cg.g->distn_method = 1;
    EXPECT_EQ(cg.levels(), v);
    // The expected band is the number of levels strictly below the value. 0.3 lies on a level and
    // has only 0.125 below it, so its band is 1; 1.5 is above all three levels, so its band is 3.
    EXPECT_EQ(level_band(cg.g, 0.3), 1);
    EXPECT_EQ(level_band(cg.g, 1.5), 3);
}

TEST(ContourGraphLevels, DistnTableCopiesTheLevelsInUse) {
    ContourGraph cg;
    cg.range(0, 1);
    cg.g->num_distn_levels = 5;
    // Nothing has called compute_levels since the range was set, so get_distn_table must work the
    // levels out itself. The caller frees the table it returns.
    Qel3dDistnTable* t = get_distn_table(cg.g);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(std::vector<double>(t->values, t->values + t->count),
              (std::vector<double>{ 0, 0.25, 0.5, 0.75, 1 }));
    free_distn_table(t);

    cg.range(2, 2);  // empty range: an empty table, not five unset values
    t = get_distn_table(cg.g);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->count, 0);
    EXPECT_EQ(t->values, nullptr);
    free_distn_table(t);

    cg.g->distn_method = 1;  // from the table, but none is set
    // A missing table gives null, unlike the empty range above, which gives a table with no
    // values.
    EXPECT_EQ(get_distn_table(cg.g), nullptr);
    std::vector<double> v = { 3, 1 };
    Qel3dDistnTable given = { 2, v.data() };
    // With 0 as the second argument the copy keeps the order 3, 1, which the comparison below
    // relies on.
    cg.g->distn_table = copy_distn_table(&given, 0);
    // The range is still 2 to 2, but levels from a table do not need one, so both values come
    // back.
    t = get_distn_table(cg.g);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(std::vector<double>(t->values, t->values + t->count), v);
    free_distn_table(t);
}

TEST(ContourGraphStyles, GraphsStartWithTheBuiltinRamp) {
    ContourGraph cg;
    ASSERT_NE(cg.g->contour_styles, nullptr);
    EXPECT_EQ(cg.g->contour_style_count, QEL3D_DEFAULT_CONTOUR_STYLES);
    // Entry 30 of the ramp is cyan: full blue and green, with no red in the low byte.
    EXPECT_EQ(cg.g->contour_styles[30]->fill_color, 0xFFFF00);
}

TEST(ContourGraphStyles, ScaledIndicesRunFromBandZeroToTheBandAboveTheLast) {
    ContourGraph cg;
    cg.range(0, 8);
    cg.g->num_distn_levels = 9;
    compute_levels(cg.g);
    // A style of -1 means that null is expected. Nine levels make ten bands, 0 to 9, which are
    // spread over the 100 styles in steps of 99 / 9 = 11, so band 4 gets style 44 and band 9 style
    // 99. Unscaled indices address the styles directly, from 0 to 99.
    struct Case { int index, scaled; int style; };
    const Case cases[] = {
        { 0, 1, 0 }, { 1, 1, 11 }, { 4, 1, 44 }, { 9, 1, 99 }, { 10, 1, -1 }, { -1, 1, -1 },
        { 0, 0, 0 }, { 99, 0, 99 }, { 100, 0, -1 }, { -1, 0, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.index << " scaled " << c.scaled);
        Qel3dContourStyle* s = get_cstyle(cg.g, c.index, c.scaled);
        if (c.style < 0) {
            EXPECT_EQ(s, nullptr);
            continue;
        }
        ASSERT_NE(s, nullptr);
        // The result is a copy, so it is recognised by its fill colour and not by its address.
        EXPECT_EQ(s->fill_color, cg.g->contour_styles[c.style]->fill_color);
        EXPECT_NE(s, cg.g->contour_styles[c.style]);  // a copy
    }
}

TEST(ContourGraphStyles, WithoutLevelsOnlyBandZeroExists) {
    ContourGraph cg;
    cg.range(3, 3);
    compute_levels(cg.g);
    // With no levels there is nothing to spread the styles over, and a division by the level count
    // would fail; band 0 must still get the first style.
    ASSERT_NE(get_cstyle(cg.g, 0, 1), nullptr);
    EXPECT_EQ(get_cstyle(cg.g, 0, 1)->fill_color, cg.g->contour_styles[0]->fill_color);
    EXPECT_EQ(get_cstyle(cg.g, 1, 1), nullptr);
}

TEST(ContourGraphStyles, BadIndicesAreReportedOnlyWithDebug) {
    ContourGraph cg;
    ContourMessages log;
    EXPECT_EQ(get_cstyle(cg.g, 500, 0), nullptr);
    // Without debug the null result is the only sign of the failure.
    EXPECT_EQ(log.all(), "");
    cg.g->debug = 1;
    EXPECT_EQ(get_cstyle(cg.g, 500, 0), nullptr);
    EXPECT_EQ(log.all(), "QEL/3d: Bad index 500 to get_cstyle.\n        Attempt to get style failed.\n");
    Qel3dContourStyle s = { 1, 2, 3, 4 };
    // The log keeps adding up, so it is emptied before each call whose message is compared in
    // full.
    log.log().clear();
    set_cstyle(cg.g, -2, &s, 0);
    EXPECT_EQ(log.all(), "QEL/3d: Bad index -2 to set_cstyle.\n        Attempt to change style failed.\n");
    log.log().clear();
    set_cstyle(cg.g, 0, nullptr, 0);
    EXPECT_EQ(log.all(),
              "QEL/3d: NULL cstyle passed to set_cstyle.\n        Attempt to change style failed.\n");
}

TEST(ContourGraphStyles, SetStyleRedrawsOnlyWhatShows) {
    // flags is the value expected in g->changed. A fill colour counts only while zones are shown,
    // line width and pattern only while contour lines are shown, and nothing counts before the
    // first drawing.
    struct Case { int drawn, zones, lines; Qel3dContourStyle change; int flags; };
    const Qel3dContourStyle base = { 0xFF0000, 0, 1, 2 };
    const Case cases[] = {
        { 0, 1, 1, { 0x00FF00, 0, 1, 2 }, 0 },                  // never drawn: no redraw
        { 1, 1, 0, { 0x00FF00, 0, 1, 2 }, QEL3D_CHANGED_ALL },  // fill with zones shown
        { 1, 0, 1, { 0x00FF00, 0, 1, 2 }, 0 },                  // fill, zones hidden
        { 1, 0, 1, { 0xFF0000, 0, 2, 2 }, QEL3D_CHANGED_ALL },  // width with lines shown
        { 1, 1, 0, { 0xFF0000, 0, 1, 4 }, 0 },                  // pattern, lines hidden
        { 1, 1, 1, base, 0 },                                   // nothing changes
    };
    for (const Case& c : cases) {
        ContourGraph cg;
        Qel3dContourStyle start = base;
        // Puts a known style in place first. The flags are cleared after this call, so what is
        // left in changed comes from the second call alone.
        set_cstyle(cg.g, 3, &start, 0);
        cg.g->drawn_once = c.drawn;
        cg.g->draw_zones = c.zones;
        cg.g->draw_contours = c.lines;
        cg.g->changed = 0;
        set_cstyle(cg.g, 3, &c.change, 0);
        const Qel3dContourStyle* s = cg.g->contour_styles[3];
        // The new values must be stored in every case, also when no redraw is asked for.
        EXPECT_EQ(s->fill_color, c.change.fill_color);
        EXPECT_EQ(s->line_width, c.change.line_width);
        EXPECT_EQ(s->line_pattern, c.change.line_pattern);
        EXPECT_EQ(cg.g->changed, c.flags);
    }
}

namespace {

// A cone-shaped surface of n x n values over [-10, 10]^2 on a graph that
// draws contours, with ranges, levels and the contours-needed flag as a
// recompute leaves them.
struct ConeGraph : ContourGraph {
    Qel3dData* data = nullptr;
    explicit ConeGraph(int n = 21, int levels = 10)
    {
        // The spacing 20 / (n - 1) makes n nodes reach from -10 to 10; with 21 nodes it is 1. The
        // height is 10 at the centre and falls by 1 per unit of distance, so a contour at level z
        // is a circle of radius 10 - z.
        data = Qel3dDataCreateGrid(n, n, -999, 20.0 / (n - 1), 20.0 / (n - 1), -10, -10, 1);
        for (int i = 0; i < n; i++)
            for (int j = 0; j < n; j++)
                data->grid.values[i][j] = 10 - std::hypot(-10 + 20.0 * i / (n - 1), -10 + 20.0 * j / (n - 1));
        Qel3dSetValues(g, SURFACE_DATA, data, 0);
        // The ranges must be known before compute_levels runs below, because the levels are spaced
        // over them.
        compute_data_ranges(g);
        g->draw_contours = 1;
        g->contours_needed = 1;
        g->num_distn_levels = levels;
        compute_levels(g);
        // Setting the data and levels may have left change flags behind; clearing them presents
        // the graph as up to date.
        g->changed = 0;
    }
    ~ConeGraph()
    {
        // The graph goes first, while the data it was given still exists. The base destructor runs
        // after this one and passes g on again, so g is set to null to keep the same graph from
        // being destroyed twice.
        Qel3dDestroyGraph(g);
        g = nullptr;
        Qel3dDataFree(data, 1);
    }
};

} // namespace

TEST(ContourGraphTrace, PrepareTracesOnceAndRedrawsReuseTheResult) {
    ConeGraph cg;
    prepare_contours(cg.g);
    ASSERT_NE(cg.g->contour.cells, nullptr);
    ASSERT_GT(cg.g->contour.contour_count, 0);
    // 21 nodes along a side enclose 20 cells.
    EXPECT_EQ(cg.g->contour.cell_count, 20 * 20);
    const Qel3dContour* before = cg.g->contour.contours;
    prepare_contours(cg.g);
    // The same array address shows that the second call did not trace again.
    EXPECT_EQ(cg.g->contour.contours, before);
    free_contour_state(cg.g);
    EXPECT_EQ(cg.g->contour.contours, nullptr);
    EXPECT_EQ(cg.g->contour.levels, nullptr);
    EXPECT_EQ(cg.g->contour.cell_count, 0);
}

TEST(ContourGraphTrace, ZonesByCellsBuildOnlyTheCellTable) {
    ConeGraph cg;
    cg.g->draw_contours = 0;
    cg.g->draw_zones = 1;
    cg.g->zone_method = 1;
    prepare_contours(cg.g);
    EXPECT_NE(cg.g->contour.cells, nullptr);
    // Zones drawn by cells need the cell table but no joined contour lines, so none are traced
    // while lines are switched off.
    EXPECT_EQ(cg.g->contour.contour_count, 0);
}

TEST(ContourGraphTrace, DataContoursSelectClampedLevelsAsSeries) {
    ConeGraph cg;
    struct Case { int first, last, step; std::vector<int> levels; };
    const Case cases[] = {
        { -5, 1000, 1, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 } },
        { 2, 8, 3, { 2, 5, 8 } },
        { 1, 4, 0, { 1, 2, 3, 4 } },  // step below 1 counts as 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.last << " by " << c.step);
        Qel3dData* d = Qel3dDataContours(cg.g, c.first, c.last, c.step);
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(d->kind, QEL3D_POINT);
        // There are ten series whatever the selection. The chosen levels fill them from the front
        // and the rest stay empty: 2 to 8 by 3 uses series 0, 1 and 2 for levels 2, 5 and 8.
        ASSERT_EQ(d->point.nseries, 10);
        EXPECT_EQ(d->point.hole, -999);
        for (int m = 0; m < 10; m++) {
            const Qel3dSeries& s = d->point.series[m];
            if (m >= (int)c.levels.size()) {
                EXPECT_EQ(s.npoints, 0) << "series " << m;
                continue;
            }
            double level = cg.g->contour.levels[c.levels[m]];
            if (level > 0.5 && level < 9.5) {  // rings well inside the grid
                EXPECT_GT(s.npoints, 8) << "series " << m;
            }
            for (int p = 0; p < s.npoints; p++) {
                EXPECT_EQ(s.points[p].z, level);
                // The cone's height is 10 minus the radius, so the radius must be 10 minus the
                // level. The margin of 0.1 allows for interpolating a curved surface along
                // straight cell edges.
                EXPECT_NEAR(std::hypot(s.points[p].x, s.points[p].y), 10 - level, 0.1);
            }
        }
        Qel3dDataFree(d, 1);
    }
}

TEST(ContourGraphTrace, DataContoursRefuseWhatSelectsNothing) {
    ConeGraph cg;
    EXPECT_EQ(Qel3dDataContours(nullptr, 0, 5, 1), nullptr);
    EXPECT_EQ(Qel3dDataContours(cg.g, 5, 2, 1), nullptr);
    // Clamping turns -9 to -1 into a range whose first level comes after its last.
    EXPECT_EQ(Qel3dDataContours(cg.g, -9, -1, 1), nullptr);  // nothing left after clamping
    EXPECT_EQ(Qel3dDataContours(cg.g, 20, 30, 1), nullptr);
    cg.g->type = 1;
    EXPECT_EQ(Qel3dDataContours(cg.g, 0, 5, 1), nullptr);
    // The type is set back so that the next refusal can only come from draw_contours.
    cg.g->type = 0;
    cg.g->draw_contours = 0;
    EXPECT_EQ(Qel3dDataContours(cg.g, 0, 5, 1), nullptr);
}

TEST(ContourGraphTrace, DataContoursWithoutACellTableGiveEmptySeries) {
    ContourGraph cg;  // no surface data: nothing can be traced
    cg.range(0, 1);
    cg.g->draw_contours = 1;
    cg.g->contours_needed = 1;
    cg.g->changed = 0;
    compute_levels(cg.g);
    Qel3dData* d = Qel3dDataContours(cg.g, 0, 9, 1);
    // Having nothing to trace is not a refusal: the selection is valid, so the caller gets data
    // with empty series and must still free it.
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->point.nseries, 10);
    for (int m = 0; m < 10; m++)
        EXPECT_EQ(d->point.series[m].npoints, 0);
    Qel3dDataFree(d, 1);
}

TEST(ContourGraphTrace, SettingsTheContoursDeriveFromDiscardThem) {
    // Unsorted and with a duplicate: the graph's own copy must become 3, 5, 7, so its count is 3
    // and not 4.
    std::vector<double> v = { 7, 3, 3, 5 };
    Qel3dDistnTable table = { 4, v.data() };
    Qel3dDistnTable corrupt = { 2, nullptr };
    // std::function lets the table case capture the local table while the other cases capture
    // nothing.
    struct Case { const char* name; std::function<void(Qel3dGraph*)> change; };
    const Case cases[] = {
        { "levels", [](Qel3dGraph* g) { Qel3dSetValues(g, NUM_DISTN_LEVELS, 5, 0); } },
        { "method", [](Qel3dGraph* g) { Qel3dSetValues(g, DISTN_METHOD, 1, 0); } },
        { "table", [&](Qel3dGraph* g) { Qel3dSetValues(g, DISTN_TABLE, &table, 0); } },
        { "zmax", [](Qel3dGraph* g) { Qel3dSetValues(g, ZMAX, 42.0, 0); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConeGraph cg;
        prepare_contours(cg.g);
        // Makes sure there is something to discard, so that the null checks after the change mean
        // something.
        ASSERT_NE(cg.g->contour.contours, nullptr);
        c.change(cg.g);
        EXPECT_EQ(cg.g->contour.contours, nullptr);
        EXPECT_EQ(cg.g->contour.cells, nullptr);
        EXPECT_EQ(cg.g->contour.levels, nullptr);
    }
    ConeGraph cg;
    Qel3dSetValues(cg.g, DISTN_TABLE, &table, 0);
    ASSERT_NE(cg.g->distn_table, nullptr);
    EXPECT_EQ(std::vector<double>(cg.g->distn_table->values,
                                  cg.g->distn_table->values + cg.g->distn_table->count),
              (std::vector<double>{ 3, 5, 7 }));  // the graph keeps it sorted
    // The table claims two values but has no array. It must be refused without losing the good
    // table that is already set.
    Qel3dSetValues(cg.g, DISTN_TABLE, &corrupt, 0);
    EXPECT_EQ(cg.g->distn_table->count, 3);  // refused: unchanged
}

TEST(ContourGraphStyles, EmptyStyleListsBringBackTheRamp) {
    ContourGraph cg;
    Qel3dContourStyle one = { 0x123456, 0, 2, 3 };
    // The list has no count and ends at the first null pointer.
    Qel3dContourStyle* list[] = { &one, nullptr };
    Qel3dSetValues(cg.g, CONTOUR_STYLES, list, 0);
    ASSERT_EQ(cg.g->contour_style_count, 1);
    EXPECT_NE(cg.g->contour_styles[0], &one);  // copied
    EXPECT_EQ(cg.g->contour_styles[0]->fill_color, 0x123456);
    Qel3dContourStyle* empty[] = { nullptr };
    // A list that holds only its end marker would leave no styles to draw with, so it brings back
    // the built-in ramp; a null list does the same.
    Qel3dSetValues(cg.g, CONTOUR_STYLES, empty, 0);
    EXPECT_EQ(cg.g->contour_style_count, QEL3D_DEFAULT_CONTOUR_STYLES);
    Qel3dSetValues(cg.g, CONTOUR_STYLES, (Qel3dContourStyle**)nullptr, 0);
    EXPECT_EQ(cg.g->contour_style_count, QEL3D_DEFAULT_CONTOUR_STYLES);
}
