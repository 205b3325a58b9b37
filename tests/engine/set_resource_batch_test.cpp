// REPAINT batching through Qel3dSetValues, and lists ended by a bad pair.
#include "resource_test_util.h"

#include <gtest/gtest.h>

using namespace restest;

namespace {
// Ids carry their kind above the low eight bits, so this one is kind 22 with index 0.
constexpr int BAD_TYPE = 22 << 8;   // a type no entry point takes
}

TEST(SetResourceBatch, EmptyListChangesNothing) {
    Qel3dGraph* g = Qel3dCreateGraph();
    take_changes(g);
    EXPECT_EQ(Qel3dSetValues(g, 0), 1);
    EXPECT_EQ(get_int(g, REPAINT), 1);
    EXPECT_EQ(take_changes(g), 0);
    // A null graph answers 0, whereas an empty list on a real graph counts as success and answers
    // 1.
    EXPECT_EQ(Qel3dSetValues(nullptr, XROTATION, 1.0, 0), 0);
    Qel3dDestroyGraph(g);
}

TEST(SetResourceBatch, ZeroOpensABatchAndOneClosesItMarkingEverything) {
    Qel3dGraph* g = Qel3dCreateGraph();
    take_changes(g);
    Qel3dSetValues(g, REPAINT, 0, XROTATION, 30.0, 0);
    EXPECT_EQ(get_int(g, REPAINT), 0);
    EXPECT_EQ(get_double(g, XROTATION), 30.0);
    // The batch keeps collecting: flags stay pending between lists.
    Qel3dSetValues(g, LEGEND_SHOW, 0, 0);
    EXPECT_EQ(get_int(g, REPAINT), 0);
    // Read straight from the struct because take_changes would clear the flags. The rotation in
    // the first list gave GRAPH and the legend switch in the second gave LEGEND, so neither list's
    // end dropped anything.
    EXPECT_EQ(g->changed, QEL3D_CHANGED_GRAPH | QEL3D_CHANGED_LEGEND);
    Qel3dSetValues(g, REPAINT, 1, 0);
    EXPECT_EQ(get_int(g, REPAINT), 1);
    EXPECT_EQ(take_changes(g), QEL3D_CHANGED_ALL);
    Qel3dDestroyGraph(g);
}

TEST(SetResourceBatch, RepaintInsideAListIsTheValueAfterIt) {
    struct Case { int before, in_list, after, flags; };
    const Case cases[] = {
        { 1, 1, 1, QEL3D_CHANGED_ALL },   // 0 while the list runs: setting 1 is a change
        { 1, 0, 0, 0 },
        { 0, 1, 1, QEL3D_CHANGED_ALL },
        { 0, 0, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " -> " << c.in_list);
        Qel3dGraph* g = Qel3dCreateGraph();
        // The starting value is set by a list of its own, and the flags that leaves are thrown
        // away, so the second list alone accounts for the result.
        Qel3dSetValues(g, REPAINT, c.before, 0);
        take_changes(g);
        Qel3dSetValues(g, REPAINT, c.in_list, 0);
        EXPECT_EQ(get_int(g, REPAINT), c.after);
        EXPECT_EQ(take_changes(g), c.flags);
        Qel3dDestroyGraph(g);
    }
}

TEST(SetResourceBatch, BadPairEndsTheListAndRestoresRepaint) {
    Qel3dGraph* g = Qel3dCreateGraph();
    Qel3dSetValues(g, DEBUG, 1, 0);
    MessageLog log;
    // A variadic call carries no type information, so nothing after an unknown type can be read
    // reliably. The pair before it stays applied, the YROTATION pair is not reached, and the call
    // answers 0.
    EXPECT_EQ(Qel3dSetValues(g, XROTATION, 30.0, BAD_TYPE, 5, YROTATION, 10.0, 0), 0);
    EXPECT_EQ(get_double(g, XROTATION), 30.0);
    EXPECT_EQ(get_double(g, YROTATION), 0.0);
    EXPECT_EQ(get_int(g, REPAINT), 1);
    EXPECT_TRUE(log.contains("Qel3dSetValues: Unknown resource type"));

    // A REPAINT set before the bad pair is the value put back.
    EXPECT_EQ(Qel3dSetValues(g, REPAINT, 0, BAD_TYPE, 5, 0), 0);
    EXPECT_EQ(get_int(g, REPAINT), 0);
    // A type the graph setter refuses (the label plane) ends the list too.
    log.clear();
    Qel3dSetValues(g, REPAINT, 1, 0);
    // The text setter takes this type with the same value 4, so it is the entry point that
    // decides. XROTATION keeps the 30.0 of the first list.
    EXPECT_EQ(Qel3dSetValues(g, TEXT_PLANE, 4, XROTATION, 5.0, 0), 0);
    EXPECT_EQ(get_double(g, XROTATION), 30.0);
    EXPECT_TRUE(log.contains("Qel3dSetValues: Unknown resource type"));
    Qel3dDestroyGraph(g);
}

TEST(SetResourceBatch, TextListsLeaveRepaintAlone) {
    Qel3dGraph* g = Qel3dCreateGraph();
    Qel3dText* t = Qel3dCreateText(g);
    Qel3dSetValues(g, REPAINT, 0, 0);
    take_changes(g);
    Qel3dTextSetValues(t, TEXT_OFFSET_X, 4, 0);
    EXPECT_EQ(get_int(g, REPAINT), 0);
    EXPECT_EQ(take_changes(g), QEL3D_CHANGED_ALL);
    // The legend type is foreign to a text and stops the list midway: X becomes 5, Y keeps 0.
    EXPECT_EQ(Qel3dTextSetValues(t, TEXT_OFFSET_X, 5, LEGEND_ORIENTATION, 2, TEXT_OFFSET_Y, 6, 0), 0);
    EXPECT_EQ(text_get_int(t, TEXT_OFFSET_X), 5);
    EXPECT_EQ(text_get_int(t, TEXT_OFFSET_Y), 0);
    Qel3dDestroyGraph(g);
}

TEST(SetResourceBatch, HoldRepaintKeepsFlagsPending) {
    Qel3dGraph* g = Qel3dCreateGraph();
    Qel3dHoldRepaint(g, 1);
    EXPECT_EQ(g->hold_repaint, 1);
    take_changes(g);
    Qel3dSetValues(g, XROTATION, 12.0, 0);
    Qel3dSetValues(g, ZROTATION, 12.0, 0);
    EXPECT_EQ(g->changed, QEL3D_CHANGED_GRAPH);
    Qel3dHoldRepaint(g, 0);
    EXPECT_EQ(g->hold_repaint, 0);
    // A null graph must be tolerated here; there is no result to check.
    Qel3dHoldRepaint(nullptr, 1);
    Qel3dDestroyGraph(g);
}
