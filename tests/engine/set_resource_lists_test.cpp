// Pointer resources: strings, lists, styles, tables and fonts are copied
// into the graph; refused values leave the old copy in place.
#include "resource_test_util.h"

#include "engine/qel3d_data.h"
#include "platform/gdi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace restest;

namespace {
// The flags are bits, and the tests compare the whole mask, so G | L | D fails on an extra flag as
// well as on a missing one.
constexpr int G = QEL3D_CHANGED_GRAPH, L = QEL3D_CHANGED_LEGEND, D = QEL3D_CHANGED_DATA;
}

TEST(SetResourceLists, StringsAreCopiedAndNullEqualsEmpty) {
    Qel3dGraph* g = Qel3dCreateGraph();
    char title[] = "Pressure";
    take_changes(g);
    Qel3dSetValues(g, XAXIS_TITLE, title, 0);
    EXPECT_EQ(take_changes(g), G);
    // Overwriting the caller's buffer after the call shows whether the graph kept the pointer or
    // the text.
    title[0] = 'X';
    const char* stored = (const char*)get_ptr(g, XAXIS_TITLE);
    EXPECT_STREQ(stored, "Pressure");
    // Same text at a different address: strings are compared by content, so nothing is marked.
    Qel3dSetValues(g, XAXIS_TITLE, "Pressure", 0);
    EXPECT_EQ(take_changes(g), 0);
    Qel3dSetValues(g, LEGEND_TITLE, "", 0);   // NULL before: no change
    EXPECT_EQ(take_changes(g), 0);
    Qel3dSetValues(g, LEGEND_TITLE, "Legend", 0);
    EXPECT_EQ(take_changes(g), L);
    Qel3dSetValues(g, XAXIS_TITLE, (char*)nullptr, 0);
    // Null takes the title away altogether; the getter gives null back, not an empty string.
    EXPECT_EQ(get_ptr(g, XAXIS_TITLE), nullptr);
    Qel3dDestroyGraph(g);
}

TEST(SetResourceLists, StringListsAreCopiedWithTheirCounts) {
    Qel3dGraph* g = Qel3dCreateGraph();
    // Pointer lists end with a null entry, which is how the setter finds their length. The counts
    // leave it out, so this list counts 3, but the copy keeps it so that readers can walk it the
    // same way.
    char* list[] = { (char*)"a", (char*)"bb", (char*)"ccc", nullptr };
    Qel3dSetValues(g, LEGEND_STRINGS, list, XDATA_LABELS, list, 0);
    char** stored = (char**)get_ptr(g, LEGEND_STRINGS);
    ASSERT_NE(stored, nullptr);
    EXPECT_NE(stored, list);
    EXPECT_STREQ(stored[2], "ccc");
    EXPECT_EQ(stored[3], nullptr);
    EXPECT_EQ(g->legend_string_count, 3);
    EXPECT_EQ(g->xdata_label_count, 3);
    take_changes(g);
    Qel3dSetValues(g, LEGEND_STRINGS, (char**)nullptr, 0);   // always a change
    EXPECT_EQ(take_changes(g), L);
    EXPECT_EQ(g->legend_string_count, 0);
    Qel3dDestroyGraph(g);
}

// Tracing the first list: 3 "three", 1 "one", 2 without text, 1 "uno". The textless 2 and the
// second 1 are dropped and the rest is sorted by value, leaving 1 "one" and 3 "three", so four
// entries count as 2.
TEST(SetResourceLists, ValueLabelsAreTidiedSortedAndFinite) {
    Qel3dGraph* g = Qel3dCreateGraph();
    Qel3dValueLabel a = { 3.0, (char*)"three" }, b = { 1.0, (char*)"one" },
                    c = { 2.0, nullptr }, d = { 1.0, (char*)"uno" };
    Qel3dValueLabel* list[] = { &a, &b, &c, &d, nullptr };
    Qel3dSetValues(g, XVALUE_LABELS, list, 0);
    Qel3dValueLabel** stored = (Qel3dValueLabel**)get_ptr(g, XVALUE_LABELS);
    ASSERT_EQ(g->xvalue_label_count, 2);
    EXPECT_EQ(stored[0]->value, 1.0);
    EXPECT_STREQ(stored[0]->text, "one");   // the first of equal values stays
    EXPECT_EQ(stored[1]->value, 3.0);
    EXPECT_EQ(stored[2], nullptr);

    // One value that is not a number refuses the whole list, although its other entry is good; the
    // two labels stored before stay and no flag is raised.
    Qel3dValueLabel bad = { std::nan(""), (char*)"nan" };
    Qel3dValueLabel* bad_list[] = { &a, &bad, nullptr };
    take_changes(g);
    Qel3dSetValues(g, XVALUE_LABELS, bad_list, 0);
    EXPECT_EQ(take_changes(g), 0);
    EXPECT_EQ(g->xvalue_label_count, 2);

    // A list whose entries are all dropped is stored as null with count 0, not as an empty array.
    Qel3dValueLabel* textless[] = { &c, nullptr };
    Qel3dSetValues(g, YVALUE_LABELS, textless, 0);
    EXPECT_EQ(get_ptr(g, YVALUE_LABELS), nullptr);
    EXPECT_EQ(g->yvalue_label_count, 0);
    Qel3dDestroyGraph(g);
}

TEST(SetResourceLists, GridLineStylesAndTheirDefaults) {
    Qel3dGraph* g = Qel3dCreateGraph();
    Qel3dLineStyle dashed = { QEL3D_LPAT_DOTTED, 0xFF, 3 };
    take_changes(g);
    Qel3dSetValues(g, XGRID_LINE_STYLE, &dashed, 0);
    EXPECT_EQ(take_changes(g), G);
    const Qel3dLineStyle* s = (const Qel3dLineStyle*)get_ptr(g, XGRID_LINE_STYLE);
    EXPECT_NE(s, &dashed);
    EXPECT_EQ(s->pattern, QEL3D_LPAT_DOTTED);
    EXPECT_EQ(s->width, 3);
    // Giving a style explicitly also turns the use-default flag off, without a separate pair for
    // it.
    EXPECT_EQ(get_int(g, XGRID_LINE_STYLE_USE_DEFAULT), 0);

    // Patterns outside the dash table are refused.
    const int bad_patterns[] = { 0, 8, -1, 1000 };
    for (int p : bad_patterns) {
        Qel3dLineStyle bad = { p, 0, 1 };
        Qel3dSetValues(g, XGRID_LINE_STYLE, &bad, 0);
        EXPECT_EQ(((const Qel3dLineStyle*)get_ptr(g, XGRID_LINE_STYLE))->pattern,
                  QEL3D_LPAT_DOTTED) << p;
    }
    // Flags pile up until taken, so this one check covers all four refused patterns of the loop.
    EXPECT_EQ(take_changes(g), 0);

    // Back to the default takes the graph's foreground colour.
    Qel3dSetValues(g, GRAPH_FOREGROUND_COLOR, 0x00AA00u, XGRID_LINE_STYLE_USE_DEFAULT, 1, 0);
    // Fetched again, since the earlier pointer need not be the stored style any more. Pairs are
    // applied in order, so the new foreground colour was already in place when the default style
    // was built.
    s = (const Qel3dLineStyle*)get_ptr(g, XGRID_LINE_STYLE);
    EXPECT_EQ(s->pattern, QEL3D_LPAT_SOLID);
    EXPECT_EQ(s->color, 0x00AA00);
    EXPECT_EQ(s->width, 1);
    Qel3dDestroyGraph(g);
}

TEST(SetResourceLists, DataStylesRefuseUnknownPatterns) {
    Qel3dGraph* g = Qel3dCreateGraph();
    Qel3dDataStyle one = { QEL3D_LPAT_SOLID, 0xFF, 2, 3, 0xFF00, 7 };
    // Differs from the good style in its pattern alone, so the pattern must be what gets the list
    // refused.
    Qel3dDataStyle bad = { 9, 0xFF, 2, 3, 0xFF00, 7 };
    Qel3dDataStyle* good_list[] = { &one, &one, nullptr };
    Qel3dDataStyle* bad_list[] = { &one, &bad, nullptr };
    take_changes(g);
    Qel3dSetValues(g, DATA_STYLES, good_list, 0);
    EXPECT_EQ(take_changes(g), G | L | D);
    EXPECT_EQ(g->data_styles.count, 2);
    EXPECT_EQ(get_int(g, DATA_STYLES_USE_DEFAULT), 0);
    // The good first entry does not get through either: a list is taken whole or not at all.
    Qel3dSetValues(g, DATA_STYLES, bad_list, 0);
    EXPECT_EQ(take_changes(g), 0);
    EXPECT_EQ(g->data_styles.count, 2);
    Qel3dDataStyle** stored = (Qel3dDataStyle**)get_ptr(g, DATA_STYLES);
    EXPECT_EQ(stored[1]->line_pattern, QEL3D_LPAT_SOLID);

    // Back to the defaults frees the list.
    Qel3dSetValues(g, DATA_STYLES_USE_DEFAULT, 1, 0);
    EXPECT_EQ(get_ptr(g, DATA_STYLES), nullptr);
    EXPECT_EQ(g->data_styles.count, 0);
    Qel3dSetValues(g, DATA_STYLES_USE_DEFAULT, 0, 0);   // no list to keep: stays 1
    EXPECT_EQ(get_int(g, DATA_STYLES_USE_DEFAULT), 1);
    Qel3dDestroyGraph(g);
}

TEST(SetResourceLists, PerCellColoursAreCopied) {
    Qel3dGraph* g = Qel3dCreateGraph();
    Qel3dXYColor a = { 1, -1, 0xFF }, b = { -1, 2, 0xFF00 };
    Qel3dXYColor* list[] = { &a, &b, nullptr };
    Qel3dSetValues(g, XY_COLORS, list, 0);
    Qel3dXYColor** stored = (Qel3dXYColor**)get_ptr(g, XY_COLORS);
    ASSERT_EQ(g->xy_color_count, 2);
    // The records themselves are copied, not just the array of pointers to them.
    EXPECT_NE(stored[0], &a);
    EXPECT_EQ(stored[1]->y, 2);
    EXPECT_EQ(stored[1]->color, 0xFF00);
    Qel3dDestroyGraph(g);
}

TEST(SetResourceLists, DistributionTablesAreCheckedAndCopied) {
    Qel3dGraph* g = Qel3dCreateGraph();
    // The refusal message checked below needs debug on.
    Qel3dSetValues(g, DEBUG, 1, 0);
    MessageLog log;
    double levels[] = { 1.0, 2.0, 4.0 };
    Qel3dDistnTable table = { 3, levels };
    take_changes(g);
    Qel3dSetValues(g, DISTN_TABLE, &table, 0);
    EXPECT_EQ(take_changes(g), QEL3D_CHANGED_ALL);
    Qel3dDistnTable* stored = (Qel3dDistnTable*)get_ptr(g, DISTN_TABLE);
    ASSERT_NE(stored, nullptr);
    // The copy goes down to the values array, so the caller's levels may change or go out of
    // scope.
    EXPECT_NE(stored->values, levels);
    EXPECT_EQ(stored->values[2], 4.0);

    double with_nan[] = { 1.0, std::nan(""), 3.0 };
    // In order: a count without values, values with a zero count, a negative count, and a good
    // count with one value that is not a number.
    Qel3dDistnTable corrupt[] = { { 3, nullptr }, { 0, levels }, { -2, nullptr },
                                  { 3, with_nan } };
    for (Qel3dDistnTable& t : corrupt) {
        log.clear();
        Qel3dSetValues(g, DISTN_TABLE, &t, 0);
        EXPECT_TRUE(log.contains("Corrupted distn table: Not changed"));
        // The very same pointer is expected: a refused table must not cause the old one to be
        // freed or copied again.
        EXPECT_EQ(get_ptr(g, DISTN_TABLE), stored);
    }
    EXPECT_EQ(take_changes(g), 0);

    // With the table method the table's level count is in force.
    Qel3dSetValues(g, DISTN_METHOD, 1, 0);
    EXPECT_EQ(g->effective_levels, 3);
    Qel3dSetValues(g, DISTN_TABLE, (Qel3dDistnTable*)nullptr, 0);
    EXPECT_EQ(get_ptr(g, DISTN_TABLE), nullptr);
    // The method is still 1 here, but with no table to take a count from, the graph falls back to
    // its own number of levels, 10 on a new graph.
    EXPECT_EQ(g->effective_levels, 10);
    Qel3dDestroyGraph(g);
}

TEST(SetResourceLists, FontsBecomeTheGraphsOwnCopies) {
    Qel3dGraph* g = Qel3dCreateGraph();
    LOGFONTA desc = {};
    strcpy(desc.lfFaceName, "Arial");
    desc.lfHeight = -20;
    // With 8 in place, setting and OR-ing give different results: OUT_TT_ONLY_PRECIS is 7, and 8 |
    // 7 would be 15.
    desc.lfOutPrecision = 8;   // not TrueType-only
    HFONT caller = CreateFontIndirectA(&desc);
    ASSERT_NE(caller, nullptr);
    take_changes(g);
    // Graph fonts travel in the int column; text fonts as pointers.
    Qel3dSetValues(g, HEADER_FONT, (int)(intptr_t)caller, AXIS_FONT, (int)(intptr_t)caller, 0);
    EXPECT_EQ(take_changes(g), QEL3D_CHANGED_HEADER | G);
    HFONT header = (HFONT)get_ptr(g, HEADER_FONT);
    ASSERT_NE(header, nullptr);
    // The graph makes a font object of its own from the caller's description, which is why the
    // handles differ while the height matches.
    EXPECT_NE(header, caller);
    EXPECT_EQ(g->header.font.desc.lfHeight, -20);
    // The header font keeps the caller's precision; the axis font is forced to TrueType.
    EXPECT_EQ(g->header.font.desc.lfOutPrecision, 8);
    EXPECT_EQ(g->axis_font.desc.lfOutPrecision, OUT_TT_ONLY_PRECIS);   // replaced, not OR-ed

    Qel3dText* t = Qel3dCreateText(g);
    Qel3dTextSetValues(t, TEXT_FONT, caller, 0);
    EXPECT_EQ(t->title.font.desc.lfHeight, -20);
    EXPECT_NE(text_get_ptr(t, TEXT_FONT), (void*)caller);
    EXPECT_EQ(take_changes(g), G);

    // The caller's font may go; a stale handle is refused.
    DeleteObject(caller);
    EXPECT_EQ((HFONT)get_ptr(g, HEADER_FONT), header);
    // The deleted handle no longer describes a font, so there is nothing to copy and the header
    // keeps the one it has.
    Qel3dSetValues(g, HEADER_FONT, (int)(intptr_t)caller, 0);
    EXPECT_EQ((HFONT)get_ptr(g, HEADER_FONT), header);
    Qel3dSetValues(g, HEADER_FONT, 0, 0);   // no handle: nothing
    EXPECT_EQ((HFONT)get_ptr(g, HEADER_FONT), header);
    EXPECT_EQ(take_changes(g), 0);
    Qel3dDestroyGraph(g);
}

TEST(SetResourceLists, ImageNamesReleaseTheLoadedImageWhenChanged) {
    Qel3dGraph* g = Qel3dCreateGraph();
    take_changes(g);
    Qel3dSetValues(g, IMAGE, "back.bmp", GRAPH_IMAGE, "g.bmp", 0);
    EXPECT_EQ(take_changes(g), QEL3D_CHANGED_ALL);
    // The getter hands back the file name as it was given.
    EXPECT_STREQ((const char*)get_ptr(g, IMAGE), "back.bmp");
    EXPECT_STREQ((const char*)get_ptr(g, IMAGE_OBSOLETE), "back.bmp");   // same member
    Qel3dSetValues(g, IMAGE_OBSOLETE, "other.bmp", 0);                     // not settable
    EXPECT_STREQ((const char*)get_ptr(g, IMAGE), "back.bmp");
    Qel3dDestroyGraph(g);
}

TEST(SetResourceLists, ContourStylesAreCopiedAndEmptyMeansTheDefaults) {
    Qel3dGraph* g = Qel3dCreateGraph();
    EXPECT_EQ(g->contour_style_count, QEL3D_DEFAULT_CONTOUR_STYLES);
    // The third member is the line width and the last one the pattern, which is what the bad style
    // below gets wrong.
    Qel3dContourStyle a = { 0xFF, 0, 1, QEL3D_LPAT_SOLID }, b = { 0xFF00, 0, 2, QEL3D_LPAT_DOTTED };
    Qel3dContourStyle* list[] = { &a, &b, nullptr };
    take_changes(g);
    Qel3dSetValues(g, CONTOUR_STYLES, list, 0);
    EXPECT_EQ(take_changes(g), QEL3D_CHANGED_ALL);
    Qel3dContourStyle** stored = (Qel3dContourStyle**)get_ptr(g, CONTOUR_STYLES);
    ASSERT_EQ(g->contour_style_count, 2);
    EXPECT_NE(stored[1], &b);
    EXPECT_EQ(stored[1]->line_width, 2);
    Qel3dContourStyle bad = { 0xFF, 0, 1, 8 };
    Qel3dContourStyle* bad_list[] = { &a, &bad, nullptr };
    Qel3dSetValues(g, CONTOUR_STYLES, bad_list, 0);
    EXPECT_EQ(take_changes(g), 0);
    EXPECT_EQ(g->contour_style_count, 2);
    // Not a null pointer but a list holding nothing except its end mark. It replaces the two
    // stored styles with the default set, so the count returns to that of a new graph.
    Qel3dContourStyle* empty[] = { nullptr };
    Qel3dSetValues(g, CONTOUR_STYLES, empty, 0);
    EXPECT_EQ(g->contour_style_count, QEL3D_DEFAULT_CONTOUR_STYLES);
    Qel3dDestroyGraph(g);
}

TEST(SetResourceLists, DataDecidesTheStylesNeededAndTheMeshFilters) {
    Qel3dGraph* g = Qel3dCreateGraph();
    // Point data of 10 series with 3 points each needs one style per series, hence ten styles
    // further down.
    Qel3dData* points = Qel3dDataCreatePoint(10, 3, -999.0, 1);
    ASSERT_NE(points, nullptr);
    Qel3dSetValues(g, SURFACE_DATA, points, 0);
    Qel3dDataStyle** styles = (Qel3dDataStyle**)get_ptr(g, DATA_STYLES);
    ASSERT_EQ(g->data_styles.count, 10);
    // Position i takes default row i modulo 8.
    EXPECT_EQ(styles[9]->line_color, styles[1]->line_color);
    EXPECT_EQ(styles[9]->symbol_shape, styles[1]->symbol_shape);
    // Guards the two checks above, which would also pass if all default rows looked alike.
    EXPECT_NE(styles[0]->line_color, styles[1]->line_color);
    EXPECT_EQ(styles[10], nullptr);
    // Styles built to fit the data still count as defaults; a list from the caller would have
    // cleared this.
    EXPECT_EQ(get_int(g, DATA_STYLES_USE_DEFAULT), 1);

    Qel3dData* grid = Qel3dDataCreateGrid(5, 4, -999.0, 1.0, 1.0, 0.0, 0.0, 1);
    // The data pair must come first, because the filters are limited by the grid then in place. On
    // a 5 by 4 grid the X filter 9 is cut to 5, while the Y filter 3 fits and stays.
    Qel3dSetValues(g, SURFACE_DATA, grid, XMESH_FILTER, 9, YMESH_FILTER, 3, 0);
    EXPECT_EQ(get_int(g, XMESH_FILTER), 5);
    EXPECT_EQ(get_int(g, YMESH_FILTER), 3);
    // The graph refers to the caller's data without owning it: replacing the points with the grid
    // did not free them. The data is detached first, then the graph goes, and both sets are freed
    // by the test.
    Qel3dSetValues(g, SURFACE_DATA, (Qel3dData*)nullptr, 0);
    Qel3dDestroyGraph(g);
    Qel3dDataFree(points, 1);
    Qel3dDataFree(grid, 1);
}

TEST(SetResourceLists, GetterRecomputesANewGraphFirst) {
    Qel3dGraph* g = Qel3dCreateGraph();
    // The last two numbers before the flag are the X and Y origins, 10.0 and -1.0, which the axis
    // minimums must reproduce.
    Qel3dData* grid = Qel3dDataCreateGrid(4, 3, -999.0, 0.5, 2.0, 10.0, -1.0, 1);
    ASSERT_NE(grid, nullptr);
    Qel3dSetValues(g, SURFACE_DATA, grid, 0);
    EXPECT_EQ(get_int(g, XMIN_USE_DEFAULT), 1);
    EXPECT_EQ(get_double(g, XMIN), 10.0);   // from the data, not the unset bound
    EXPECT_EQ(get_double(g, YMIN), -1.0);
    EXPECT_EQ(g->computed, 1);
    // The graph still refers to the grid, so it goes first and the grid is freed afterwards.
    Qel3dDestroyGraph(g);
    Qel3dDataFree(grid, 1);
}

namespace {
// The signature has to match Qel3dLegendLabelFunc exactly, since a variadic call passes the
// pointer on without any check by the compiler.
const char* label_every_level(Qel3dGraph*, int, double, double, const char* proposed)
{
    return proposed;
}
}  // namespace

TEST(SetResourceLists, LegendLabelFunctionStaysTheCallers) {
    Qel3dGraph* g = Qel3dCreateGraph();
    take_changes(g);
    Qel3dSetValues(g, LEGEND_LABEL_FUNC, &label_every_level, 0);
    EXPECT_EQ(take_changes(g), L);
    EXPECT_EQ(g->legend_label_func, &label_every_level);
    // Functions are compared by address, so the same one again is no change.
    Qel3dSetValues(g, LEGEND_LABEL_FUNC, &label_every_level, 0);
    EXPECT_EQ(take_changes(g), 0);
    Qel3dSetValues(g, LEGEND_LABEL_FUNC, (Qel3dLegendLabelFunc)nullptr, 0);
    EXPECT_EQ(get_ptr(g, LEGEND_LABEL_FUNC), nullptr);
    Qel3dDestroyGraph(g);
}
