// Host entry points for contour styles, distribution tables and level bands:
// without a graph they refuse; with one they answer what the contour module
// answers.
#include "common/temp_path.h"
#include "resource_test_util.h"

#include "core/contour.h"
#include "engine/qel3d_contour.h"

#include <gtest/gtest.h>

#include <string>

using namespace restest;

TEST(ListsContourEntry, WithoutAGraphNothingIsAnswered) {
    EXPECT_EQ(Qel3dGetContourStyle(nullptr, 0, 0), nullptr);
    EXPECT_EQ(Qel3dResetContourStyles(nullptr), nullptr);
    EXPECT_EQ(Qel3dGetDistnTable(nullptr), nullptr);
    EXPECT_EQ(Qel3dLevelIndex(nullptr, 1.0), 0);
    // The last three calls return nothing to compare; the test is that they come back without
    // using the null pointer.
    Qel3dSetContourStyle(nullptr, 0, nullptr, 0);
    Qel3dFreeContourStyles(nullptr);
    Qel3dFreeDistnTable(nullptr);
}

TEST(ListsContourEntry, ResetPutsBackTheBuiltInStyles) {
    Qel3dGraph* g = Qel3dCreateGraph();
    Qel3dContourStyle s = { 0x0000FF, 0x00FF00, 2, QEL3D_LPAT_SOLID };
    Qel3dSetContourStyle(g, 0, &s, 0);
    EXPECT_EQ(Qel3dGetContourStyle(g, 0, 0)->fill_color, 0x0000FF);
    // Discards the changes recorded so far, so that the check after the reset sees the reset's
    // own.
    take_changes(g);
    Qel3dContourStyle** list = Qel3dResetContourStyles(g);
    // The returned list is the graph's own, not a copy, so it goes with the graph and is not freed
    // here.
    ASSERT_EQ(list, g->contour_styles);
    EXPECT_EQ(take_changes(g), QEL3D_CHANGED_ALL);
    Qel3dContourStyle* const* builtin = builtin_contour_styles();
    // n outlives the loop because the list's length, up to its null pointer, is checked as well as
    // its colours.
    int n = 0;
    for (; list[n]; n++)
        EXPECT_EQ(list[n]->fill_color, builtin[n]->fill_color) << n;
    EXPECT_EQ(n, QEL3D_DEFAULT_CONTOUR_STYLES);
    Qel3dDestroyGraph(g);
}

TEST(ListsContourEntry, TablesAndStylesGoThroughTheirFiles) {
    const std::string levels = test_temp_path("lists_entry_levels.txt");
    const std::string styles = test_temp_path("lists_entry_styles.txt");
    double values[] = { 1, 2.5, 4 };
    // The table points at the local array, so both must last until the final use of the table.
    // Neither belongs to Qel3dFreeDistnTable, which is for tables the reader returned.
    Qel3dDistnTable table = { 3, values };
    char message[256] = "";
    ASSERT_EQ(Qel3dWriteDistnTable(&table, levels.c_str(), message, sizeof message), 1) << message;
    Qel3dDistnTable* read = Qel3dReadDistnTable(levels.c_str(), message, sizeof message);
    ASSERT_NE(read, nullptr) << message;
    ASSERT_EQ(read->count, 3);
    EXPECT_EQ(read->values[1], 2.5);
    Qel3dFreeDistnTable(read);

    Qel3dGraph* g = Qel3dCreateGraph();
    ASSERT_EQ(Qel3dWriteContourStyles(g->contour_styles, styles.c_str(), message, sizeof message),
              1) << message;
    Qel3dContourStyle** back = Qel3dReadContourStyles(styles.c_str(), message, sizeof message);
    ASSERT_NE(back, nullptr) << message;
    // One style from inside the list stands for the whole round trip.
    EXPECT_EQ(back[5]->fill_color, g->contour_styles[5]->fill_color);
    Qel3dFreeContourStyles(back);
    EXPECT_EQ(Qel3dReadDistnTable((levels + ".missing").c_str(), message, sizeof message), nullptr);

    // The band of a value follows the levels the graph uses.
    Qel3dSetValues(g, DISTN_METHOD, 1, DISTN_TABLE, &table, 0);   // levels from the table
    // One value for each band the table 1, 2.5, 4 makes: below 1, between 1 and 2.5, between 2.5
    // and 4, and above 4.
    for (double v : { 0.0, 1.5, 3.0, 9.0 })
        EXPECT_EQ(Qel3dLevelIndex(g, v), level_band(g, v)) << v;
    // Without this, two functions that both gave one constant band would pass the comparison
    // above.
    EXPECT_LT(Qel3dLevelIndex(g, 0.0), Qel3dLevelIndex(g, 9.0));
    Qel3dDestroyGraph(g);
}
