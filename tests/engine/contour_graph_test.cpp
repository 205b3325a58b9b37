#include "contour_test_util.h"
#include "core/contour.h"
#include "core/graph.h"
#include "engine/qel3d.h"

#include <gtest/gtest.h>

#include <cmath>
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
        free_contour_state(g);
    }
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
    EXPECT_EQ(cg.levels(), (std::vector<double>{ 0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100 }));
    cg.g->num_distn_levels = 1;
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
    cg.g->distn_method = 1;
    EXPECT_EQ(cg.levels(), v);
    EXPECT_EQ(level_band(cg.g, 0.3), 1);
    EXPECT_EQ(level_band(cg.g, 1.5), 3);
}

TEST(ContourGraphLevels, DistnTableCopiesTheLevelsInUse) {
    ContourGraph cg;
    cg.range(0, 1);
    cg.g->num_distn_levels = 5;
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
    EXPECT_EQ(get_distn_table(cg.g), nullptr);
    std::vector<double> v = { 3, 1 };
    Qel3dDistnTable given = { 2, v.data() };
    cg.g->distn_table = copy_distn_table(&given, 0);
    t = get_distn_table(cg.g);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(std::vector<double>(t->values, t->values + t->count), v);
    free_distn_table(t);
}

TEST(ContourGraphStyles, GraphsStartWithTheBuiltinRamp) {
    ContourGraph cg;
    ASSERT_NE(cg.g->contour_styles, nullptr);
    EXPECT_EQ(cg.g->contour_style_count, QEL3D_DEFAULT_CONTOUR_STYLES);
    EXPECT_EQ(cg.g->contour_styles[30]->fill_color, 0xFFFF00);
}

TEST(ContourGraphStyles, ScaledIndicesRunFromBandZeroToTheBandAboveTheLast) {
    ContourGraph cg;
    cg.range(0, 8);
    cg.g->num_distn_levels = 9;
    compute_levels(cg.g);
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
        EXPECT_EQ(s->fill_color, cg.g->contour_styles[c.style]->fill_color);
        EXPECT_NE(s, cg.g->contour_styles[c.style]);  // a copy
    }
}

TEST(ContourGraphStyles, WithoutLevelsOnlyBandZeroExists) {
    ContourGraph cg;
    cg.range(3, 3);
    compute_levels(cg.g);
    ASSERT_NE(get_cstyle(cg.g, 0, 1), nullptr);
    EXPECT_EQ(get_cstyle(cg.g, 0, 1)->fill_color, cg.g->contour_styles[0]->fill_color);
    EXPECT_EQ(get_cstyle(cg.g, 1, 1), nullptr);
}

TEST(ContourGraphStyles, BadIndicesAreReportedOnlyWithDebug) {
    ContourGraph cg;
    ContourMessages log;
    EXPECT_EQ(get_cstyle(cg.g, 500, 0), nullptr);
    EXPECT_EQ(log.all(), "");
    cg.g->debug = 1;
    EXPECT_EQ(get_cstyle(cg.g, 500, 0), nullptr);
    EXPECT_EQ(log.all(), "QEL/3d: Bad index 500 to get_cstyle.\n        Attempt to get style failed.\n");
    Qel3dContourStyle s = { 1, 2, 3, 4 };
    log.log().clear();
    set_cstyle(cg.g, -2, &s, 0);
    EXPECT_EQ(log.all(), "QEL/3d: Bad index -2 to set_cstyle.\n        Attempt to change style failed.\n");
    log.log().clear();
    set_cstyle(cg.g, 0, nullptr, 0);
    EXPECT_EQ(log.all(),
              "QEL/3d: NULL cstyle passed to set_cstyle.\n        Attempt to change style failed.\n");
}

TEST(ContourGraphStyles, SetStyleRedrawsOnlyWhatShows) {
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
        set_cstyle(cg.g, 3, &start, 0);
        cg.g->drawn_once = c.drawn;
        cg.g->draw_zones = c.zones;
        cg.g->draw_contours = c.lines;
        cg.g->changed = 0;
        set_cstyle(cg.g, 3, &c.change, 0);
        const Qel3dContourStyle* s = cg.g->contour_styles[3];
        EXPECT_EQ(s->fill_color, c.change.fill_color);
        EXPECT_EQ(s->line_width, c.change.line_width);
        EXPECT_EQ(s->line_pattern, c.change.line_pattern);
        EXPECT_EQ(cg.g->changed, c.flags);
    }
}
