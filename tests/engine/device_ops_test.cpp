// device_ops_test.cpp - installing device tables and the attribute helpers
// (line styles, region foregrounds, border insets), seen through the
// recording device.
#include "recording_device.h"

#include "engine/qel3d.h"

#include <gtest/gtest.h>

namespace {

// Owns one graph for the length of a test. The destructor also runs when an ASSERT leaves the test
// early. Tests declare it before any RecordingDevice, so the recorder is destroyed first, while
// the graph still exists.
struct GraphHolder {
    Qel3dGraph* g = Qel3dCreateGraph();
    ~GraphHolder() { Qel3dDestroyGraph(g); }
};

// Counted in a global because a table entry is a plain function pointer and cannot carry state.
int marker_calls = 0;
void marker_drawline(Qel3dGraph*, int, int, int, int) { marker_calls++; }

TEST(DeviceOpsInstall, EmptyEntryKeepsSlotAndScaleAlwaysReplaced)
{
    GraphHolder h;
    // qel3d_ops is one table shared by the whole program, so the test works on a saved copy and
    // puts it back at the end. Otherwise later tests would draw through marker_drawline.
    Qel3dDeviceOps saved = qel3d_ops;
    const Qel3dDeviceOps* before_graph = h.g->device_ops;

    // Value initialisation leaves the other entries null. Installing must skip those and keep what
    // the slots held, yet a coordinate_scale of 0 is still copied, since 0 is a value there and
    // not an empty entry.
    Qel3dDeviceOps partial{};
    partial.drawline = marker_drawline;
    partial.coordinate_scale = 0;
    void (*kept_fill)(Qel3dGraph*, int, int, int, int) = qel3d_ops.fillrectangle;

    // The return value is the table the graph had before. The graph keeps the pointer itself,
    // while the entries are merged into qel3d_ops.
    const Qel3dDeviceOps* prev = install_device_ops(h.g, &partial);
    EXPECT_EQ(prev, before_graph);
    EXPECT_EQ(h.g->device_ops, &partial);
    EXPECT_EQ(qel3d_ops.drawline, &marker_drawline);
    EXPECT_EQ(qel3d_ops.fillrectangle, kept_fill);
    EXPECT_EQ(qel3d_ops.coordinate_scale, 0);
    marker_calls = 0;
    qel3d_ops.drawline(h.g, 0, 0, 1, 1);
    EXPECT_EQ(marker_calls, 1);

    EXPECT_EQ(install_device_ops(h.g, before_graph ? before_graph : &partial), &partial);
    // With either argument null the answer is null.
    EXPECT_EQ(install_device_ops(nullptr, &partial), nullptr);
    EXPECT_EQ(install_device_ops(h.g, nullptr), nullptr);
    qel3d_ops = saved;
    // partial is declared after h and so is gone before h destroys the graph; the graph must not
    // be left pointing at it.
    h.g->device_ops = before_graph;
}

TEST(DeviceOpsRecorder, RecordsArgumentsCopiesAndRestores)
{
    GraphHolder h;
    Qel3dDeviceOps saved = qel3d_ops;
    {
        // Takes over the table for this block only; the checks after the block show that its
        // destructor puts the entries back.
        RecordingDevice rec(h.g);
        {
            // In mode 2 the first point is absolute and the others are offsets from the point
            // before: (1,2), then (4,2), then (4,6). absolute_points() does this sum.
            POINT pts[3] = { { 1, 2 }, { 3, 0 }, { 0, 4 } };
            qel3d_ops.plot_drawlines(h.g, pts, 3, 2);
            pts[0].x = 99;   // the record holds a copy
        }
        qel3d_ops.drawstring_aligned(h.g, 5, 6, "abc", 2);
        qel3d_ops.setclip(h.g, nullptr);
        Qel3dRect r = { 1, 2, 3, 4 };
        qel3d_ops.setclip(h.g, &r);
        ASSERT_EQ(rec.calls().size(), 4u) << rec.dump();
        const DeviceCall* dl = rec.first(DevOp::plot_drawlines);
        ASSERT_NE(dl, nullptr);
        EXPECT_EQ(dl->ints, (std::vector<int>{ 3, 2 }));
        std::vector<POINT> abs = dl->absolute_points();
        ASSERT_EQ(abs.size(), 3u);
        EXPECT_EQ(abs[0].x, 1);
        EXPECT_EQ(abs[2].x, 4);
        EXPECT_EQ(abs[2].y, 6);
        EXPECT_EQ(rec.first(DevOp::drawstring_aligned)->text, "abc");
        // Removing the clip and setting one go through the same entry; has_rect tells a null
        // rectangle from a real one.
        EXPECT_FALSE(rec.calls(DevOp::setclip)[0].has_rect);
        EXPECT_TRUE(rec.last(DevOp::setclip)->has_rect);
        EXPECT_EQ(rec.last(DevOp::setclip)->ints, (std::vector<int>{ 1, 2, 3, 4 }));
        EXPECT_EQ(qel3d_ops.textwidth(h.g, "abcd"), 32);
    }
    EXPECT_EQ(qel3d_ops.drawline, saved.drawline);
    EXPECT_EQ(qel3d_ops.textwidth, saved.textwidth);
}

TEST(DeviceOpsLineStyle, PatternsWidthsAndColours)
{
    GraphHolder h;
    // One style and the calls it should lead to. default_color is used only where the style's own
    // colour is -1. want_style is 1 for solid and 2 for dashed, and empty want_dashes means that
    // no setdashes call may appear.
    struct Case {
        Qel3dLineStyle style;
        int default_color;
        int want_color, want_width, want_style;   // want_style 0: no setlineattributes
        std::vector<int> want_dashes;
    };
    // Widths 0 and 1 both come out as 0, the thin line; larger widths pass through, so 4 stays 4.
    const Case cases[] = {
        { { QEL3D_LPAT_SOLID, 0x00FF00, 1 }, -1, 0x00FF00, 0, 1, {} },
        { { QEL3D_LPAT_SOLID, 0x00FF00, 0 }, -1, 0x00FF00, 0, 1, {} },
        { { QEL3D_LPAT_SOLID, -1, 4 }, 0x0000FF, 0x0000FF, 4, 1, {} },
        { { QEL3D_LPAT_SOLID, 0x123456, 1 }, 0x0000FF, 0x123456, 0, 1, {} },
        { { QEL3D_LPAT_NONE, 7, 1 }, -1, 7, 0, 0, {} },
        { { QEL3D_LPAT_LONGDASH, 1, 1 }, -1, 1, 0, 2, { 10, 8 } },
        { { QEL3D_LPAT_DOTTED, 1, 3 }, -1, 1, 3, 2, { 1, 5 } },
        { { QEL3D_LPAT_SHORTDASH, 1, 1 }, -1, 1, 0, 2, { 4, 4 } },
        { { QEL3D_LPAT_LSLDASH, 1, 1 }, -1, 1, 0, 2, { 10, 4, 4, 4 } },
        { { QEL3D_LPAT_DASHDOT, 1, 1 }, -1, 1, 0, 2, { 10, 5, 1, 5 } },
        { { 42, 1, 1 }, -1, 1, 0, 1, {} },   // unknown pattern: solid
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pattern=" << c.style.pattern << " width=" << c.style.width);
        // A new recorder per case, so that first() cannot find a call left by an earlier style.
        RecordingDevice rec(h.g);
        apply_line_style(h.g, &c.style, c.default_color);
        ASSERT_NE(rec.first(DevOp::setlinecolor), nullptr) << rec.dump();
        EXPECT_EQ(rec.first(DevOp::setlinecolor)->ints[0], c.want_color);
        const DeviceCall* la = rec.first(DevOp::setlineattributes);
        // The empty pattern still sets the colour, checked above, but must leave the line
        // attributes alone.
        if (c.want_style == 0) {
            EXPECT_EQ(la, nullptr) << rec.dump();
            continue;
        }
        ASSERT_NE(la, nullptr);
        EXPECT_EQ(la->ints, (std::vector<int>{ c.want_width, c.want_style, 2, 3 }));
        const DeviceCall* d = rec.first(DevOp::setdashes);
        if (c.want_dashes.empty()) {
            EXPECT_EQ(d, nullptr);
        } else {
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->ints[0], c.style.pattern);
            EXPECT_EQ(d->ints[1], 0);
            EXPECT_EQ(d->dashes, c.want_dashes);
            // Positions in the record are compared: the dashes have to follow the line attributes
            // they refine.
            EXPECT_GT(rec.find(DevOp::setdashes), rec.find(DevOp::setlineattributes));
        }
    }
}

TEST(DeviceOpsRegionForeground, SelectorsFallBackInOrder)
{
    GraphHolder h;
    // Differs from the other colours in the table, so a result of 1 can only be the fallback to
    // the chart's foreground.
    h.g->foreground = 0x000001;
    struct Case {
        int selector, given, graph_fg, legend_fg, want;
    };
    // The rules behind the rows: chart ignores the given colour; header and footer take it, else
    // the chart's; graph ignores it and takes its own, else the chart's; label tries given, graph,
    // chart; legend tries given, legend, chart. So a label with only a legend colour set still
    // ends at 1.
    const Case cases[] = {
        { QEL3D_FG_CHART, 0x00FF00, -1, -1, 0x000001 },
        { QEL3D_FG_HEADER, 0x00FF00, -1, -1, 0x00FF00 },
        { QEL3D_FG_HEADER, -1, 5, 5, 0x000001 },
        { QEL3D_FG_FOOTER, -1, -1, -1, 0x000001 },
        { QEL3D_FG_GRAPH, 0x00FF00, 0x0000FF, -1, 0x0000FF },
        { QEL3D_FG_GRAPH, 0x00FF00, -1, -1, 0x000001 },
        { QEL3D_FG_LABEL, 0x00FF00, 0x0000FF, -1, 0x00FF00 },
        { QEL3D_FG_LABEL, -1, 0x0000FF, -1, 0x0000FF },
        { QEL3D_FG_LABEL, -1, -1, 0x0000FF, 0x000001 },
        { QEL3D_FG_LEGEND, -1, 0x0000FF, 0x00FFFF, 0x00FFFF },
        { QEL3D_FG_LEGEND, -1, 0x0000FF, -1, 0x000001 },
        { QEL3D_FG_LEGEND, 0x202020, 0x0000FF, 0x00FFFF, 0x202020 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "selector=" << c.selector << " given=" << c.given);
        h.g->graph_foreground = c.graph_fg;
        h.g->legend_foreground = c.legend_fg;
        RecordingDevice rec(h.g);
        set_region_foreground(h.g, c.selector, c.given);
        // Exactly two calls: the line goes back to thin and solid before the colour is set, so no
        // dashes carry over from earlier drawing.
        ASSERT_EQ(rec.calls().size(), 2u) << rec.dump();
        EXPECT_EQ(rec.calls()[0].op, DevOp::setlineattributes);
        EXPECT_EQ(rec.calls()[0].ints, (std::vector<int>{ 0, 1, 2, 3 }));
        EXPECT_EQ(rec.calls()[1].op, DevOp::setforeground);
        EXPECT_EQ(rec.calls()[1].ints[0], c.want);
    }
}

TEST(DeviceOpsRegionForeground, StippleLeavesTheLineAndOthersIgnored)
{
    GraphHolder h;
    {
        RecordingDevice rec(h.g);
        set_region_foreground(h.g, QEL3D_FG_STIPPLE, 0x00FF00);
        ASSERT_EQ(rec.calls().size(), 3u) << rec.dump();
        // The colour passed in, 0x00FF00, is not used: the stipple is filled with 0.
        EXPECT_EQ(rec.calls()[0].str(), "setfillcolor(0)");
        EXPECT_EQ(rec.calls()[1].str(), "setfillstyle(3)");
        EXPECT_EQ(rec.calls()[2].op, DevOp::setstipple);
        EXPECT_NE(rec.calls()[2].object, nullptr);
        EXPECT_EQ(rec.calls()[2].object, stipple_pattern());
        EXPECT_EQ(rec.count(DevOp::setlineattributes), 0);
        EXPECT_EQ(rec.count(DevOp::setforeground), 0);
    }
    // An unknown selector makes no call at all, not even the line reset.
    for (int selector : { 0, -8, 1, 100 }) {
        RecordingDevice rec(h.g);
        set_region_foreground(h.g, selector, 0x00FF00);
        EXPECT_TRUE(rec.calls().empty()) << selector;
    }
}

TEST(DeviceOpsRegionForeground, FillAndBackgroundInOrder)
{
    GraphHolder h;
    RecordingDevice rec(h.g);
    set_fill_and_background(h.g, 0x334455);
    ASSERT_EQ(rec.calls().size(), 2u);
    // 3359829 is 0x334455 in decimal: 51 * 65536 + 68 * 256 + 85.
    EXPECT_EQ(rec.calls()[0].str(), "setfillcolor(3359829)");
    EXPECT_EQ(rec.calls()[1].str(), "setbackground(3359829)");
}

TEST(DeviceOpsStipple, CheckerboardOfSinglePixels)
{
    HBITMAP bm = stipple_pattern();
    ASSERT_NE(bm, nullptr);
    // The bitmap is made once and shared, so callers get the same handle and must not delete it
    // themselves.
    EXPECT_EQ(stipple_pattern(), bm);
    BITMAP info{};
    ASSERT_EQ(GetObjectA(bm, sizeof info, &info), (int)sizeof info);
    EXPECT_EQ(info.bmWidth, 8);
    EXPECT_EQ(info.bmHeight, 8);
    EXPECT_EQ(info.bmBitsPixel, 1);
    // GetBitmapBits pads rows to 16 bits: 8 one-bit pixels take 2 bytes, 8 rows take 16, and only
    // the first byte of a row holds pixels.
    BYTE bits[16] = {};
    ASSERT_EQ(GetBitmapBits(bm, sizeof bits, bits), 16);
    // 0xAA is 10101010 and 0x55 is 01010101, so rows are shifted by one pixel against their
    // neighbours.
    for (int row = 0; row < 8; row++)
        EXPECT_EQ(bits[row * 2], row % 2 ? 0x55 : 0xAA) << row;
    // bm is stale from here on. The new handle is not compared with it, because a freed handle
    // value may be reused.
    delete_stipple_pattern();
    HBITMAP again = stipple_pattern();
    EXPECT_NE(again, nullptr);
}

TEST(DeviceOpsBorder, InsetByTypeAndNegativeSizesClamped)
{
    struct Case {
        int type, width;
        Qel3dRect want;
    };
    const Qel3dRect r = { 0, 0, 100, 50 };
    // Types 1, 2, 4 and 9 take the width off all four sides: 100 - 2 * 5 = 90. Type 3 takes 1 at
    // the left and top and the width at the right and bottom: 100 - 1 - 3 = 96. Type 0 and the
    // values -1 and 10 change nothing. Sizes stop at 0: 50 - 2 * 30 would be -10.
    const Case cases[] = {
        { 0, 5, { 0, 0, 100, 50 } },     { 1, 5, { 5, 5, 90, 40 } },
        { 2, 5, { 5, 5, 90, 40 } },      { 3, 3, { 1, 1, 96, 46 } },
        { 4, 2, { 2, 2, 96, 46 } },      { 9, 2, { 2, 2, 96, 46 } },
        { 10, 5, { 0, 0, 100, 50 } },    { -1, 5, { 0, 0, 100, 50 } },
        { 1, 30, { 30, 30, 40, 0 } },    { 3, 60, { 1, 1, 39, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type=" << c.type << " width=" << c.width);
        Qel3dRect got = inset_for_border(r, c.type, c.width);
        EXPECT_EQ(got.x, c.want.x);
        EXPECT_EQ(got.y, c.want.y);
        EXPECT_EQ(got.width, c.want.width);
        EXPECT_EQ(got.height, c.want.height);
    }
    // Right and bottom are position plus size, 3 + 10 and 4 + 20, so they lie one past the last
    // pixel.
    RECT e = rect_to_edges({ 3, 4, 10, 20 });
    EXPECT_EQ(e.left, 3);
    EXPECT_EQ(e.top, 4);
    EXPECT_EQ(e.right, 13);
    EXPECT_EQ(e.bottom, 24);
}

TEST(DeviceOpsDashTable, RowsOnlyForDashedPatterns)
{
    for (int p : { -1, 0, (int)QEL3D_LPAT_NONE, (int)QEL3D_LPAT_SOLID, 8, 100 })
        EXPECT_EQ(dash_row(p), nullptr) << p;
    // Relies on the dashed patterns having consecutive values from LONGDASH to DASHDOT.
    for (int p = QEL3D_LPAT_LONGDASH; p <= QEL3D_LPAT_DASHDOT; p++) {
        const Qel3dDashRow* row = dash_row(p);
        ASSERT_NE(row, nullptr) << p;
        EXPECT_EQ(row->offset, 0);
        EXPECT_GE(row->count, 2);
        // Lengths alternate between drawn and blank, so an even count keeps the two in step when
        // the row repeats.
        EXPECT_EQ(row->count % 2, 0);
    }
}

}  // namespace
