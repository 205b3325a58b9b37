// Creating and destroying graphs and chart labels: ownership, the label
// list, and what a freed label leaves behind.
#include "resource_test_util.h"

#include "core/graph_ops.h"

#include "platform/gdi.h"

#include <gtest/gtest.h>

using namespace restest;

TEST(GraphLifecycle, UnattachedGraphReleasesEverythingItMade) {
    // A first graph lets the layer make what it keeps for good (stock objects).
    Qel3dDestroyGraph(Qel3dCreateGraph());
    // Counted after the first graph has come and gone, so objects the layer keeps stay on both
    // sides of the final comparison. Counted earlier, they would look like a leak.
    int objects = platform_live_gdi_objects();
    Qel3dGraph* g = Qel3dCreateGraph();
    ASSERT_NE(g, nullptr);
    Qel3dText* a = Qel3dCreateText(g);
    Qel3dText* b = Qel3dCreateText(g);
    ASSERT_TRUE(a && b);
    char* strings[] = { (char*)"one", (char*)"two", nullptr };
    Qel3dSetValues(g, NAME, "chart", HEADER_STRINGS, strings, XAXIS_TITLE, "x", 0);
    Qel3dTextSetValues(a, TEXT_STRINGS, strings, TEXT_PRINT_FONT, "Arial,8", 0);
    // DEBUG goes on last and the log starts after it, so the one message expected below belongs to
    // the destroy call.
    Qel3dSetValues(g, DEBUG, 1, 0);
    MessageLog log;
    Qel3dDestroyGraph(g);
    ASSERT_EQ(log.messages().size(), 1u);
    EXPECT_NE(log.messages()[0].find("Destroying Quendravolix Chart 3D graph"), std::string::npos);
    EXPECT_EQ(platform_live_gdi_objects(), objects);
    Qel3dDestroyGraph(nullptr);
}

TEST(GraphLifecycle, LabelsLeaveTheListWhenFreedAndDieWithTheGraph) {
    Qel3dGraph* g = Qel3dCreateGraph();
    Qel3dText* labels[3];
    for (Qel3dText*& t : labels)
        t = Qel3dCreateText(g);
    ASSERT_EQ(g->label_count, 3);
    // The list keeps a null after its last entry: index 3 with three labels, index 2 once one is
    // freed.
    EXPECT_EQ(g->labels[3], nullptr);
    EXPECT_EQ(labels[0]->title.pick_id, -6);

    // Freeing the middle label forces a move: labels 0, 1, 2 become 0, 2 with their order kept.
    Qel3dFreeText(labels[1]);
    ASSERT_EQ(g->label_count, 2);
    EXPECT_EQ(g->labels[0], labels[0]);
    EXPECT_EQ(g->labels[1], labels[2]);
    EXPECT_EQ(g->labels[2], nullptr);
    Qel3dFreeText(labels[1]);   // already freed: ignored

    Qel3dDestroyGraph(g);
    // Freed with the graph: later calls find no label and touch nothing.
    Qel3dFreeText(labels[0]);
    EXPECT_EQ(Qel3dTextSetValues(labels[2], TEXT_SHOW, 0, 0), 0);
    // A marker value: it must still be 7 afterwards, which shows that the get wrote nothing
    // through the pointer.
    int v = 7;
    EXPECT_EQ(Qel3dTextGetValues(labels[2], TEXT_SHOW, &v, 0), 0);
    EXPECT_EQ(v, 7);
    Qel3dFreeText(nullptr);
    EXPECT_EQ(Qel3dCreateText(nullptr), nullptr);
}

TEST(GraphLifecycle, LabelsRepaintOnlyAGraphDrawnOnce) {
    Qel3dGraph* g = Qel3dCreateGraph();
    // Called for its effect: it takes the changes pending from creation, so the 0 below speaks for
    // the label calls alone.
    take_changes(g);
    Qel3dText* t = Qel3dCreateText(g);
    Qel3dFreeText(t);
    EXPECT_EQ(take_changes(g), 0);

    // Set by hand in place of a real draw. From here creating a label marks the graph changed,
    // while freeing one marks everything.
    g->drawn_once = 1;
    t = Qel3dCreateText(g);
    EXPECT_EQ(take_changes(g), QEL3D_CHANGED_GRAPH);
    Qel3dFreeText(t);
    EXPECT_EQ(take_changes(g), QEL3D_CHANGED_ALL);
    Qel3dDestroyGraph(g);
}

TEST(GraphLifecycle, DefaultFontsAreArialAtTwelvePoints) {
    Qel3dGraph* g = Qel3dCreateGraph();
    Qel3dText* t = Qel3dCreateText(g);
    const Qel3dFontBlock* blocks[] = { &g->header.font, &g->footer.font, &g->legend_font,
                                       &g->axis_font, &g->axis_title_font, &t->title.font };
    for (const Qel3dFontBlock* b : blocks) {
        EXPECT_STREQ(b->desc.lfFaceName, "Arial");
        // A negative lfHeight asks GDI for a character height instead of a cell height. At 96 dots
        // per inch 12 points are 16 pixels, so the field would hold -16.
        EXPECT_EQ(b->desc.lfHeight, -points_to_pixels(12));
    }
    EXPECT_NE(t->title.font.font, nullptr);   // a label's font is made at once
    Qel3dDestroyGraph(g);
}

TEST(GraphLifecycle, GridStylesStartFromTheDefaultLineStyle) {
    Qel3dGraph* g = Qel3dCreateGraph();
    const int ids[] = { XGRID_LINE_STYLE, YGRID_LINE_STYLE, ZGRID_LINE_STYLE };
    for (int id : ids) {
        SCOPED_TRACE(testing::Message() << "id=0x" << std::hex << id);
        const Qel3dLineStyle* s = (const Qel3dLineStyle*)get_ptr(g, id);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->pattern, QEL3D_LPAT_SOLID);
        EXPECT_EQ(s->color, -1);
        EXPECT_EQ(s->width, 1);
    }
    Qel3dDestroyGraph(g);
}
