// device_win_test.cpp - the standard device operations, checked by the
// pixels they leave in a memory context and by the pens and brushes they
// select; the metafile rules on a context that reports DT_METAFILE.
#include "recording_device.h"

#include "core/graph_ops.h"
#include "core/win_device.h"
#include "platform/gdi_canvas.h"
#include "platform/metafile.h"
#include "resource_test_util.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

// The starting values lose to the first pixel in both min and max. A box that met no pixel keeps
// right = -1, below left, and that is what empty() looks for.
struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;   // inclusive
    bool empty() const { return right < left; }
};

// A real graph drawing into a memory bitmap that starts white. googletest builds a new fixture per
// test, so pixels and graph settings do not carry over. TearDown destroys the graph while canvas,
// a member, still exists, so the context outlives the graph that uses it.
class DeviceWin : public testing::Test {
protected:
    static constexpr int W = 120, H = 90;
    GdiCanvas   canvas{ W, H };
    Qel3dGraph* g = Qel3dCreateGraph();

    void SetUp() override
    {
        // A fatal failure here makes googletest skip the test body, which would otherwise use a
        // null graph.
        ASSERT_NE(g, nullptr);
        setup_dc(g, canvas.dc);
        // Anything drawn in an inherited colour is therefore black unless a test changes this.
        g->foreground = 0;
    }
    void TearDown() override { Qel3dDestroyGraph(g); }

    // Bounding box of the pixels that are not white.
    Box ink() const
    {
        Box b;
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++)
                if (canvas.at(x, y) != kWhite) {
                    b.left = std::min(b.left, x);
                    b.top = std::min(b.top, y);
                    b.right = std::max(b.right, x);
                    b.bottom = std::max(b.bottom, y);
                }
        return b;
    }
    int inked() const { return W * H - canvas.count(kWhite, W, H); }

    // Reads back the selected extended pen and, if asked, its dash lengths. The checks inside are
    // EXPECT because ASSERT needs a function that returns void.
    EXTLOGPEN current_extpen(DWORD* entries = nullptr, int max_entries = 0) const
    {
        // EXTLOGPEN ends in an array of one style entry and GDI writes the remaining entries
        // straight after it. The extra words give them room, 17 entries in all.
        struct {
            EXTLOGPEN pen;
            DWORD more[16];
        } buf{};
        HGDIOBJ pen = GetCurrentObject(canvas.dc, OBJ_PEN);
        EXPECT_EQ(GetObjectType(pen), (DWORD)OBJ_EXTPEN);
        EXPECT_GT(GetObjectA(pen, sizeof buf, &buf), 0);
        // The first length sits inside the structure, the others in more[]: entry 1 is more[0].
        for (int i = 0; i < max_entries && i < (int)buf.pen.elpNumEntries; i++)
            entries[i] = i == 0 ? buf.pen.elpStyleEntry[0] : buf.more[i - 1];
        return buf.pen;
    }
    LOGBRUSH current_brush() const
    {
        LOGBRUSH lb{};
        EXPECT_EQ(GetObjectA(GetCurrentObject(canvas.dc, OBJ_BRUSH), sizeof lb, &lb), (int)sizeof lb);
        return lb;
    }
};

TEST_F(DeviceWin, StraightPolylinesKeepTheCurrentPosition)
{
    // GDI lines leave out their last pixel, so a run from x = 10 to 40 inks 10 to 39. The vertical
    // case doubles back, 30 to 20 and then to 60, and must cover 20 to 59.
    struct Case {
        const char* name;
        std::vector<POINT> pts;
        Box want;
    };
    const Case cases[] = {
        { "horizontal", { { 10, 10 }, { 20, 10 }, { 40, 10 } }, { 10, 10, 39, 10 } },
        { "vertical", { { 5, 30 }, { 5, 20 }, { 5, 60 } }, { 5, 20, 5, 59 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PatBlt(canvas.dc, 0, 0, W, H, WHITENESS);
        // An arbitrary position away from the lines. Finding it unchanged afterwards shows that
        // the call restored it.
        MoveToEx(canvas.dc, 3, 4, nullptr);
        qel3d_ops.drawlines(g, c.pts.data(), (int)c.pts.size(), 1);
        POINT cp{};
        GetCurrentPositionEx(canvas.dc, &cp);
        EXPECT_EQ(cp.x, 3);
        EXPECT_EQ(cp.y, 4);
        Box b = ink();
        EXPECT_EQ(b.left, c.want.left);
        EXPECT_EQ(b.top, c.want.top);
        EXPECT_EQ(b.right, c.want.right);
        EXPECT_EQ(b.bottom, c.want.bottom);
    }
}

TEST_F(DeviceWin, PolylineOfOnePointOrUnknownModeDrawsNothing)
{
    POINT one[1] = { { 10, 10 } };
    qel3d_ops.drawlines(g, one, 1, 1);
    qel3d_ops.plot_drawlines(g, one, 1, 2);
    POINT two[2] = { { 10, 10 }, { 50, 50 } };
    // Only modes 1 (absolute points) and 2 (offsets) are known; 3 and 0 must be ignored, as must a
    // null array with a count of 2.
    qel3d_ops.drawlines(g, two, 2, 3);
    qel3d_ops.drawlines(g, two, 2, 0);
    qel3d_ops.drawlines(g, nullptr, 2, 1);
    EXPECT_EQ(inked(), 0);
}

TEST_F(DeviceWin, OffsetPolylineEndsAtItsLastPoint)
{
    // As offsets these are (10,10), (30,10) and (30,25). Unlike the straight polylines above, this
    // one leaves the current position at its end.
    POINT pts[3] = { { 10, 10 }, { 20, 0 }, { 0, 15 } };
    qel3d_ops.plot_drawlines(g, pts, 3, 2);
    POINT cp{};
    GetCurrentPositionEx(canvas.dc, &cp);
    EXPECT_EQ(cp.x, 30);
    EXPECT_EQ(cp.y, 25);
    EXPECT_EQ(canvas.at(29, 10), kBlack);
    EXPECT_EQ(canvas.at(30, 24), kBlack);
    EXPECT_EQ(canvas.at(30, 25), kWhite);   // the last pixel is left out
}

TEST_F(DeviceWin, RectangleOutlineClosesItsCorner)
{
    // Forward mode records calls and still passes them on, so both the pixels and the inner
    // drawlines call can be checked.
    RecordingDevice rec(g, RecordingDevice::Forward);
    qel3d_ops.drawrectangle(g, 10, 10, 0, 30);
    qel3d_ops.drawrectangle(g, 10, 10, 30, 0);
    EXPECT_EQ(inked(), 0);
    // Width and height are distances between the edge lines: 10 + 30 = 40 and 20 + 15 = 35 are
    // inked themselves, which makes the outline 31 by 16 pixels.
    qel3d_ops.drawrectangle(g, 10, 20, 30, 15);
    for (POINT p : { POINT{ 10, 20 }, POINT{ 40, 20 }, POINT{ 40, 35 }, POINT{ 10, 35 }, POINT{ 11, 20 } })
        EXPECT_EQ(canvas.at(p.x, p.y), kBlack) << p.x << "," << p.y;
    Box b = ink();
    EXPECT_EQ(b.left, 10);
    EXPECT_EQ(b.right, 40);
    EXPECT_EQ(b.top, 20);
    EXPECT_EQ(b.bottom, 35);
    const DeviceCall* lines = rec.first(DevOp::drawlines);
    ASSERT_NE(lines, nullptr) << rec.dump();
    // Five points would return to the start. The sixth goes on to x = 11, so the pixel GDI leaves
    // out at the end is not the corner.
    EXPECT_EQ(lines->points.size(), 6u);
    EXPECT_EQ(lines->points[5].x, 11);
}

TEST_F(DeviceWin, ArcOfNoExtentDrawsNothingAndAFullTurnTheWholeEllipse)
{
    // Angles are in 64ths of a degree: 23040 is 360 * 64 and 5760 a quarter turn. With an extent
    // of 0 the start angle makes no difference.
    qel3d_ops.plot_drawarc(g, 20, 20, 40, 30, 0, 0);
    qel3d_ops.plot_drawarc(g, 20, 20, 40, 30, 5760, 0);
    EXPECT_EQ(inked(), 0);
    qel3d_ops.plot_drawarc(g, 20, 20, 40, 30, 0, 23040);
    Box b = ink();
    ASSERT_FALSE(b.empty());
    // The box handed on is shifted by one pixel right and down.
    EXPECT_EQ(b.left, 21);
    EXPECT_EQ(b.top, 21);
    EXPECT_NEAR(b.right, 60, 1);
    EXPECT_NEAR(b.bottom, 50, 1);
    // All four sides are there, not just an arc of them.
    EXPECT_EQ(canvas.at(41, 21), kBlack);
    EXPECT_EQ(canvas.at(21, 36), kBlack);
    EXPECT_EQ(canvas.at(41, b.bottom), kBlack);
    EXPECT_EQ(canvas.at(b.right, 36), kBlack);
    // A negative extent is the same arc as its mirror.
    PatBlt(canvas.dc, 0, 0, W, H, WHITENESS);
    qel3d_ops.plot_drawarc(g, 20, 20, 40, 30, 23040, -23040);
    EXPECT_EQ(ink().left, 21);
}

TEST_F(DeviceWin, FillArcFullTurnIsAnEllipseOnTheUnshiftedBox)
{
    // Outline and inside get the same red, so the bounding box covers both. Colours hold red in
    // the low byte: 0x0000FF is red.
    qel3d_ops.setforeground(g, 0x0000FF);
    qel3d_ops.setsolidfill(g, 0x0000FF);
    qel3d_ops.plot_fillarc(g, 20, 20, 40, 30, 0, 23040);
    Box b = ink();
    ASSERT_FALSE(b.empty());
    EXPECT_EQ(b.left, 20);
    EXPECT_EQ(b.top, 20);
    // The middle of the unshifted box, 20 + 20 and 20 + 15.
    EXPECT_EQ(canvas.at(40, 35), kRed);
    EXPECT_EQ(GetBkMode(canvas.dc), TRANSPARENT);
    // A half turn is a pie on the shifted box: it starts one pixel in.
    PatBlt(canvas.dc, 0, 0, W, H, WHITENESS);
    qel3d_ops.plot_fillarc(g, 20, 20, 40, 30, 0, 11520);
    b = ink();
    ASSERT_FALSE(b.empty());
    EXPECT_EQ(b.left, 21);
    EXPECT_EQ(b.top, 21);
    // The middle of the shifted box is at y = 36, with one pixel allowed for the outline.
    EXPECT_LE(b.bottom, 37);   // only the upper half
    // No extent: nothing.
    PatBlt(canvas.dc, 0, 0, W, H, WHITENESS);
    qel3d_ops.plot_fillarc(g, 20, 20, 40, 30, 100, 0);
    EXPECT_EQ(inked(), 0);
}

TEST_F(DeviceWin, StippleIsAndedOverWhatIsDrawn)
{
    qel3d_ops.setsolidfill(g, 0x0000FF);
    qel3d_ops.fillrectangle(g, 10, 10, 40, 20);
    // A one-bit pattern brush takes its colours from the context: text colour for 0 bits,
    // background for 1 bits. ANDed with what is there, black forces black and white leaves the
    // pixel as it was.
    qel3d_ops.setforeground(g, 0);            // the stipple's 0 bits
    qel3d_ops.setbackground(g, 0xFFFFFF);     // its 1 bits
    set_region_foreground(g, QEL3D_FG_STIPPLE, 0);
    EXPECT_EQ(g->draw.fill_style, 3);
    qel3d_ops.fillrectangle(g, 0, 0, 30, 40);
    int black = 0, red = 0;
    // The 20 by 20 area where the red rectangle (10 to 49 across) and the stippled one (0 to 29
    // across) overlap: 400 pixels, half of them black and half still red.
    for (int y = 10; y < 30; y++)
        for (int x = 10; x < 30; x++) {
            COLORREF c = canvas.at(x, y);
            black += c == kBlack;
            red += c == kRed;
            // neighbours along a row differ: a checkerboard
            if (x > 10) {
                EXPECT_NE(c, canvas.at(x - 1, y)) << x << "," << y;
            }
        }
    EXPECT_EQ(black, 200);
    EXPECT_EQ(red, 200);
    // Over white the stipple leaves white and black; outside it, red stays.
    EXPECT_EQ(canvas.at(5, 5) == kWhite || canvas.at(5, 5) == kBlack, true);
    EXPECT_EQ(canvas.at(40, 15), kRed);
    // The checkerboard blackens half of the 30 by 40 area, 600 pixels, and nothing outside it.
    EXPECT_EQ(canvas.count(kBlack, W, H), 30 * 40 / 2);
}

TEST_F(DeviceWin, OnePixelLinePenIsCosmeticSolid)
{
    // A thick dashed pen first, so that the second call has something to undo.
    qel3d_ops.setlineattributes(g, 3, 2, 2, 3);
    qel3d_ops.setlineattributes(g, 0, 1, 2, 3);
    EXTLOGPEN p = current_extpen();
    // The requested width 0 becomes 1, the only width a cosmetic pen may have.
    EXPECT_EQ(p.elpPenStyle, (DWORD)(PS_COSMETIC | PS_SOLID));
    EXPECT_EQ(p.elpWidth, 1u);
}

TEST_F(DeviceWin, DottedThreePixelPenIsGeometricWithFlatEndsAndBevelJoins)
{
    qel3d_ops.setforeground(g, 0);
    // Width 3, dashed, with the 2 and 3 that come back below as flat ends and bevel joins.
    qel3d_ops.setlineattributes(g, 3, 2, 2, 3);
    const Qel3dDashRow* dots = dash_row(QEL3D_LPAT_DOTTED);
    qel3d_ops.setdashes(g, QEL3D_LPAT_DOTTED, dots->offset, dots->lengths, dots->count);
    DWORD entries[2] = {};
    EXTLOGPEN p = current_extpen(entries, 2);
    EXPECT_EQ(p.elpPenStyle, (DWORD)(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT | PS_JOIN_BEVEL));
    EXPECT_EQ(p.elpWidth, 3u);
    // The high byte 2 marks a palette-relative colour, as the PALETTERGB macro makes it; the rest
    // is black.
    EXPECT_EQ(p.elpColor, 0x02000000u);
    ASSERT_EQ(p.elpNumEntries, 2u);
    EXPECT_EQ(entries[0], 1u);
    EXPECT_EQ(entries[1], 5u);
    // On the canvas: three rows thick, with gaps, and flat ends that stop
    // at the end points.
    qel3d_ops.drawline(g, 10, 40, 70, 40);
    Box b = ink();
    ASSERT_FALSE(b.empty());
    EXPECT_EQ(b.bottom - b.top + 1, 3);
    EXPECT_GE(b.left, 10);
    EXPECT_LE(b.right, 70);
    int on = 0;
    for (int x = 10; x < 70; x++)
        on += canvas.at(x, 40) == kBlack;
    EXPECT_GT(on, 0);
    // One pixel on and five off would ink about 10 of the 60, so half is a loose limit that a
    // solid line still fails.
    EXPECT_LT(on, 60 / 2);
}

TEST_F(DeviceWin, MetafileKindContextRecordsStockDotsAndSolidStipple)
{
    // Only the reported technology changes; the context still draws into the bitmap, so its
    // selected objects can be read back as usual.
    ASSERT_TRUE(platform_dc_pretend_technology(canvas.dc, DT_METAFILE));
    ASSERT_TRUE(is_metafile_dc(canvas.dc));
    qel3d_ops.setforeground(g, 0x00FF00);
    qel3d_ops.setlineattributes(g, 3, 2, 2, 3);
    const Qel3dDashRow* dots = dash_row(QEL3D_LPAT_DOTTED);
    qel3d_ops.setdashes(g, QEL3D_LPAT_DOTTED, dots->offset, dots->lengths, dots->count);
    HGDIOBJ pen = GetCurrentObject(canvas.dc, OBJ_PEN);
    // A metafile gets a simple pen in a stock dotted style instead of an extended pen with its own
    // dash lengths, so LOGPEN is the structure to read.
    EXPECT_EQ(GetObjectType(pen), (DWORD)OBJ_PEN);
    LOGPEN lp{};
    ASSERT_EQ(GetObjectA(pen, sizeof lp, &lp), (int)sizeof lp);
    EXPECT_EQ(lp.lopnStyle, (UINT)PS_DOT);
    EXPECT_EQ(lp.lopnWidth.x, 3);
    EXPECT_EQ(lp.lopnColor, 0x0200FF00u);

    set_region_foreground(g, QEL3D_FG_STIPPLE, 0);
    LOGBRUSH lb = current_brush();
    // The pattern brush is replaced by a solid one in the stipple's fill colour, 0, with the
    // palette mark in the high byte.
    EXPECT_EQ(lb.lbStyle, (UINT)BS_SOLID);
    EXPECT_EQ(lb.lbColor, 0x02000000u);

    // Metafiles are recorded without clipping.
    Qel3dRect r = { 0, 0, 5, 5 };
    qel3d_ops.setclip(g, &r);
    // Level 0 means that no clip is in force: the request was dropped.
    EXPECT_EQ(g->draw.clip_level, 0);
    platform_dc_pretend_technology(canvas.dc, -1);
}

TEST_F(DeviceWin, StippleBrushOnARasterContextIsTheModulePattern)
{
    set_region_foreground(g, QEL3D_FG_STIPPLE, 0);
    LOGBRUSH lb = current_brush();
    EXPECT_EQ(lb.lbStyle, (UINT)BS_PATTERN);
    // For a pattern brush lbHatch holds the bitmap handle, which shows that the shared stipple was
    // used and not a copy.
    EXPECT_EQ((HBITMAP)lb.lbHatch, stipple_pattern());
}

TEST_F(DeviceWin, InheritedColourBecomesTheForeground)
{
    g->foreground = 0x0000FF;
    // -1 stands for "inherit". It is resolved when the GDI pen, brush and colours are set, so pen,
    // text, fill and background all end up as the graph's red, with the palette mark in front.
    qel3d_ops.setforeground(g, -1);
    EXPECT_EQ(g->draw.pen.color, -1);   // the description keeps "inherited"
    EXTLOGPEN p = current_extpen();
    EXPECT_EQ(p.elpColor, 0x020000FFu);
    EXPECT_EQ(GetTextColor(canvas.dc), 0x020000FFu);
    qel3d_ops.drawline(g, 10, 10, 30, 10);
    EXPECT_EQ(canvas.at(15, 10), kRed);
    qel3d_ops.setsolidfill(g, -1);
    EXPECT_EQ(current_brush().lbColor, 0x020000FFu);
    qel3d_ops.setbackground(g, -1);
    EXPECT_EQ(GetBkColor(canvas.dc), 0x020000FFu);
    // Nothing to inherit from: black, never 0xFFFFFFFF.
    g->foreground = -1;
    qel3d_ops.setforeground(g, -1);
    EXPECT_EQ(current_extpen().elpColor, 0x02000000u);
}

TEST_F(DeviceWin, OffsetPolygonOfManyPointsIsFilledWhole)
{
    // A 40 x 40 square traced in 40 offsets of 4 pixels: more points than
    // a small fixed buffer would hold.
    std::vector<POINT> pts;
    pts.push_back({ 10, 10 });
    for (int i = 0; i < 10; i++)
        pts.push_back({ 4, 0 });
    for (int i = 0; i < 10; i++)
        pts.push_back({ 0, 4 });
    for (int i = 0; i < 10; i++)
        pts.push_back({ -4, 0 });
    for (int i = 0; i < 9; i++)
        pts.push_back({ 0, -4 });
    qel3d_ops.setsolidfill(g, 0x0000FF);
    qel3d_ops.setforeground(g, 0);
    // Read after setforeground, which selects a pen of its own; an earlier reading would not be
    // the pen in force at the call.
    HGDIOBJ pen = GetCurrentObject(canvas.dc, OBJ_PEN);
    qel3d_ops.plot_fillpolygon(g, pts.data(), (int)pts.size(), 0, 2);
    Box b = ink();
    EXPECT_EQ(b.left, 10);
    EXPECT_EQ(b.top, 10);
    EXPECT_NEAR(b.right, 49, 1);
    EXPECT_NEAR(b.bottom, 49, 1);
    // Near the corner farthest from the start, which would stay white if the later points were
    // dropped.
    EXPECT_EQ(canvas.at(45, 45), kRed);
    // The outline pen is not used: no black anywhere.
    EXPECT_EQ(canvas.count(kBlack, W, H), 0);
    // The pen in force before is back.
    EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_PEN), pen);

    PatBlt(canvas.dc, 0, 0, W, H, WHITENESS);
    // Mode 3 is unknown here too, so nothing is filled.
    qel3d_ops.plot_fillpolygon(g, pts.data(), (int)pts.size(), 0, 3);
    EXPECT_EQ(inked(), 0);
}

TEST_F(DeviceWin, APolygonOnOneRowOrColumnFillsNothingAndLeavesTheContextAsAFillDoes)
{
    // Points that share one row or one column enclose no area and must ink nothing. The other rows
    // move a single point off the line, at the front, in the middle or at the end, so a check that
    // looks at only some of the points would be caught.
    struct Case {
        const char* name;
        std::vector<POINT> points;
        bool inked;
    };
    const Case cases[] = {
        { "flat triangle", { { 10, 20 }, { 40, 20 }, { 25, 20 } }, false },
        { "flat quadrilateral", { { 10, 20 }, { 40, 20 }, { 30, 20 }, { 5, 20 } }, false },
        { "last point a row off", { { 10, 20 }, { 40, 20 }, { 25, 40 } }, true },
        { "first point a row off", { { 25, 40 }, { 10, 20 }, { 40, 20 } }, true },
        { "quadrilateral, one point off", { { 10, 20 }, { 40, 20 }, { 40, 40 }, { 10, 20 } }, true },
        { "column triangle", { { 30, 10 }, { 30, 50 }, { 30, 20 } }, false },
        { "column quadrilateral", { { 30, 10 }, { 30, 50 }, { 30, 60 }, { 30, 5 } }, false },
        { "last point a column off", { { 30, 10 }, { 30, 50 }, { 50, 30 } }, true },
        { "first point a column off", { { 50, 30 }, { 30, 10 }, { 30, 50 } }, true },
    };
    qel3d_ops.setsolidfill(g, 0x0000FF);
    HGDIOBJ pen = GetCurrentObject(canvas.dc, OBJ_PEN);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PatBlt(canvas.dc, 0, 0, W, H, WHITENESS);
        // Set to the opposite of what a fill leaves behind, so TRANSPARENT below must come from
        // the call, even when it inks nothing.
        SetBkMode(canvas.dc, OPAQUE);
        qel3d_ops.plot_fillpolygon(g, c.points.data(), (int)c.points.size(), 1, 1);
        EXPECT_EQ(inked() > 0, c.inked);
        EXPECT_EQ(GetBkMode(canvas.dc), TRANSPARENT);
        EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_PEN), pen);
    }

    // A metafile keeps the call: its records are what was drawn.
    auto polygons_recorded = [&](const std::vector<POINT>& pts) {
        HDC edc = CreateEnhMetaFileA(canvas.dc, nullptr, nullptr, nullptr);
        // The graph draws into the metafile for this one call and gets its canvas back before the
        // metafile is closed, since closing ends the life of edc.
        g->dc = edc;
        qel3d_ops.plot_fillpolygon(g, pts.data(), (int)pts.size(), 1, 1);
        g->dc = canvas.dc;
        HENHMETAFILE emf = CloseEnhMetaFile(edc);
        // Called without a buffer, GetEnhMetaFileBits returns the size needed. The records are
        // then copied out, so the metafile can be deleted before they are read.
        std::vector<BYTE> bits(GetEnhMetaFileBits(emf, 0, nullptr));
        GetEnhMetaFileBits(emf, (UINT)bits.size(), bits.data());
        DeleteEnhMetaFile(emf);
        // The same call may be stored with 32-bit or 16-bit coordinates, so both forms count.
        constexpr DWORD kPolygon = 3, kPolygon16 = 86;   // record types
        int found = 0;
        // Records lie end to end, and the first 8 bytes of each are its type and its size in
        // bytes. The condition keeps those 8 bytes inside the buffer.
        for (size_t at = 0; at + 8 <= bits.size();) {
            DWORD type, size;
            memcpy(&type, &bits[at], 4);
            memcpy(&size, &bits[at + 4], 4);
            found += type == kPolygon || type == kPolygon16;
            // A size below 8 cannot be a whole record, and a size of 0 would keep the loop on the
            // same spot for good.
            if (size < 8)
                break;
            at += size;
        }
        return found;
    };
    // The flat triangle, which inks nothing on the canvas, is still recorded once.
    EXPECT_EQ(polygons_recorded(cases[0].points), 1);
}

TEST_F(DeviceWin, WildCoordinatesSaturateInsteadOfWrapping)
{
    const int big = 2147483647;
    // Offsets whose sums leave the int range: 10 + 2147483647 would wrap to a negative x, and the
    // first line would then run to the left.
    POINT pts[4] = { { 10, 10 }, { big, 0 }, { big, big }, { -big, -big } };
    qel3d_ops.setsolidfill(g, 0x0000FF);
    qel3d_ops.drawlines(g, pts, 4, 2);
    // The first segment runs right along row 10 from x = 10: it is drawn,
    // clipped to the surface, not wrapped to the left.
    EXPECT_EQ(canvas.at(W - 1, 10), kBlack);
    EXPECT_EQ(canvas.at(5, 10), kWhite);
    // From here on the calls only have to return. Position plus size, angles and clip edges all
    // overflow if they are added as plain ints.
    qel3d_ops.fillpolygon(g, pts, 4, 0, 2);
    qel3d_ops.drawarc(g, big - 5, big - 5, big, big, 0, 23040);
    qel3d_ops.fillarc(g, -big, -big, big, big, big, big);
    qel3d_ops.fillarc(g, big - 1, 0, big, big, 0, 23040);
    qel3d_ops.drawrectangle(g, big - 1, big - 1, big, big);
    qel3d_ops.fillrectangle(g, big - 1, big - 1, big, big);
    Qel3dRect r = { big - 1, big - 1, big, big };
    qel3d_ops.setclip(g, &r);
    qel3d_ops.setclip(g, nullptr);
    EXPECT_EQ(g->draw.clip_level, 0);
}

TEST_F(DeviceWin, ClipLimitsDrawingUntilRemovedAndKeepsSettings)
{
    qel3d_ops.setsolidfill(g, 0x0000FF);
    qel3d_ops.setforeground(g, 0x0000FF);
    // Covers 20 to 49 across and 20 to 29 down, which is the box expected once the whole canvas
    // has been filled through it.
    Qel3dRect r = { 20, 20, 30, 10 };
    qel3d_ops.setclip(g, &r);
    EXPECT_NE(g->draw.clip_level, 0);
    qel3d_ops.fillrectangle(g, 0, 0, W, H);
    // Settings made while the clip is in force outlive its removal.
    SetTextColor(canvas.dc, RGB(1, 2, 3));
    MoveToEx(canvas.dc, 7, 8, nullptr);
    qel3d_ops.setclip(g, nullptr);
    EXPECT_EQ(g->draw.clip_level, 0);
    // (pixels are read with no clip: outside one they do not read back)
    Box b = ink();
    EXPECT_EQ(b.left, 20);
    EXPECT_EQ(b.top, 20);
    EXPECT_EQ(b.right, 49);
    EXPECT_EQ(b.bottom, 29);
    EXPECT_EQ(GetTextColor(canvas.dc), RGB(1, 2, 3));
    POINT cp{};
    GetCurrentPositionEx(canvas.dc, &cp);
    EXPECT_EQ(cp.x, 7);
    EXPECT_EQ(cp.y, 8);
    // The graph keeps note of the pen and brush it selected; after the clip is removed the context
    // must still hold those same objects.
    EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_PEN), g->draw.current_pen);
    EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_BRUSH), g->draw.current_brush);
    qel3d_ops.fillrectangle(g, 0, 0, W, H);
    // The fill reaches all pixels, so nothing of the clip is left.
    EXPECT_EQ(canvas.count(kRed, W, H), W * H);
    // A second clip replaces the first rather than intersecting it.
    PatBlt(canvas.dc, 0, 0, W, H, WHITENESS);
    qel3d_ops.setclip(g, &r);
    Qel3dRect r2 = { 60, 40, 10, 10 };
    qel3d_ops.setclip(g, &r2);
    qel3d_ops.fillrectangle(g, 0, 0, W, H);
    qel3d_ops.setclip(g, nullptr);
    // The second rectangle's 10 by 10 pixels. The two do not overlap, so an intersection would
    // have given 0.
    EXPECT_EQ(canvas.count(kRed, W, H), 100);
}

TEST_F(DeviceWin, AlignedStringsAnchorLeftRightOrCentre)
{
    LOGFONTA lf{};
    lf.lfHeight = 20;
    strcpy(lf.lfFaceName, "Arial");
    // Only the description is filled in. setfont creates the font from it and stores the handle in
    // the block.
    Qel3dFontBlock block{};
    block.desc = lf;
    qel3d_ops.setfont(g, &block);
    ASSERT_NE(block.font, nullptr);
    EXPECT_EQ(g->selected_font, block.font);
    int w = qel3d_ops.textwidth(g, "Hello");
    ASSERT_GT(w, 10);
    struct Case {
        int alignment, want_left;
    };
    // Alignment 1 puts the left edge at x and 2 the right edge; 0 and the unknown 7 centre the
    // text, so it starts half its width before 60.
    const Case cases[] = { { 1, 60 }, { 2, 60 - w }, { 0, 60 - w / 2 }, { 7, 60 - w / 2 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment);
        PatBlt(canvas.dc, 0, 0, W, H, WHITENESS);
        qel3d_ops.drawstring_aligned(g, 60, 50, "Hello", c.alignment);
        Box b = ink();
        ASSERT_FALSE(b.empty());
        // Glyphs do not begin exactly at the text origin, so the ink may start a few pixels off.
        EXPECT_NEAR(b.left, c.want_left, 3);
        EXPECT_LE(b.right, c.want_left + w);
        EXPECT_LT(b.bottom, 52);   // y is the baseline
    }
    // The same width measured without a context, on the screen.
    HDC dc = g->dc;
    // With no context on the graph the text is measured on the screen, and the font selected
    // earlier must still be used to get the same width.
    g->dc = nullptr;
    EXPECT_EQ(qel3d_ops.textwidth(g, "Hello"), w);
    g->dc = dc;
    g->dc = nullptr;
    font_metrics(g, &block);
    g->dc = dc;
    EXPECT_GT(block.ascent, 0);
    // The height also includes the part below the baseline.
    EXPECT_GT(block.height, block.ascent);
    EXPECT_GT(block.char_width, 0);
    // The font belongs to this test. The graph must forget it and the context must select another
    // one first, because GDI does not delete a font that is still selected.
    g->selected_font = nullptr;
    SelectObject(canvas.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(block.font);
}

TEST_F(DeviceWin, AttributeChangesKeepTheObjectCountAndFailuresSelectNothingStale)
{
    // Creates the pen and the brush before the count is taken, so the loop below only replaces
    // them.
    qel3d_ops.setforeground(g, 0);
    qel3d_ops.setsolidfill(g, 0);
    int live = platform_live_gdi_objects();
    for (int i = 0; i < 50; i++) {
        qel3d_ops.setforeground(g, i);
        qel3d_ops.setlineattributes(g, i % 4, 1 + i % 2, 2, 3);
        qel3d_ops.setfillcolor(g, i * 3);
    }
    // 50 rounds of changes add no object: the pen or brush being replaced is deleted.
    EXPECT_EQ(platform_live_gdi_objects(), live);

    HGDIOBJ before = GetCurrentObject(canvas.dc, OBJ_PEN);
    // Makes the next handle creation fail; 0 switches this off again.
    platform_fail_nth_handle(1);
    qel3d_ops.setforeground(g, 0x00FF00);
    platform_fail_nth_handle(0);
    HGDIOBJ now = GetCurrentObject(canvas.dc, OBJ_PEN);
    EXPECT_NE(now, before);
    // The stock black pen stands in for the green one asked for. The old pen has been deleted too,
    // so it must not stay selected or cached, and the count drops by one.
    EXPECT_EQ(now, GetStockObject(BLACK_PEN));
    EXPECT_EQ(g->draw.cached_pen, nullptr);
    EXPECT_EQ(platform_live_gdi_objects(), live - 1);
    qel3d_ops.drawline(g, 0, 0, 10, 0);   // still draws, in the stock pen
    EXPECT_EQ(canvas.at(5, 0), kBlack);
}

TEST_F(DeviceWin, UnusedEntriesOnlyReport)
{
    restest::MessageLog log;
    g->debug = 1;
    // Starting from values other than 0 shows that textextents wrote all three results.
    int a = 1, b = 2, c = 3;
    qel3d_ops.textextents(g, "x", &a, &b, &c);
    EXPECT_EQ(a + b + c, 0);
    qel3d_ops.setdither(g, 1, 2, 3);
    EXPECT_EQ(qel3d_ops.dith_index(g, 1, 2, 3), 0);
    EXPECT_TRUE(log.contains("I am in qel3d_win_textextents.  Yipes!!!"));
    EXPECT_TRUE(log.contains("I am in qel3d_win_setdither.  Yipes!!!"));
    EXPECT_TRUE(log.contains("I am in qel3d_win_dith_index.  Yipes!!!"));
    EXPECT_EQ(inked(), 0);
}

TEST(DeviceWinTable, EveryGraphInstallsTheStandardTable)
{
    Qel3dGraph* g = Qel3dCreateGraph();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->device_ops, &qel3d_win_ops);
    EXPECT_EQ(qel3d_ops.coordinate_scale, 1);
    // The plotting entry for polygons is the ordinary fill function itself, not a separate one.
    EXPECT_EQ(qel3d_ops.plot_fillpolygon, &qel3d_win_fillpolygon);
    // Without a context nothing is drawn and nothing breaks.
    g->dc = nullptr;
    POINT pts[3] = { { 0, 0 }, { 5, 5 }, { 0, 9 } };
    qel3d_ops.drawlines(g, pts, 3, 1);
    qel3d_ops.fillpolygon(g, pts, 3, 0, 1);
    qel3d_ops.fillrectangle(g, 0, 0, 4, 4);
    qel3d_ops.drawstring(g, 0, 0, "x");
    qel3d_ops.setclip(g, nullptr);
    qel3d_ops.setforeground(g, 0x123456);
    Qel3dDestroyGraph(g);
}

}  // namespace
