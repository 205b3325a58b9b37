// Data styles edited one at a time: growth with the default styles modulo 8,
// clamped widths, and a list that never shrinks below what the data needs.
#include "resource_test_util.h"

#include "core/list_resources.h"
#include "engine/qel3d_contour.h"
#include "engine/qel3d_data.h"

#include <gtest/gtest.h>

using namespace restest;

namespace {

// Edits a graph's data styles through the set, insert, get and remove calls and checks the result
// in the graph's own fields: the list, its count, the defaults and the use_default flag.
// StyledGraph gives each test, or each table row, a new graph, so no edit carries over to the
// next. The stored styles are reached by pointer, so this helper compares them field by field,
// which makes a copy with equal content count as the same style.
bool same(const Qel3dDataStyle& a, const Qel3dDataStyle& b)
{
    return a.line_pattern == b.line_pattern && a.line_color == b.line_color &&
           a.line_width == b.line_width && a.symbol_shape == b.symbol_shape &&
           a.symbol_color == b.symbol_color && a.symbol_size == b.symbol_size;
}

// The width of 3 lies inside the 0 to 100 that is stored unchanged, so a stored copy still
// compares equal to this constant.
const Qel3dDataStyle kRed = { QEL3D_LPAT_SOLID, 0x0000FF, 3, 2, 0x0000FF, 6 };

// A graph whose surface data is nseries of point data (0: a 3 x 3 grid).
struct StyledGraph {
    Qel3dGraph* g = Qel3dCreateGraph();
    Qel3dData*  data = nullptr;
    // A positive count builds that many series of two points, 0 builds a grid, and the default of
    // -1 leaves the graph without data, so its style list starts empty.
    explicit StyledGraph(int nseries = -1)
    {
        if (nseries > 0) {
            data = Qel3dDataCreatePoint(nseries, 2, -999, 1);
            // Series s gets the points (0, s, 1) and (1, s, 1), so each point has a value before
            // the graph sees the data.
            for (int s = 0; s < nseries; s++)
                for (int p = 0; p < 2; p++)
                    data->point.series[s].points[p] = { double(p), double(s), 1.0 };
        } else if (nseries == 0) {
            data = Qel3dDataCreateGrid(3, 3, -999, 1, 1, 0, 0, 1);
        }
        if (data)
            Qel3dSetValues(g, SURFACE_DATA, data, 0);
    }
    ~StyledGraph()
    {
        // The graph goes first, because the data set on it must outlive it; the fixture, not the
        // graph, frees the data.
        Qel3dDestroyGraph(g);
        if (data)
            Qel3dDataFree(data, 1);
    }
    // Returns a reference into the live graph, so each call sees the list as the latest edit left
    // it.
    const Qel3dDataStyles& ds() const { return g->data_styles; }
};

}  // namespace

TEST(ListsDataStyles, SetPastTheEndFillsWithDefaultsModuloEight) {
    StyledGraph sg;
    ASSERT_EQ(sg.ds().count, 0);
    // Drops the flags raised so far, so that the later check sees only what the set call raised.
    take_changes(sg.g);
    // Index 10 on an empty list needs 11 entries: 0 to 9 are filled from the defaults, where 8 and
    // 9 take defaults 0 and 1 again, and 10 gets the given style.
    Qel3dSetDataStyle(sg.g, 10, &kRed);
    ASSERT_EQ(sg.ds().count, 11);
    // The list ends in a null pointer that the count leaves out.
    EXPECT_EQ(sg.ds().list[11], nullptr);
    for (int i = 0; i < 10; i++) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(same(*sg.ds().list[i], sg.ds().defaults[i % 8]));
    }
    EXPECT_TRUE(same(*sg.ds().list[10], kRed));
    EXPECT_EQ(sg.ds().use_default, 0);
    EXPECT_EQ(take_changes(sg.g), QEL3D_CHANGED_ALL);
    Qel3dDataStyle blue = kRed;
    blue.line_color = 0xFF0000;
    // An index inside the list replaces that entry and leaves the count alone.
    Qel3dSetDataStyle(sg.g, 2, &blue);
    EXPECT_EQ(sg.ds().count, 11);
    EXPECT_TRUE(same(*Qel3dGetDataStyle(sg.g, 2), blue));
}

TEST(ListsDataStyles, LineWidthIsClampedAndBadStylesRefused) {
    struct Case { int width; int want; };
    // 250 comes down to 100 and -3 goes up to 0, while both limits and a width between them stay
    // as given.
    const Case cases[] = { { 250, 100 }, { -3, 0 }, { 100, 100 }, { 0, 0 }, { 7, 7 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "width=" << c.width);
        StyledGraph sg;
        Qel3dDataStyle s = kRed;
        s.line_width = c.width;
        Qel3dSetDataStyle(sg.g, 0, &s);
        // The insert at 0 pushes the style stored by the set call to position 1, so list[0] shows
        // the clamping of insert and list[1] that of set.
        ASSERT_EQ(Qel3dInsertDataStyle(sg.g, 0, &s), 1);
        EXPECT_EQ(sg.ds().list[0]->line_width, c.want);
        EXPECT_EQ(sg.ds().list[1]->line_width, c.want);
    }
    StyledGraph sg;
    Qel3dDataStyle bad = kRed;
    // A width out of range is corrected, but an unknown line pattern makes the whole style
    // refused.
    bad.line_pattern = 42;
    Qel3dSetDataStyle(sg.g, 0, &bad);
    Qel3dSetDataStyle(sg.g, -1, &kRed);
    Qel3dSetDataStyle(sg.g, 0, nullptr);
    EXPECT_EQ(Qel3dInsertDataStyle(sg.g, 0, &bad), 0);
    EXPECT_EQ(sg.ds().count, 0);
    // Refused calls must not even allocate: the list is still null, not an empty array.
    EXPECT_EQ(sg.ds().list, nullptr);
}

TEST(ListsDataStyles, InsertShiftsLaterStylesAndTakesDefaultsWithoutStyle) {
    StyledGraph sg;
    struct Case { int index; int want; };
    const Case refused[] = { { -1, 0 }, { 1, 0 } };   // empty list: only 0 fits
    for (const Case& c : refused)
        EXPECT_EQ(Qel3dInsertDataStyle(sg.g, c.index, &kRed), c.want) << c.index;
    ASSERT_EQ(Qel3dInsertDataStyle(sg.g, 0, &kRed), 1);
    ASSERT_EQ(Qel3dInsertDataStyle(sg.g, 1, nullptr), 1);   // the default of position 1
    // The list grows from red, to red and default 1, to default 0, red and default 1. A default is
    // picked by the position at the time of the insert and is not picked again when the entry
    // shifts.
    ASSERT_EQ(Qel3dInsertDataStyle(sg.g, 0, nullptr), 1);   // the default of position 0
    ASSERT_EQ(sg.ds().count, 3);
    EXPECT_EQ(sg.ds().list[3], nullptr);
    EXPECT_TRUE(same(*sg.ds().list[0], sg.ds().defaults[0]));
    EXPECT_TRUE(same(*sg.ds().list[1], kRed));
    EXPECT_TRUE(same(*sg.ds().list[2], sg.ds().defaults[1]));
    EXPECT_EQ(sg.ds().use_default, 0);
    // With three entries, index 4 would leave a gap. Insert refuses it, whereas the set call fills
    // such gaps with defaults.
    EXPECT_EQ(Qel3dInsertDataStyle(sg.g, 4, &kRed), 0);
    EXPECT_EQ(Qel3dInsertDataStyle(nullptr, 0, &kRed), 0);
}

TEST(ListsDataStyles, GetAnswersDefaultsPastTheList) {
    StyledGraph sg;
    Qel3dSetDataStyle(sg.g, 0, &kRed);
    EXPECT_TRUE(same(*Qel3dGetDataStyle(sg.g, 0), kRed));
    // Only entry 0 is stored, so the others come from the defaults: 7 gives default 7, 8 wraps to
    // 0 and 13 to 5.
    for (int i : { 1, 7, 8, 13 }) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(same(*Qel3dGetDataStyle(sg.g, i), sg.ds().defaults[i % 8]));
    }
    EXPECT_EQ(Qel3dGetDataStyle(sg.g, -1), nullptr);
    EXPECT_EQ(Qel3dGetDataStyle(nullptr, 0), nullptr);
    EXPECT_EQ(sg.ds().count, 1);   // reading does not grow the list
}

TEST(ListsDataStyles, RemoveKeepsWhatTheDataNeeds) {
    struct Case { int nseries; int needed; };   // nseries 0: a grid, -1: no data
    // Three series need three styles, a grid needs one, and a graph without data needs none.
    const Case cases[] = { { 3, 3 }, { 0, 1 }, { -1, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "nseries=" << c.nseries);
        StyledGraph sg(c.nseries);
        // Setting the data extends the list to what it needs.
        EXPECT_EQ(sg.ds().count, c.needed);
        // Leaves two entries more than needed, the red one last. For three series the count is 5,
        // with a default at 3 and red at 4.
        Qel3dSetDataStyle(sg.g, c.needed + 1, &kRed);
        ASSERT_EQ(sg.ds().count, c.needed + 2);
        // This index equals the count, so it is one past the last entry.
        EXPECT_EQ(Qel3dRemoveDataStyle(sg.g, c.needed + 2), 0);
        EXPECT_EQ(Qel3dRemoveDataStyle(sg.g, -1), 0);
        EXPECT_EQ(Qel3dRemoveDataStyle(sg.g, 0), 1);
        EXPECT_TRUE(same(*sg.ds().list[c.needed], kRed));   // moved down by one
        EXPECT_EQ(Qel3dRemoveDataStyle(sg.g, 0), 1);
        EXPECT_EQ(sg.ds().count, c.needed);
        // The count has reached what the data needs, so a valid index is refused too. For three
        // series it went 5, 4, 3 and stays there.
        EXPECT_EQ(Qel3dRemoveDataStyle(sg.g, 0), 0);
        if (c.needed == 0) {
            // Without data the last entry may go as well; the list then returns to null and the
            // graph to its defaults.
            EXPECT_EQ(sg.ds().list, nullptr);
            EXPECT_EQ(sg.ds().use_default, 1);
        } else {
            EXPECT_EQ(sg.ds().list[c.needed], nullptr);
            EXPECT_EQ(sg.ds().use_default, 0);
        }
    }
    EXPECT_EQ(Qel3dRemoveDataStyle(nullptr, 0), 0);
}

TEST(ListsDataStyles, ExtensionAppendsDefaultsPerSeries) {
    // No style is set here: handing over ten series is enough to create ten entries, and entries 8
    // and 9 repeat defaults 0 and 1.
    StyledGraph sg(10);
    ASSERT_EQ(sg.ds().count, 10);
    for (int i = 0; i < 10; i++) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(same(*sg.ds().list[i], sg.ds().defaults[i % 8]));
    }
    EXPECT_EQ(sg.ds().list[10], nullptr);
}
