// Per-cell colours: later entries win, -1 covers a whole row or column, one
// entry per cell, and indexes below -1 are refused with a message.
#include "resource_test_util.h"

#include "core/list_resources.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using namespace restest;

namespace {

// Sets, removes and looks up colours for cells, rows and columns, and tidies whole lists so that
// one entry is left for each pair of indexes. The order of the list carries meaning: of all
// entries covering a cell, the last one decides its colour. The tests therefore compare entries in
// order as well as the colours looked up. The constants hold red in the low byte and blue in the
// third.
constexpr int RED = 0x0000FF, BLUE = 0xFF0000, GREEN = 0x00FF00;

using Entries = std::vector<std::tuple<int, int, int>>;

// Keeps the stored order, which decides the winner, and checks the length up to the null pointer
// against the count.
Entries entries_of(Qel3dGraph* g)
{
    Entries out;
    for (int i = 0; g->xy_colors && g->xy_colors[i]; i++)
        out.emplace_back(g->xy_colors[i]->x, g->xy_colors[i]->y, g->xy_colors[i]->color);
    EXPECT_EQ((int)out.size(), g->xy_color_count);
    return out;
}

}  // namespace

TEST(ListsXYColors, LaterEntryWinsAndRemovalUncoversTheEarlier) {
    Qel3dGraph* g = Qel3dCreateGraph();
    Qel3dSetXYColor(g, 1, 2, RED);
    Qel3dSetXYColor(g, -1, 2, BLUE);
    EXPECT_EQ(Qel3dGetXYColor(g, 1, 2), BLUE);
    // Colour -1 removes the entry with exactly these indexes. The entry for cell (1, 2) is covered
    // by (-1, 2) but stays, so its red shows again.
    Qel3dSetXYColor(g, -1, 2, -1);
    EXPECT_EQ(Qel3dGetXYColor(g, 1, 2), RED);
    Qel3dSetXYColor(g, 1, 2, -1);
    // The last removal leaves a null list rather than an empty one.
    EXPECT_EQ(g->xy_colors, nullptr);
    EXPECT_EQ(g->xy_color_count, 0);
    Qel3dDestroyGraph(g);
}

TEST(ListsXYColors, LookupCoversRowsColumnsAndCells) {
    Qel3dGraph* g = Qel3dCreateGraph();
    Qel3dSetXYColor(g, -1, -1, GREEN);   // every cell
    Qel3dSetXYColor(g, 3, -1, RED);      // row 3
    Qel3dSetXYColor(g, -1, 0, BLUE);     // column 0
    struct Case { int x, y, want; };
    // All three entries cover (3, 0), and column 0 was set last, so it is blue. (3, 5) is covered
    // by the first two and takes the row's red. Indexes below -1 answer -1, no colour, even though
    // an entry for every cell exists.
    const Case cases[] = {
        { 0, 5, GREEN }, { 3, 5, RED }, { 3, 0, BLUE }, { 7, 0, BLUE },
        { -1, -1, GREEN },  // only the entry for every cell matches exactly (-1, -1)
        { -2, 0, -1 }, { 0, -5, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x=" << c.x << " y=" << c.y);
        EXPECT_EQ(Qel3dGetXYColor(g, c.x, c.y), c.want);
    }
    // Setting an existing cell again moves it to the end: it wins again.
    Qel3dSetXYColor(g, 3, -1, GREEN);
    EXPECT_EQ(entries_of(g), (Entries{ { -1, -1, GREEN }, { -1, 0, BLUE }, { 3, -1, GREEN } }));
    // The row entry now stands after the column entry, so the cell that was blue above turns
    // green.
    EXPECT_EQ(Qel3dGetXYColor(g, 3, 0), GREEN);
    EXPECT_EQ(Qel3dGetXYColor(nullptr, 0, 0), -1);
    Qel3dDestroyGraph(g);
}

TEST(ListsXYColors, BadIndexesChangeNothingAndReportWithDebug) {
    Qel3dGraph* g = Qel3dCreateGraph();
    // The messages checked below are expected with DEBUG switched on.
    Qel3dSetValues(g, DEBUG, 1, 0);
    Qel3dSetXYColor(g, 0, 0, RED);
    take_changes(g);
    MessageLog log;
    Qel3dSetXYColor(g, -2, 0, BLUE);
    // The index check applies to removals as well as to new colours.
    Qel3dSetXYColor(g, 0, -3, -1);
    EXPECT_TRUE(log.contains("Qel3dSetXYColor: Negative x or y index not equal to -1"));
    EXPECT_EQ(Qel3dGetXYColor(g, -2, 0), -1);
    EXPECT_TRUE(log.contains("Qel3dGetXYColor: Negative x or y index not equal to -1"));
    Qel3dSetXYColor(g, 4, 4, -1);   // nothing to remove
    EXPECT_EQ(entries_of(g), (Entries{ { 0, 0, RED } }));
    // Neither the refused calls, nor the lookup, nor the removal that found no entry may raise a
    // change flag.
    EXPECT_EQ(take_changes(g), 0);
    Qel3dSetXYColor(nullptr, 0, 0, RED);
    Qel3dDestroyGraph(g);
}

TEST(ListsXYColors, SetValuesKeepsTheLastEntryOfEachCell) {
    Qel3dGraph* g = Qel3dCreateGraph();
    Qel3dXYColor a = { 1, 1, RED }, b = { 2, 2, BLUE }, c = { 1, 1, GREEN };
    Qel3dXYColor* list[] = { &a, &b, &c, nullptr };
    Qel3dSetValues(g, XY_COLORS, list, 0);
    // The first entry for (1, 1) is dropped and the last keeps its place after (2, 2), so the
    // colours still win in the order given.
    EXPECT_EQ(entries_of(g), (Entries{ { 2, 2, BLUE }, { 1, 1, GREEN } }));
    // The graph holds its own records, not the caller's, which live on this function's stack.
    EXPECT_NE(g->xy_colors[0], &b);
    // A list with only the terminator clears the colours and leaves a null pointer.
    Qel3dXYColor* empty[] = { nullptr };
    Qel3dSetValues(g, XY_COLORS, empty, 0);
    EXPECT_EQ(g->xy_colors, nullptr);
    EXPECT_EQ(g->xy_color_count, 0);
    Qel3dDestroyGraph(g);
}

TEST(ListsXYColors, TidyKeepsOrderOfLastOccurrences) {
    int count = 0;
    // The colours 1 to 5 only number the entries. 1 gives way to 3 and 2 gives way to 5, as they
    // share their indexes, which leaves 3, 4, 5.
    Qel3dXYColor e[] = { { 1, 1, 1 }, { 2, 2, 2 }, { 1, 1, 3 }, { 3, 3, 4 }, { 2, 2, 5 } };
    Qel3dXYColor* list[] = { &e[0], &e[1], &e[2], &e[3], &e[4], nullptr };
    Qel3dXYColor** copy = copy_xy_colors(list, 1, &count);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(copy[0]->color, 3);
    EXPECT_EQ(copy[1]->color, 4);
    EXPECT_EQ(copy[2]->color, 5);
    EXPECT_EQ(copy[3], nullptr);
    free_xy_colors(copy);
    EXPECT_EQ(copy_xy_colors(nullptr, 1, &count), nullptr);
    // The count still held 3 from the first copy, so a null list must write 0 to it.
    EXPECT_EQ(count, 0);
}
