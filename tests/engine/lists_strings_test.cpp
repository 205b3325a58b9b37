// Item edits of the legend strings and the data labels: growth with empty
// strings, replacement in place, refused arguments and the regions repainted.
#include "resource_test_util.h"

#include "core/list_resources.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace restest;

namespace {

// Sets and reads single legend strings and data labels, then checks the graph's lists, counts and
// change flags; one test calls the shared list editor directly. This helper copies a list into a
// vector for comparison and checks that a null pointer follows the last item. A null list is
// accepted only with a count of 0, since the loop reads every item up to the count.
std::vector<std::string> strings_of(char* const* list, int count)
{
    std::vector<std::string> out;
    for (int i = 0; i < count; i++)
        out.push_back(list[i]);
    EXPECT_EQ(list ? list[count] : nullptr, nullptr) << "list not terminated";
    return out;
}

}  // namespace

TEST(ListsStrings, LegendItemPastTheEndFillsWithEmptyStrings) {
    Qel3dGraph* g = Qel3dCreateGraph();
    take_changes(g);
    // Index 3 makes the count 4, and positions 0 to 2 hold empty strings rather than null
    // pointers, which would end the list early.
    Qel3dSetLegendString(g, 3, "text");
    EXPECT_EQ(g->legend_string_count, 4);
    EXPECT_EQ(strings_of(g->legend_strings, 4), (std::vector<std::string>{ "", "", "", "text" }));
    // The mask asks only for the legend bits, so other flags may be raised along with them.
    EXPECT_EQ(take_changes(g) & QEL3D_CHANGED_LEGEND, QEL3D_CHANGED_LEGEND);
    Qel3dSetLegendString(g, 1, "one");
    EXPECT_EQ(g->legend_string_count, 4);
    EXPECT_STREQ(Qel3dGetLegendString(g, 1), "one");
    EXPECT_STREQ(Qel3dGetLegendString(g, 3), "text");
    Qel3dDestroyGraph(g);
}

TEST(ListsStrings, SetItemRefusesBadArguments) {
    struct Case { int count; bool has_list; int index; const char* text; };
    const Case cases[] = {
        { -1, false, 0, "a" },       // negative count
        { 2, false, 0, "a" },        // count without a list
        { 0, false, -1, "a" },       // negative index
        { 0, false, 0, nullptr },    // no text
        { 0, false, INT_MAX, "a" },  // the grown count would overflow
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "count=" << c.count << " index=" << c.index);
        char* items[] = { nullptr };
        char** list = c.has_list ? items : nullptr;
        int count = c.count;
        // List and count are passed by address because growth may change both; a refused call must
        // leave both as they were.
        set_string_list_item(&list, &count, c.index, c.text);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(list, c.has_list ? items : nullptr);
    }
}

TEST(ListsStrings, ItemReadsOutsideTheListAnswerNull) {
    Qel3dGraph* g = Qel3dCreateGraph();
    char* list[] = { (char*)"a", (char*)"b", nullptr };
    // The lists are passed without a length, so the closing null pointer is what marks their end.
    // The final 0 ends the arguments.
    Qel3dSetValues(g, LEGEND_STRINGS, list, XDATA_LABELS, list, 0);
    struct Case { int axis, index; const char* want; };
    const Case cases[] = {
        { 0, 0, "a" }, { 0, 1, "b" }, { 0, 2, nullptr }, { 0, -1, nullptr },
        { 1, 0, nullptr },   // YDATA_LABELS is empty
        { 2, 0, nullptr },   // no such axis
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "axis=" << c.axis << " index=" << c.index);
        const char* got = Qel3dGetDataLabel(g, c.axis, c.index);
        if (c.want)
            EXPECT_STREQ(got, c.want);
        else
            EXPECT_EQ(got, nullptr);
    }
    // Index 2 equals the count; it is one past the last string.
    EXPECT_EQ(Qel3dGetLegendString(g, 2), nullptr);
    EXPECT_EQ(Qel3dGetLegendString(nullptr, 0), nullptr);
    Qel3dDestroyGraph(g);
}

TEST(ListsStrings, DataLabelsGoToTheirAxisAndRepaintOnlyOnceDrawn) {
    Qel3dGraph* g = Qel3dCreateGraph();
    take_changes(g);
    // Axis 0 edits the X labels and axis 1 the Y labels, so only the Y count may grow here.
    Qel3dSetDataLabel(g, 1, 0, "north");
    EXPECT_EQ(g->ydata_label_count, 1);
    EXPECT_EQ(g->xdata_label_count, 0);
    EXPECT_EQ(take_changes(g), 0);   // never drawn: nothing to repaint
    // Raised by hand, so the repaint rule can be tested without a window.
    g->drawn_once = 1;
    // Index 1 in an empty list puts an empty string at 0 first, as with the legend.
    Qel3dSetDataLabel(g, 0, 1, "east");
    EXPECT_EQ(strings_of(g->xdata_labels, g->xdata_label_count),
              (std::vector<std::string>{ "", "east" }));
    EXPECT_EQ(take_changes(g) & QEL3D_CHANGED_GRAPH, QEL3D_CHANGED_GRAPH);
    // The graph still counts as drawn, so the absence of flags shows that the call was refused and
    // not merely that no repaint was due.
    Qel3dSetDataLabel(g, 5, 0, "lost");   // no such axis
    EXPECT_EQ(take_changes(g), 0);
    // With no graph to inspect, these two calls pass by returning without a crash.
    Qel3dSetLegendString(nullptr, 0, "x");
    Qel3dSetDataLabel(nullptr, 0, 0, "x");
    g->drawn_once = 0;
    Qel3dDestroyGraph(g);
}
