// The per-resource rules of the setters: what is stored for a given value,
// what is refused or clamped, and which change flags a change adds.
#include "resource_test_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace restest;

namespace {

// ALL is checked as a mask of its own; a row with G | L | D expects just those three bits.
constexpr int G = QEL3D_CHANGED_GRAPH, H = QEL3D_CHANGED_HEADER, F = QEL3D_CHANGED_FOOTER,
              L = QEL3D_CHANGED_LEGEND, D = QEL3D_CHANGED_DATA, ALL = QEL3D_CHANGED_ALL;

// One row sets one resource on a new graph, so rows do not depend on each other or on their order.
struct IntCase {
    int id;
    int input;
    // What the getter reads back. For a refused input this is the new graph's own value:
    // HEADER_ADJUST 4 leaves 3.
    int stored;
    // The exact mask expected. Zero does not by itself mean refused: WIDTH 300 is stored without
    // marking anything, and BACKGROUND_COLOR -1 resolves to the colour already there.
    int flags;
};

// Int and colour resources of the graph, each set on a fresh graph.
const IntCase graph_int_cases[] = {
    { DEBUG, 1, 1, ALL },
    { DRAW_HIDDEN_LINES, 1, 1, G },
    { LEGEND_SHOW, 0, 0, L },
    { HEADER_IMAGE_TRANSPARENT, 1, 1, H },
    { FOOTER_IMAGE_TRANSPARENT, 1, 1, F },
    { DRAW_DROP_LINES, 1, 1, G | L | D },
    { DOUBLE_BUFFER, 0, 0, 0 },
    { WIDTH, 300, 300, 0 },
    { BACKGROUND_COLOR, -1, 0xFFFFFF, 0 },        // already white: no change
    { BACKGROUND_COLOR, 0x00FF00, 0x00FF00, ALL },
    { FOREGROUND_COLOR, -1, 0, 0 },               // already black
    { FOREGROUND_COLOR, 0xFF, 0xFF, ALL },
    { GRAPH_FOREGROUND_COLOR, 0x10, 0x10, G },
    { LEGEND_BACKGROUND_COLOR, 0x20, 0x20, L },
    { HEADER_FOREGROUND_COLOR, 0x30, 0x30, H },
    { MESH_TOP_COLOR, -1, 0, 0 },
    { SURFACE_TOP_COLOR, -1, 0xD3D3D3, 0 },
    { SURFACE_TOP_COLOR, 0x123, 0x123, G },
    { SURFACE_BOTTOM_COLOR, -1, 0x707070, 0 },
    { AXIS_STROKE_SIZE, 0, 80, 0 },               // below 1: 80, the stored value
    { AXIS_STROKE_SIZE, 1001, 80, 0 },
    { AXIS_STROKE_SIZE, 1000, 1000, G },
    { AXIS_TITLE_STROKE_SIZE, 5, 5, G },
    { BORDER_WIDTH, 25, 20, ALL },
    { BORDER_WIDTH, -3, 0, 0 },
    { GRAPH_BORDER_WIDTH, 21, 20, G },
    { HEADER_BORDER_WIDTH, 7, 7, H },
    { FOOTER_BORDER_WIDTH, 7, 7, F },
    { LEGEND_BORDER_WIDTH, 7, 7, L },
    { GRAPH_WIDTH, -200, 200, G },
    // Stored as INT_MAX, a width no device draws: the layout reads back 0.
    { GRAPH_WIDTH, std::numeric_limits<int>::min(), 0, G },
    { HEADER_WIDTH, 50, 0, 0 },                   // a layout result: ignored
    { LEGEND_HEIGHT, 50, 0, 0 },
    { NUM_DISTN_LEVELS, 101, 100, ALL },
    { NUM_DISTN_LEVELS, -5, 0, ALL },
    { NUM_DISTN_LEVELS, 10, 10, 0 },
    { PROJECT_ZMAX, 7, 3, G | L },
    { PROJECT_ZMIN, 4, 0, 0 },
    { XGRID_LINES, 15, 7, G },
    { XMESH_FILTER, -4, 0, G },
    { LEGEND_LABEL_FILTER, 3, 3, L },
    { GRAPH_X, 27241, 27241, 0 },                 // same value: still clears the flag
    { HEADER_Y, 12, 12, H },
    { FOOTER_X, 12, 12, F },
    { LEGEND_X, 12, 12, L },
    { FOOTER_X_USE_DEFAULT, 0, 0, F },
    { HEADER_Y_USE_DEFAULT, 0, 0, H },
    { LEGEND_X_USE_DEFAULT, 0, 0, L },
    { GRAPH_WIDTH_USE_DEFAULT, 0, 0, G },
    { XMAX_USE_DEFAULT, 0, 0, 0 },                // cleared: stored, no flags
    { XGRID_LINE_STYLE_USE_DEFAULT, 0, 0, G },
    { FOOTER_ADJUST, 1, 1, F },
    { HEADER_ADJUST, 2, 2, H },
    { HEADER_ADJUST, 4, 3, 0 },                   // not an adjust value: refused
    { LEGEND_ANCHOR, 3, 1, 0 },                   // not one of the eight anchors
    { LEGEND_ANCHOR, 17, 17, L },
    { LEGEND_ORIENTATION, 2, 2, L },
    { XANNO_METHOD, 2, 2, G },
    { ZANNO_METHOD, 2, 1, 0 },                    // data labels become values
    { ZANNO_METHOD, 3, 3, G },
    { BORDER, 9, 9, ALL },
    { BORDER, 10, 0, 0 },
    { GRAPH_BORDER, 3, 3, G },
    { LEGEND_BORDER, 3, 3, L },
    { DISTN_METHOD, 1, 1, ALL },
    { DISTN_METHOD, 2, 0, 0 },
    { LEGEND_STYLE, 1, 1, L },
    { PREVIEW_METHOD, 100, 100, 0 },              // stored without flags
    { PREVIEW_METHOD, 50, 0, 0 },
    { AXIS_STROKE_FONT, 16, 16, G },
    { AXIS_STROKE_FONT, 17, 13, 0 },
    { TYPE, 2, 2, ALL },
    { TYPE, 3, 0, 0 },
    { ZONE_METHOD, 1, 1, G },
    { IMAGE_LAYOUT, 7, 7, ALL },
    { IMAGE_LAYOUT, 0, 1, 0 },
    { GRAPH_IMAGE_LAYOUT, 2, 2, G },
    { FOOTER_IMAGE_LAYOUT, 2, 2, F },
    { LEGEND_DISTN_RANGE, 2, 2, L },
    { FONT_ROTATION, 0, 0, ALL },
    { XANNO_POSITION, 3, 3, G },
    { XANNO_POSITION, 4, 0, 0 },
};

struct DoubleCase {
    int    id;
    double input;
    // Compared for exact equality, so it must be the stored value itself and can't be a NaN, which
    // equals nothing.
    double stored;
    int    flags;
};

const double inf = std::numeric_limits<double>::infinity();
// Each ordered comparison with a NaN is false, so a limit check written as "below the minimum or
// above the maximum" lets it through; it needs a test of its own.
const double nan = std::numeric_limits<double>::quiet_NaN();

// Out-of-range values meet three treatments here. Bar spacing is clamped, so 120 becomes 100. A
// view scale of 31 leaves the old 1.0 but still marks the graph. A value that is not finite leaves
// both the value and the flags alone. The scales differ by axis as well: 0.5 becomes 1 for Y,
// while Z keeps 0.25.
const DoubleCase graph_double_cases[] = {
    { XBAR_SPACING, 120.0, 100.0, G },
    { XBAR_SPACING, -1.0, 0.0, G },
    { PERSPECTIVE_DEPTH, 0.5, 2.5, G },        // below 1: the old value stays, G all the same
    { PERSPECTIVE_DEPTH, 4.0, 4.0, G },
    { VIEW_SCALE, 31.0, 1.0, G },
    { VIEW_SCALE, 1.0 / 40, 1.0, G },
    { VIEW_SCALE, 30.0, 30.0, G },
    { XSCALE, 0.0, 1.0, G },
    { XSCALE, 20000.0, 10000.0, G },
    { YSCALE, 0.5, 1.0, G },                    // positive: clamped up to 1
    { ZSCALE, -2.0, 1.0, G },
    { ZSCALE, 0.25, 0.25, G },
    { XROTATION, 30.0, 30.0, G },
    { XROTATION, 45.0, 45.0, 0 },
    { ZORIGIN, -3.0, -3.0, G },
    { VIEW_XTRANSLATE, 0.1, 0.1, G },
    { XMIN, 0.0, 0.0, G | L | D },
    { XMIN, QEL3D_UNSET_BOUND, QEL3D_UNSET_BOUND, 0 },
    { ZMAX, 5.0, 5.0, G | L | D },
    // Not a number and infinities are refused by every double resource.
    { XROTATION, nan, 45.0, 0 },
    { XROTATION, inf, 45.0, 0 },
    { VIEW_SCALE, nan, 1.0, 0 },
    { XMAX, -inf, QEL3D_UNSET_BOUND, 0 },
    { PERSPECTIVE_DEPTH, inf, 2.5, 0 },
    { XBAR_SPACING, nan, 80.0, 0 },
};

}  // namespace

TEST(SetResourceRules, IntsAndColoursOfTheGraph) {
    for (const IntCase& c : graph_int_cases) {
        SCOPED_TRACE(testing::Message() << "id=0x" << std::hex << c.id << std::dec
                                        << " input=" << c.input);
        Qel3dGraph* g = Qel3dCreateGraph();
        // Drops whatever creating the graph has marked, so that the flags taken later come from
        // the one pair under test.
        take_changes(g);
        // Ids from 0x200 to 0x2FF are colours and are passed as unsigned. An input of -1 thus
        // arrives as 0xFFFFFFFF, which stands for the default colour: the background then reads
        // 0xFFFFFF and the foreground 0.
        if (c.id >> 8 == 2)
            Qel3dSetValues(g, c.id, (unsigned)c.input, 0);
        else
            Qel3dSetValues(g, c.id, c.input, 0);
        EXPECT_EQ(get_int(g, c.id), c.stored);
        // Taken after the read on purpose: a getter must leave the pending flags alone.
        EXPECT_EQ(take_changes(g), c.flags);
        Qel3dDestroyGraph(g);
    }
}

TEST(SetResourceRules, DoublesOfTheGraph) {
    for (const DoubleCase& c : graph_double_cases) {
        SCOPED_TRACE(testing::Message() << "id=0x" << std::hex << c.id << std::dec
                                        << " input=" << c.input);
        Qel3dGraph* g = Qel3dCreateGraph();
        take_changes(g);
        // The input has to be a double; a variadic call would not convert an int for the setter.
        Qel3dSetValues(g, c.id, c.input, 0);
        EXPECT_EQ(get_double(g, c.id), c.stored);
        EXPECT_EQ(take_changes(g), c.flags);
        Qel3dDestroyGraph(g);
    }
}

// A text has no flags of its own here: its changes are taken from the graph it was created on.
// Limits differ from the graph's as well: stroke size 0 is raised to 1 and marks the graph, while
// AXIS_STROKE_SIZE 0 is refused and keeps 80.
TEST(SetResourceRules, TextRecordRules) {
    struct Case { int id; int input; int stored; int flags; };
    const Case cases[] = {
        { TEXT_BACKGROUND_COLOR, 0x40, 0x40, G },
        { TEXT_FOREGROUND_COLOR, 0x40, 0x40, G },
        { TEXT_SHOW, 0, 0, G },
        { TEXT_BORDER_WIDTH, 30, 20, ALL },
        { TEXT_ATTACH_PIXEL_X, 9, 9, ALL },
        { TEXT_OFFSET_Y, 9, 9, ALL },
        { TEXT_BORDER, 4, 4, ALL },
        { TEXT_IMAGE_LAYOUT, 3, 3, ALL },
        { TEXT_STROKE_SIZE, 0, 1, G },
        { TEXT_STROKE_SIZE, 1001, 80, 0 },
        { TEXT_STROKE_SIZE, 500, 500, G },
        { TEXT_ATTACH_METHOD, 2, 2, G },
        { TEXT_ATTACH_METHOD, 1, 1, ALL },
        { TEXT_PLANE, 1, 2, 0 },            // XY is no label plane
        { TEXT_PLANE, 4, 4, G },
        { TEXT_ADJUST, 1, 1, G },
        { TEXT_STROKE_FONT, 0, 0, G },
        { TEXT_ATTACH_INDEX_SERIES, 3, 3, G },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "id=0x" << std::hex << c.id << std::dec
                                        << " input=" << c.input);
        Qel3dGraph* g = Qel3dCreateGraph();
        Qel3dText* t = Qel3dCreateText(g);
        take_changes(g);
        if (c.id >> 8 == 2)
            Qel3dTextSetValues(t, c.id, (unsigned)c.input, 0);
        else
            Qel3dTextSetValues(t, c.id, c.input, 0);
        EXPECT_EQ(text_get_int(t, c.id), c.stored);
        EXPECT_EQ(take_changes(g), c.flags);
        Qel3dDestroyGraph(g);
    }
}

// The flags depend on the old method as well as on the new one. On a new text, method 2 marks the
// graph alone, as the table above has it; coming from method 1, the same value marks everything.
TEST(SetResourceRules, AttachMethodLeavingPixelsMarksEverything) {
    Qel3dGraph* g = Qel3dCreateGraph();
    Qel3dText* t = Qel3dCreateText(g);
    Qel3dTextSetValues(t, TEXT_ATTACH_METHOD, 1, 0);
    take_changes(g);
    Qel3dTextSetValues(t, TEXT_ATTACH_METHOD, 2, 0);
    EXPECT_EQ(take_changes(g), ALL);
    Qel3dDestroyGraph(g);
}

TEST(SetResourceRules, PositionsAndSizesClearTheirUseDefaultFlags) {
    // Pairs a position or size with the flag that setting it must clear.
    struct Case { int id, flag; };
    const Case cases[] = {
        { GRAPH_X, GRAPH_X_USE_DEFAULT }, { GRAPH_Y, GRAPH_Y_USE_DEFAULT },
        { HEADER_X, HEADER_X_USE_DEFAULT }, { FOOTER_Y, FOOTER_Y_USE_DEFAULT },
        { LEGEND_X, LEGEND_X_USE_DEFAULT }, { GRAPH_WIDTH, GRAPH_WIDTH_USE_DEFAULT },
        { GRAPH_HEIGHT, GRAPH_HEIGHT_USE_DEFAULT },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "id=0x" << std::hex << c.id);
        Qel3dGraph* g = Qel3dCreateGraph();
        // Setting a position counts as a decision by the caller even if the number stays the same,
        // so the flag must not depend on a change of value.
        Qel3dSetValues(g, c.id, QEL3D_UNSET_POSITION, 0);   // the value it has
        EXPECT_EQ(get_int(g, c.flag), 0);
        Qel3dDestroyGraph(g);
    }
}

TEST(SetResourceRules, AxisBoundsAndTheirUseDefaultFlags) {
    Qel3dGraph* g = Qel3dCreateGraph();
    // Unlike a position, a bound set to the value it already has leaves its flag at 1.
    Qel3dSetValues(g, XMIN, QEL3D_UNSET_BOUND, 0);
    EXPECT_EQ(get_int(g, XMIN_USE_DEFAULT), 1);
    Qel3dSetValues(g, XMIN, 0.0, 0);
    EXPECT_EQ(get_int(g, XMIN_USE_DEFAULT), 0);
    Qel3dSetValues(g, XMIN, QEL3D_UNSET_BOUND, 0);
    EXPECT_EQ(get_int(g, XMIN_USE_DEFAULT), 0);       // a reset bound leaves the flag
    take_changes(g);
    // Turning the flag on marks graph, legend and data; the table above shows that turning
    // XMAX_USE_DEFAULT off marks nothing.
    Qel3dSetValues(g, XMIN_USE_DEFAULT, 1, 0);
    EXPECT_EQ(take_changes(g), G | L | D);
    Qel3dDestroyGraph(g);
}

TEST(SetResourceRules, ColourChangesResetTheCachedShades) {
    Qel3dGraph* g = Qel3dCreateGraph();
    // Written straight into the struct to stand for shades worked out earlier from the old colour.
    // After a colour change they must read -1 again, or borders would keep shades of a colour no
    // longer in use.
    g->background.light = 0x111111;
    g->background.dark = 0x222222;
    g->header.background.light = 0x333333;
    // The u suffix matters: colours are passed as unsigned, and both pairs go through one list.
    Qel3dSetValues(g, BACKGROUND_COLOR, 0x808080u, HEADER_BACKGROUND_COLOR, 0x10u, 0);
    EXPECT_EQ(g->background.light, -1);
    EXPECT_EQ(g->background.dark, -1);
    EXPECT_EQ(g->header.background.light, -1);
    Qel3dDestroyGraph(g);
}

TEST(SetResourceRules, RangeMessagesOnlyWhileDebugIsOn) {
    Qel3dGraph* g = Qel3dCreateGraph();
    MessageLog log;
    // Debug is still off, so the value is cut to 100 without a word.
    Qel3dSetValues(g, NUM_DISTN_LEVELS, 200, 0);
    EXPECT_TRUE(log.messages().empty());
    // Debug comes first in the list and already holds for the pairs after it. The level count is
    // 100 from the call before, so the second 200 changes nothing and must be reported all the
    // same: the message follows the input, not the change.
    Qel3dSetValues(g, DEBUG, 1, NUM_DISTN_LEVELS, 200, AXIS_STROKE_SIZE, 2000, 0);
    EXPECT_TRUE(log.contains("Illegal number of distn levels must be between 0 and 100"));
    EXPECT_TRUE(log.contains("Illegal stroke font size must be between 1 and 1000"));
    Qel3dDestroyGraph(g);
}
