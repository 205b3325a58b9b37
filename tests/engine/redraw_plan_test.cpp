// The main redraw without a window: which regions a change erases and
// draws, the changed area that must cover them, and the requests that may
// not draw yet.
#include "recording_device.h"
#include "resource_test_util.h"

#include "core/graph_ops.h"
#include "core/redraw.h"
#include "engine/qel3d.h"

#include "platform/gdi.h"

#include <gtest/gtest.h>

#include <vector>

using namespace restest;

namespace {

constexpr int G = QEL3D_CHANGED_GRAPH, H = QEL3D_CHANGED_HEADER, F = QEL3D_CHANGED_FOOTER,
              L = QEL3D_CHANGED_LEGEND;

// A 320 x 200 chart drawing into a memory context that stands for its
// back buffer, with regions apart from each other; the legend font is 10
// pixels high, so the legend's old place reaches 15 pixels above it.
class RedrawPlan : public testing::Test {
protected:
    void SetUp() override
    {
        g = Qel3dCreateGraph();
        g->width = 320;
        g->height = 200;
        g->legend_font.height = 10;
        g->header.rect = { 10, 5, 300, 25 };
        g->graph_rect = { 10, 40, 200, 120 };
        g->legend_rect = { 220, 100, 80, 60 };
        g->footer.rect = { 10, 170, 300, 25 };
        settle();
        HDC screen = GetDC(nullptr);
        dc = CreateCompatibleDC(screen);
        bitmap = CreateCompatibleBitmap(screen, 320, 200);
        old = SelectObject(dc, bitmap);
        ReleaseDC(nullptr, screen);
        g->dc = g->mem_dc = dc;
    }
    void TearDown() override
    {
        g->dc = g->mem_dc = nullptr;
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
        Qel3dDestroyGraph(g);
    }
    // The current rectangles as drawn last.
    void settle()
    {
        g->prev_graph_rect = g->graph_rect;
        g->prev_legend_rect = g->legend_rect;
        g->header.prev_rect = g->header.rect;
        g->footer.prev_rect = g->footer.rect;
    }
    // The graph area's rectangle as fixed positions, kept by every layout.
    void fix_graph_area()
    {
        const Qel3dRect& r = g->graph_rect;
        Qel3dSetValues(g, GRAPH_X, r.x, GRAPH_Y, r.y, GRAPH_WIDTH, r.width, GRAPH_HEIGHT,
                       r.height, 0);
    }
    std::vector<std::vector<int>> fills(const RecordingDevice& rec) const
    {
        std::vector<std::vector<int>> out;
        for (const DeviceCall& c : rec.calls(DevOp::fillrectangle))
            out.push_back(c.ints);
        return out;
    }

    Qel3dGraph* g = nullptr;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
};

}  // namespace

TEST_F(RedrawPlan, ChangesSpreadToTheRegionsTheyDamage) {
    struct Case {
        const char* name;
        Qel3dRect graph, legend, prev_legend;
        int flags, erased, drawn;
    };
    const Qel3dRect apart_graph = { 10, 40, 200, 120 };
    const Qel3dRect legend = { 220, 100, 80, 60 };
    const Case cases[] = {
        { "header alone", apart_graph, legend, legend, H, H, H },
        { "graph alone", apart_graph, legend, legend, G, G, G },
        // The erase covers the right edge, where the legend begins.
        { "graph edge touches legend", { 10, 40, 210, 120 }, legend, legend, G, G | L, G | L },
        // The strip above the old legend reaches into the header, which is
        // drawn again (it was treated before the legend).
        { "legend strip reaches header", apart_graph, { 220, 130, 80, 30 },
          { 220, 40, 80, 60 }, 0, L, H | L },
        // Drawing the graph area covers the legend inside it.
        { "legend inside graph", { 10, 40, 300, 120 }, { 220, 100, 80, 50 },
          { 220, 100, 80, 50 }, G, G | L, G | L },
        { "footer alone", apart_graph, legend, legend, F, F, F },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g->graph_rect = g->prev_graph_rect = c.graph;
        g->legend_rect = c.legend;
        g->prev_legend_rect = c.prev_legend;
        Qel3dRedrawPlan plan = plan_redraw(g, c.flags);
        EXPECT_EQ(plan.erased, c.erased);
        EXPECT_EQ(plan.drawn, c.drawn);
    }
}

TEST_F(RedrawPlan, RedrawErasesOldPlacesAndRemembersTheNewOnes) {
    g->legend_rect = { 220, 120, 80, 60 };   // moved down by 20
    RecordingDevice rec(g);
    redraw(g, 0);
    // Only the legend's old place, with its strip above and the far edges.
    std::vector<std::vector<int>> want = { { 220, 85, 81, 76 } };
    EXPECT_EQ(fills(rec), want) << rec.dump();
    EXPECT_EQ(g->prev_legend_rect.y, 120);
    EXPECT_EQ(g->changed, L);
}

TEST_F(RedrawPlan, ChangedAreaCoversEveryErasedPixel) {
    // A titled chart, laid out and drawn once; then its header moves down
    // into the graph area.
    fix_graph_area();
    const char* lines[] = { "Quarterly", "results", nullptr };
    Qel3dSetValues(g, HEADER_STRINGS, lines, 0);
    redraw(g, QEL3D_CHANGED_ALL);
    const Qel3dRect before = g->header.rect;
    ASSERT_GT(before.width, 0);
    ASSERT_GT(before.height, 0);
    // What setting HEADER_Y leaves pending, without the repaint it asks for.
    g->header.y = 60;
    g->header.y_use_default = 0;
    g->changed = H;
    RECT area;
    ASSERT_EQ(Qel3dChangedArea(g, &area), 1);
    const Qel3dRect after = g->header.rect;
    EXPECT_EQ(after.y, 60);
    for (const Qel3dRect& r : { before, after }) {
        EXPECT_LE(area.left, r.x);
        EXPECT_LE(area.top, r.y);
        EXPECT_GE(area.right, r.x + r.width);
        EXPECT_GE(area.bottom, r.y + r.height);
    }

    // The text is measured by the real device, as it was for the area.
    RecordingDevice rec(g, RecordingDevice::Forward);
    redraw(g, 0);
    ASSERT_FALSE(fills(rec).empty());
    for (const std::vector<int>& f : fills(rec)) {
        EXPECT_GE(f[0], area.left);
        EXPECT_GE(f[1], area.top);
        EXPECT_LE(f[0] + f[2], area.right);
        EXPECT_LE(f[1] + f[3], area.bottom);
    }
}

TEST_F(RedrawPlan, EverythingOrAStrayLabelChangesTheWholeWindow) {
    fix_graph_area();
    g->changed = QEL3D_CHANGED_ALL;
    RECT area;
    Qel3dChangedArea(g, &area);
    EXPECT_EQ(area.left, 0);
    EXPECT_EQ(area.top, 0);
    EXPECT_EQ(area.right, 320);
    EXPECT_EQ(area.bottom, 200);
    settle();   // the regions where the layout put them, as if drawn

    Qel3dText* label = Qel3dCreateText(g);
    label->title.rect = { 200, 150, 40, 20 };   // past the graph area's bottom
    g->changed = H;
    Qel3dChangedArea(g, &area);
    EXPECT_EQ(g->changed, QEL3D_CHANGED_ALL);
    EXPECT_EQ(area.right, 320);
    EXPECT_EQ(area.bottom, 200);

    label->title.rect = { 50, 60, 40, 20 };   // well inside
    g->changed = H;
    Qel3dChangedArea(g, &area);
    EXPECT_EQ(g->changed, H);
}

TEST_F(RedrawPlan, PixelAttachedLabelMakesEveryRedrawWhole) {
    Qel3dText* label = Qel3dCreateText(g);
    label->title.rect = { 50, 60, 40, 20 };
    Qel3dTextSetValues(label, TEXT_ATTACH_METHOD, 1, 0);
    g->changed = 0;
    RecordingDevice rec(g);
    redraw(g, H);
    ASSERT_FALSE(fills(rec).empty());
    EXPECT_EQ(fills(rec)[0], (std::vector<int>{ 0, 0, 320, 200 }));
    EXPECT_EQ(g->changed, QEL3D_CHANGED_ALL);
}

TEST_F(RedrawPlan, ClearedRepaintDrawsNothingAndKeepsFlags) {
    Qel3dSetValues(g, REPAINT, 0, 0);
    Qel3dSetValues(g, HEADER_FOREGROUND_COLOR, 0x00FF00, 0);
    RecordingDevice rec(g);
    redraw(g, g->changed);
    EXPECT_TRUE(rec.calls().empty()) << rec.dump();
    EXPECT_EQ(g->changed & H, H);
}

TEST_F(RedrawPlan, DirectErasingHandsBackTheRegionsItCleared) {
    g->mem_dc = nullptr;   // straight into the context
    g->changed = H;
    // A paint that may touch only the header's rows.
    IntersectClipRect(dc, 0, 0, 320, 30);
    RecordingDevice rec(g);
    int flags = erase_visible_regions(g, H);
    EXPECT_EQ(flags, H);   // the header alone lies in the clip
    EXPECT_EQ(fills(rec), (std::vector<std::vector<int>>{ { 0, 0, 320, 200 } }));

    SelectClipRgn(dc, nullptr);
    rec.clear();
    flags = erase_visible_regions(g, H);
    EXPECT_EQ(flags, G | H | F | L);

    // For a full redraw, or into the back buffer, nothing is erased here.
    rec.clear();
    g->changed = QEL3D_CHANGED_ALL;
    EXPECT_EQ(erase_visible_regions(g, QEL3D_CHANGED_ALL), QEL3D_CHANGED_ALL);
    g->changed = H;
    g->mem_dc = dc;
    EXPECT_EQ(erase_visible_regions(g, H), H);
    EXPECT_TRUE(rec.calls().empty());
}

TEST_F(RedrawPlan, RequestsThatCannotDrawKeepTheirRegions) {
    g->changed = 0;
    // An interaction in progress draws through its own requests only.
    g->interaction_state = 1;
    repaint(g, L);
    EXPECT_EQ(g->changed, L);
    g->interaction_state = 0;
    // No window and no context: nothing to draw into yet.
    g->dc = nullptr;
    repaint(g, H);
    EXPECT_EQ(g->changed, L | H);
    // Chart labels made after the first picture ask for the graph area.
    g->drawn_once = 1;
    g->interaction_state = 1;
    Qel3dCreateText(g);
    EXPECT_EQ(g->changed & G, G);
}
