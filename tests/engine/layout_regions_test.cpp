// The layout of header, footer, legend and graph area, and the rectangle
// lists behind the graph area's free space.
#include "recording_device.h"

#include "engine/qel3d.h"
#include "engine/qel3d_data.h"
#include "render/layout.h"
#include "render/legend_size.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <vector>

namespace {

// Copies the list in link order, from head along next, so a test can check the order of the pieces
// by index and keep them after the list is freed. A null head gives an empty vector.
std::vector<Qel3dRect> rects_of(const Qel3dRectList& list)
{
    std::vector<Qel3dRect> out;
    for (const Qel3dRectNode* n = list.head; n; n = n->next)
        out.push_back(n->rect);
    return out;
}

// Compares position as well as size, so two empty rectangles at different places count as
// different. The layout cases rely on this when they expect a zero width at a given x.
bool same(const Qel3dRect& a, const Qel3dRect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

::testing::AssertionResult rect_is(const Qel3dRect& got, const Qel3dRect& want)
{
    // Returning an AssertionResult instead of a bool lets EXPECT_TRUE print both rectangles on a
    // mismatch.
    if (same(got, want))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got {" << got.x << ", " << got.y << ", " << got.width
                                         << ", " << got.height << "}, want {" << want.x << ", "
                                         << want.y << ", " << want.width << ", " << want.height
                                         << "}";
}

}  // namespace

// An operand with either extent zero is ignored, wherever it lies, instead of stretching the box
// to its position. In the fourth case the x spans 0..10 and 5..25 give width 25, and the y spans
// 0..10 and -5..0 give height 15 from -5.
TEST(LayoutRects, UnionTakesTheOtherWhenOneIsEmpty) {
    struct Case { Qel3dRect a, b, want; };
    const Case cases[] = {
        { { 0, 0, 0, 5 }, { 10, 10, 4, 4 }, { 10, 10, 4, 4 } },      // a empty
        { { 3, 3, 4, 4 }, { 50, 50, 7, 0 }, { 3, 3, 4, 4 } },        // b empty
        { { 1, 1, 0, 0 }, { 9, 9, 3, 0 }, { 9, 9, 3, 0 } },          // both: the second
        { { 0, 0, 10, 10 }, { 5, -5, 20, 5 }, { 0, -5, 25, 15 } },   // bounding box
        { { 10, 10, 5, 5 }, { 0, 0, 2, 2 }, { 0, 0, 15, 15 } },
    };
    for (const Case& c : cases) {
        Qel3dRect r;
        rect_union(&r, c.a, c.b);
        EXPECT_TRUE(rect_is(r, c.want));
    }
    // Far corners do not overflow into a negative size.
    Qel3dRect r;
    // The box runs from INT_MIN to INT_MAX, a span of 2^32 - 1 that no int can hold, so the width
    // is expected to be held at INT_MAX.
    rect_union(&r, Qel3dRect{ INT_MIN, 0, 10, 10 }, Qel3dRect{ INT_MAX - 10, 0, 10, 10 });
    EXPECT_EQ(r.width, INT_MAX);
}

// The pieces come out as the full-width band above, the full-width band below, then what is left
// and right of the occupied part between them. With 40..60 by 30..40 taken from a 100 x 100
// square, the bands are 30 and 60 high and the side pieces are 40 wide and 10 high. Pieces without
// area are not appended, so the corner case yields just two.
TEST(LayoutRects, SubtractAppendsTheFreePartsInOrder) {
    struct Case {
        const char* name;
        Qel3dRect occupied, free_rect;
        std::vector<Qel3dRect> want;
    };
    const Case cases[] = {
        { "covered", { 0, 0, 100, 100 }, { 10, 10, 20, 20 }, {} },
        { "apart", { 0, 0, 10, 10 }, { 20, 20, 5, 5 }, { { 20, 20, 5, 5 } } },
        { "touching edges are apart", { 0, 0, 10, 10 }, { 10, 0, 5, 5 }, { { 10, 0, 5, 5 } } },
        { "hole in the middle", { 40, 30, 20, 10 }, { 0, 0, 100, 100 },
          { { 0, 0, 100, 30 }, { 0, 40, 100, 60 }, { 0, 30, 40, 10 }, { 60, 30, 40, 10 } } },
        { "band across the top", { -5, 0, 200, 20 }, { 0, 0, 100, 100 },
          { { 0, 20, 100, 80 } } },
        { "corner overlap", { 80, 80, 50, 50 }, { 0, 0, 100, 100 },
          { { 0, 0, 100, 80 }, { 0, 80, 80, 20 } } },
        // A zero-height band strictly inside splits the rectangle in two.
        { "empty band", { 0, 50, 100, 0 }, { 0, 10, 100, 90 },
          { { 0, 10, 100, 40 }, { 0, 50, 100, 50 } } },
        { "empty point", { 30, 30, 0, 0 }, { 0, 0, 100, 100 },
          { { 0, 0, 100, 30 }, { 0, 30, 100, 70 } } },
        // Far user positions stay exact.
        { "far occupied", { INT_MAX - 5, INT_MAX - 5, 5, 5 }, { 0, 0, 10, 10 },
          { { 0, 0, 10, 10 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Qel3dRectList list = { nullptr, nullptr, 0 };
        // The result is 1 even when nothing is appended, as in the covered case: it reports
        // success, not the number of pieces.
        ASSERT_EQ(rect_subtract(c.occupied, c.free_rect, &list), 1);
        std::vector<Qel3dRect> got = rects_of(list);
        // Stops here on a wrong count, because the loop below indexes both vectors by the same i.
        ASSERT_EQ(got.size(), c.want.size());
        for (size_t i = 0; i < got.size(); i++)
            EXPECT_TRUE(rect_is(got[i], c.want[i])) << "piece " << i;
        EXPECT_EQ(list.count, (int)got.size());
        rect_list_free(&list);
    }
}

// The first cut leaves bands at y 0..40 and 60..100. The second removes x 45..55 from both, and
// the two parts of the upper band stay ahead of those of the lower one.
TEST(LayoutRects, ListSubtractReplacesEveryPiece) {
    Qel3dRectList list = rect_list_new({ 0, 0, 100, 100 });
    ASSERT_EQ(rect_list_subtract(&list, { 0, 40, 100, 20 }), 1);   // two bands left
    ASSERT_EQ(rect_list_subtract(&list, { 45, 0, 10, 100 }), 1);    // a column through both
    std::vector<Qel3dRect> got = rects_of(list);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_TRUE(rect_is(got[0], { 0, 0, 45, 40 }));
    EXPECT_TRUE(rect_is(got[1], { 55, 0, 45, 40 }));
    EXPECT_TRUE(rect_is(got[2], { 0, 60, 45, 40 }));
    EXPECT_TRUE(rect_is(got[3], { 55, 60, 45, 40 }));
    // Replacing the pieces must also move the tail to the new last node, here the fourth.
    EXPECT_TRUE(list.tail == list.head->next->next->next);
    rect_list_free(&list);
    // Freeing resets the list itself, so no pointer to a released node stays in head.
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(list.count, 0);
}

// The input mixes two tops, 10 and 30, with x out of order. The three rectangles at top 10 must
// come out as x 10, 20, 50 in the first row, and the two at top 30 as 0, 30 in the second.
TEST(LayoutRects, RowsGroupEqualTopsSortedByX) {
    Qel3dRectList list = { nullptr, nullptr, 0 };
    const Qel3dRect in[] = { { 50, 10, 5, 5 }, { 0, 30, 5, 5 }, { 10, 10, 5, 5 },
                             { 30, 30, 5, 5 }, { 20, 10, 5, 5 } };
    for (const Qel3dRect& r : in)
        ASSERT_EQ(rect_list_append(&list, r), 1);
    ASSERT_EQ(rect_list_sort(&list, true), 1);
    Qel3dRectRows rows = rect_list_rows(&list);
    ASSERT_EQ(rows.count, 2);
    std::vector<Qel3dRect> top = rects_of(rows.rows[0]), bottom = rects_of(rows.rows[1]);
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[0].x, 10);
    EXPECT_EQ(top[1].x, 20);
    EXPECT_EQ(top[2].x, 50);
    ASSERT_EQ(bottom.size(), 2u);
    EXPECT_EQ(bottom[0].x, 0);
    EXPECT_EQ(bottom[1].x, 30);
    // The rows and the list they were built from are released separately.
    rect_rows_free(&rows);
    rect_list_free(&list);
}

// A join keeps just the span both rectangles share on the other axis. For the neighbour below, x
// 0..10 and 5..25 share 5..10, and the heights 10 and 4 add up to 14, giving { 5, 0, 5, 14 }.
// Where nothing joins, the first rectangle comes back unchanged.
TEST(LayoutRects, ExtendJoinsOnlyTouchingNeighbours) {
    struct Case { const char* name; Qel3dRect c, s, want; };
    const Case cases[] = {
        { "same", { 0, 0, 10, 10 }, { 0, 0, 10, 10 }, { 0, 0, 10, 10 } },
        { "below, x overlapping", { 0, 0, 10, 10 }, { 5, 10, 20, 4 }, { 5, 0, 5, 14 } },
        { "below, x apart", { 0, 0, 10, 10 }, { 20, 10, 5, 4 }, { 0, 0, 10, 10 } },
        { "right, y overlapping", { 0, 0, 10, 10 }, { 10, 4, 6, 20 }, { 0, 4, 16, 6 } },
        { "gap of one pixel", { 0, 0, 10, 10 }, { 0, 11, 10, 4 }, { 0, 0, 10, 10 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(rect_is(rect_extend(c.c, c.s), c.want));
    }
}

TEST(LayoutRects, LargestJoinsPiecesAroundAnObstacle) {
    // A window with a legend at the east: the column left of the legend
    // runs through the bands above and below it.
    Qel3dRectList list = rect_list_new({ 0, 0, 400, 300 });
    // The cut leaves bands 100 and 140 high, with pieces 300 and 20 wide beside the obstacle. The
    // largest single piece is 400 x 140 = 56000, but the left column joined through all three rows
    // is 300 x 300 = 90000, so picking the biggest piece without joining would fail here.
    ASSERT_EQ(rect_list_subtract(&list, { 300, 100, 80, 60 }), 1);
    EXPECT_TRUE(rect_is(rect_list_largest(&list), { 0, 0, 300, 300 }));
    rect_list_free(&list);

    // A seam of zero height joins up again.
    list = rect_list_new({ 0, 0, 400, 300 });
    // The two pieces are 120 and 180 high and touch at y 120, so joining them gives back the full
    // 300.
    ASSERT_EQ(rect_list_subtract(&list, { 0, 120, 400, 0 }), 1);
    ASSERT_EQ(list.count, 2);
    EXPECT_TRUE(rect_is(rect_list_largest(&list), { 0, 0, 400, 300 }));
    rect_list_free(&list);

    // Negative extents count as their flipped rectangle.
    list = { nullptr, nullptr, 0 };
    // Width -30 from x 50 covers 20..50 and height -10 from y 50 covers 40..50. Its area of 300
    // then beats the 200 of the other rectangle.
    ASSERT_EQ(rect_list_append(&list, { 50, 50, -30, -10 }), 1);
    ASSERT_EQ(rect_list_append(&list, { 100, 0, 20, 10 }), 1);
    EXPECT_TRUE(rect_is(rect_list_largest(&list), { 20, 40, 30, 10 }));
    rect_list_free(&list);

    // Of equal sizes the first in reading order (top row first) wins.
    list = { nullptr, nullptr, 0 };
    // Both have area 200. The one at y 0 is appended second and still has to win, so the order of
    // insertion must not decide.
    ASSERT_EQ(rect_list_append(&list, { 0, 40, 20, 10 }), 1);
    ASSERT_EQ(rect_list_append(&list, { 100, 0, 20, 10 }), 1);
    EXPECT_TRUE(rect_is(rect_list_largest(&list), { 100, 0, 20, 10 }));
    rect_list_free(&list);

    // An empty list gives an all-zero rectangle, not an error.
    Qel3dRectList none = { nullptr, nullptr, 0 };
    EXPECT_TRUE(rect_is(rect_list_largest(&none), { 0, 0, 0, 0 }));
}

namespace {

// A 400 x 300 window measured by the recording device: 8 pixels a
// character, a header font 16 high, a legend font 10 high and 6 wide.
class LayoutRegions : public testing::Test {
protected:
    // Declared before rec, whose initializer takes g: members are initialised in the order of
    // declaration.
    Qel3dGraph*     g = Qel3dCreateGraph();
    // Stays null unless zoned_surface() is called; the destructor tests for that.
    Qel3dData*      data = nullptr;
    RecordingDevice* rec = new RecordingDevice(g);   // goes before the graph
    const char*     title[2] = { "Title", nullptr };   // 40 pixels

    // Font metrics are set by hand so that the expected numbers do not depend on the fonts
    // installed. The 16 gives the header its gap of 12 from the window edge, and the legend's 10
    // gives a gap of 7.
    LayoutRegions()
    {
        g->width = 400;
        g->height = 300;
        g->header.font.height = g->footer.font.height = 16;
        g->header.font.ascent = g->footer.font.ascent = 12;
        g->legend_font.height = 10;
        g->legend_font.char_width = 6;
    }
    // The graph may still point at data through surface_data, so the graph is destroyed first and
    // the data freed last.
    ~LayoutRegions() override
    {
        delete rec;
        Qel3dDestroyGraph(g);
        if (data)
            Qel3dDataFree(data, 1);
    }
    void set_header(const char** lines) { Qel3dSetValues(g, HEADER_STRINGS, lines, 0); }
    // A zoned surface, so that a legend is shown.
    void zoned_surface()
    {
        data = Qel3dDataCreateGrid(3, 3, -999, 1, 1, 0, 0, 1);
        g->surface_data = data;
        g->draw_zones = 1;
        g->draw_shaded = 1;
        g->legend_style = 1;
        // Levels 0, 0.5 and 1 over data from 0 to 1: two zone ranges.
        g->contour.levels = (double*)malloc(3 * sizeof(double));
        g->contour.levels[0] = 0;
        g->contour.levels[1] = 0.5;
        g->contour.levels[2] = 1;
        // Must match the number of values allocated and filled above.
        g->contour.level_count = 3;
        g->contour_low = 0;
        g->contour_high = 1;
    }
    // Reads a result through the public call, as a user of the library would, instead of from the
    // graph's fields. The trailing 0 ends the argument list.
    int get(int id)
    {
        int v = 0;
        Qel3dGetValues(g, id, &v, 0);
        return v;
    }
};

}  // namespace

// 400 / 24 and 300 / 24 truncate to 16 and 12, taken off on both sides: 400 - 32 = 368 and 300 -
// 24 = 276. Several later tests expect this same rectangle when nothing else takes up room.
TEST_F(LayoutRegions, EmptyWindowKeepsAMarginOfOneTwentyFourth) {
    layout_regions(g);
    EXPECT_TRUE(rect_is(g->graph_rect, { 16, 12, 368, 276 }));
    EXPECT_EQ(g->graph_x, 16);
    EXPECT_EQ(g->graph_width, 368);
    EXPECT_EQ(g->legend_rect.width, 0);
    EXPECT_EQ(g->header.rect.height, 0);
}

TEST_F(LayoutRegions, HeaderIsCentredOverTheGraphAreaBelowIt) {
    set_header(title);
    layout_regions(g);
    // y = 0.75 * 16; the band below it is the free space.
    EXPECT_TRUE(rect_is(g->header.rect, { 180, 12, 40, 16 }));
    // The header ends at 12 + 16 = 28, leaving 272 rows. The margin is taken from that free
    // height, 272 / 24 = 11, and not from the window's 300, so it is one pixel less than in the
    // empty window.
    EXPECT_TRUE(rect_is(g->graph_rect, { 16, 28 + 11, 368, 272 - 22 }));
    // The results read back through the resources.
    EXPECT_EQ(get(HEADER_X), 180);
    EXPECT_EQ(get(HEADER_Y), 12);
    EXPECT_EQ(get(HEADER_WIDTH), 40);
    EXPECT_EQ(get(HEADER_HEIGHT), 16);
    EXPECT_EQ(get(GRAPH_Y), 39);
    EXPECT_EQ(get(GRAPH_HEIGHT), 250);
}

TEST_F(LayoutRegions, FooterSitsOnTheBottomEdge) {
    Qel3dSetValues(g, FOOTER_STRINGS, title, 0);
    layout_regions(g);
    // (H - 16) - 0.75 * 16
    EXPECT_TRUE(rect_is(g->footer.rect, { 180, 272, 40, 16 }));
    EXPECT_EQ(g->graph_rect.y + g->graph_rect.height <= 272, true);
    EXPECT_EQ(get(FOOTER_Y), 272);
}

// Two blank lines and a fixed y of 100 must not reserve a band: the graph area equals that of a
// window without a header.
TEST_F(LayoutRegions, AnEmptyHeaderTakesNoRoomWhereverItIs) {
    const char* blank[] = { "", "", nullptr };
    set_header(blank);
    Qel3dSetValues(g, HEADER_Y, 100, 0);
    layout_regions(g);
    EXPECT_EQ(g->header.rect.width, 0);
    EXPECT_EQ(g->header.rect.height, 0);
    EXPECT_TRUE(rect_is(g->graph_rect, { 16, 12, 368, 276 }));
}

TEST_F(LayoutRegions, FixedValuesWinOverComputedOnes) {
    struct Case {
        const char* name;
        int x, y, w, h;   // 27241: computed
        Qel3dRect want;
    };
    // A marker for this table alone. The loop below skips it, so that resource is never set and
    // keeps its default.
    constexpr int C = 27241;
    // Moving x or y changes the extent too, because the far edge is kept: x 50 gives 384 - 50 =
    // 334, and y 100 gives 288 - 100 = 188. An origin past that edge gives 0, not a negative size.
    // From INT_MIN the width would exceed an int, and 0 is expected there as well.
    const Case cases[] = {
        // The right edge (16 + 368) stays where it was computed.
        { "x right of computed", 50, C, C, C, { 50, 12, 334, 276 } },
        { "x left of computed", 0, C, C, C, { 0, 12, 384, 276 } },
        { "x past the right edge", 500, C, C, C, { 500, 12, 0, 276 } },
        { "y fixed", C, 100, C, C, { 16, 100, 368, 188 } },
        { "all fixed", 5, 6, 70, 80, { 5, 6, 70, 80 } },
        { "width fixed", C, C, 100, C, { 16, 12, 100, 276 } },
        { "width beyond 16 bits", C, C, 40000, C, { 16, 12, 0, 276 } },
        { "height beyond 16 bits", C, C, C, 32768, { 16, 12, 368, 0 } },
        { "far x", INT_MIN, C, C, C, { INT_MIN, 12, 0, 276 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new graph, so values fixed by one case cannot leak into the next. The
        // fixture's graph must be put back before the test ends, since the destructor destroys g;
        // the checks in between are all EXPECTs, so a mismatch still reaches that line.
        Qel3dGraph* saved = g;
        g = Qel3dCreateGraph();
        g->width = 400;
        g->height = 300;
        const int ids[4] = { GRAPH_X, GRAPH_Y, GRAPH_WIDTH, GRAPH_HEIGHT };
        const int values[4] = { c.x, c.y, c.w, c.h };
        for (int i = 0; i < 4; i++)
            if (values[i] != C)
                Qel3dSetValues(g, ids[i], values[i], 0);
        layout_regions(g);
        EXPECT_TRUE(rect_is(g->graph_rect, c.want));
        EXPECT_EQ(g->graph_x, c.want.x);
        EXPECT_EQ(g->graph_width, c.want.width);
        EXPECT_EQ(g->graph_height, c.want.height);
        Qel3dDestroyGraph(g);
        g = saved;
    }
}

// Borders of 20 on both sides of a 30-pixel window leave 30 - 40 = -10. The graph area must then
// be zero, not negative, and the header must still start inside the window.
TEST_F(LayoutRegions, WindowSmallerThanItsBorderLeavesNoGraphArea) {
    g->width = 30;
    g->height = 30;
    g->border_width = 20;
    set_header(title);
    layout_regions(g);
    EXPECT_EQ(g->graph_rect.width, 0);
    EXPECT_EQ(g->graph_rect.height, 0);
    EXPECT_GE(g->header.rect.x, 0);
    EXPECT_GE(g->header.rect.y, 0);
}

TEST_F(LayoutRegions, LegendAtTheEastIsCentredFromTheWindowTop) {
    zoned_surface();
    g->border_width = 10;   // the centring ignores the inset
    layout_regions(g);
    const Qel3dRect& l = g->legend_rect;
    // A missing legend would make the position checks below meaningless, so the test stops here.
    ASSERT_GT(l.width, 0);
    ASSERT_GT(l.height, 0);
    // The size inside the border, 380 x 280. Horizontally the inset of 10 is added back, putting
    // the legend's right edge at 390 - 7 = 383; vertically it is not, so y is simply half of what
    // 280 leaves.
    const int W = 400 - 20, H = 300 - 20;
    EXPECT_EQ(l.y, (H - l.height) / 2);
    EXPECT_EQ(l.x, (W + 10) - (7 + l.width));   // 0.75 * 10 truncated
    EXPECT_EQ(get(LEGEND_WIDTH), l.width);
    EXPECT_EQ(get(LEGEND_X), l.x);
    // The graph area lies left of it.
    EXPECT_LE(g->graph_rect.x + g->graph_rect.width, l.x);
}

TEST_F(LayoutRegions, LegendAnchorsPlaceItByTheTable) {
    zoned_surface();
    set_header(title);
    Qel3dSetValues(g, FOOTER_STRINGS, title, 0);
    int lh, lw, lhgt;
    measure_legend(g, &lh, &lw, &lhgt);
    // The 7 in the table below is 0.75 of this 10, truncated.
    ASSERT_EQ(lh, 10);
    struct Case { int anchor, x, y; };
    const int W = 400, H = 300;
    // The expected positions use the size measured once above, before any anchor is set, so the
    // legend must keep that size for every anchor. For north, 24 is the header's gap of 12 counted
    // above and below its 16 rows, and 7 is the legend's own gap: y = 47. South mirrors this from
    // the bottom edge.
    const Case cases[] = {
        { 16, (W - lw) / 2, 24 + 7 + 16 },            // north: below the header
        { 17, W - (7 + lw), 7 },                      // north-east
        { 18, 7, 7 },                                 // north-west
        { 32, (W - lw) / 2, H - (7 + 24 + lhgt + 16) },   // south: above the footer
        { 33, W - (7 + lw), H - (7 + lhgt) },
        { 34, 7, H - (7 + lhgt) },
        { 1, W - (7 + lw), (H - lhgt) / 2 },
        { 2, 7, (H - lhgt) / 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "anchor " << c.anchor);
        g->legend_anchor = c.anchor;
        // Makes the layout compute the position from the anchor again instead of taking the
        // legend_x and legend_y stored by the previous case.
        g->legend_x_use_default = g->legend_y_use_default = 1;
        measure_legend(g, &lh, &lw, &lhgt);
        layout_regions(g);
        EXPECT_EQ(g->legend_rect.x, c.x);
        EXPECT_EQ(g->legend_rect.y, c.y);
        EXPECT_EQ(g->legend_x, c.x);
        EXPECT_EQ(g->legend_y, c.y);
    }
}

// Fixing the position leaves the size to be measured, hence the check for a width above zero.
TEST_F(LayoutRegions, FixedLegendPositionIsKept) {
    zoned_surface();
    Qel3dSetValues(g, LEGEND_X, 20, LEGEND_Y, 30, 0);
    layout_regions(g);
    EXPECT_EQ(g->legend_rect.x, 20);
    EXPECT_EQ(g->legend_rect.y, 30);
    EXPECT_GT(g->legend_rect.width, 0);
}

// The zones alone would bring up a legend, so this shows that legend_show = 0 overrides them and
// that no strip stays reserved.
TEST_F(LayoutRegions, NoLegendGivesItsSpaceToTheGraphArea) {
    zoned_surface();
    g->legend_show = 0;
    layout_regions(g);
    EXPECT_EQ(g->legend_rect.width, 0);
    EXPECT_EQ(g->legend_rect.height, 0);
    EXPECT_TRUE(rect_is(g->graph_rect, { 16, 12, 368, 276 }));
}
