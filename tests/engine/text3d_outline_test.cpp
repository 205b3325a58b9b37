// text3d_outline_test.cpp - TrueType text in 3D: the current text
// descriptor at the design size, outline widths against the platform's
// own extents, glyph polygons (closed, holes kept, splines cut by their
// device length) and malformed outline records.
#include "recording_device.h"
#include "text3d_test_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

using text3dtest::CanvasGraph;
using text3dtest::frame_matrix;
using text3dtest::Ink;

namespace {

const char* const kFace = "DejaVu Sans";
// One size unit is 0.002 frame units, so 100 gives the 0.2. The width test and the glyph placement
// below use the same factor.
constexpr int kSize = 100;           // text height 0.2 frame units
constexpr double kPixels = 200;      // pixels per frame unit: a 40-pixel cell
// 0.2 frame units times 200 pixels. Given to truetype_block as a positive height it asks for a
// 40-pixel cell, while the -40 used elsewhere asks for a 40-pixel em, which makes a taller cell.
constexpr int kCell = 40;

// A chart that is not flat (bars), TrueType on, text in 3D.
void use_truetype_3d(CanvasGraph& cg, Qel3dFontBlock* block)
{
    // Type, TrueType flag and rotation come before set_text_font, because it reads them to choose
    // the descriptor's height. Set afterwards, they would leave a descriptor made for the old
    // state.
    cg.g->type = 1;
    cg.g->use_truetype = 1;
    cg.g->font_rotation = 2;
    set_text_font(cg.g, block);
    qel3d_ops.setsolidfill(cg.g, 0);
}

// The platform's own measure of a font with the same face and cell.
SIZE reference_extent(const char* text)
{
    HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // The screen context serves only as the pattern for the memory context, which lives on without
    // it.
    DeleteDC(screen);
    // A positive lfHeight is a cell height in GDI, so this font fills the same 40 pixels that the
    // 3D text is scaled to.
    Qel3dFontBlock b = CanvasGraph::truetype_block(kFace, kCell, kSize);
    HFONT f = CreateFontIndirectA(&b.desc);
    HGDIOBJ old = SelectObject(dc, f);
    SIZE s = { 0, 0 };
    GetTextExtentPoint32A(dc, text, (int)strlen(text), &s);
    // GDI does not delete a font while it is selected into a context, so the old one goes back
    // first.
    SelectObject(dc, old);
    DeleteObject(f);
    DeleteDC(dc);
    return s;
}

// One contour of n points in 16.16 values: a line record for the points
// after the start, or splines as given.
struct OutlineWriter {
    // Records packed one after another as GetGlyphOutline lays them out for GGO_NATIVE: a polygon
    // header, its curve records, then the next header.
    std::vector<unsigned char> bytes;
    // Offset of the open contour's header, kept so that end() can fill in its byte count.
    size_t polygon_at = 0;

    // Splits a value into a signed whole part and an unsigned fraction that is added to it. For
    // -0.2, raw is -13107, the whole part -1 and the fraction 52429, and -1 + 52429/65536 is -0.2
    // again.
    static POINTFX fx(double x, double y)
    {
        auto f = [](double v) {
            long raw = std::lround(v * 65536);
            FIXED r;
            r.value = (short)(raw >> 16);
            r.fract = (WORD)(raw & 0xFFFF);
            return r;
        };
        return POINTFX{ f(x), f(y) };
    }
    void put(const void* p, size_t n)
    {
        const unsigned char* c = (const unsigned char*)p;
        bytes.insert(bytes.end(), c, c + n);
    }
    // The byte count is written as 0 because the curves are not known yet; each begin needs its
    // end() before the next begin. The type can be overridden to make a header the parser must
    // refuse.
    void begin(double x, double y, DWORD type = TT_POLYGON_TYPE)
    {
        polygon_at = bytes.size();
        TTPOLYGONHEADER h = { 0, type, fx(x, y) };
        put(&h, sizeof h);
    }
    // The record is written piecewise, type and count first and then the points, because
    // TTPOLYCURVE declares room for just one point. The count is taken from pts, so it always
    // agrees with the points that follow.
    void curve(WORD type, const std::vector<std::pair<double, double>>& pts)
    {
        WORD head[2] = { type, (WORD)pts.size() };
        put(head, sizeof head);
        for (auto& p : pts) {
            POINTFX q = fx(p.first, p.second);
            put(&q, sizeof q);
        }
    }
    // The byte count covers the header and all curves of the contour. A 16-byte header, a 4-byte
    // record head and two 8-byte points give 36.
    void end()
    {
        DWORD cb = (DWORD)(bytes.size() - polygon_at);
        memcpy(bytes.data() + polygon_at, &cb, sizeof cb);
    }
};

// Frees the polygons at scope end, which also covers a test that leaves early through a failed
// ASSERT.
struct Polygons {
    Qel3dGlyphPolygons p = {};
    ~Polygons() { glyph_polygons_free(&p); }
};

// Walks the shared point array, where the polygons lie end to end and counts gives each one's
// length. A polygon of two points cannot pass: its ends must be equal to be closed, yet as
// neighbours they must differ. That is why the sub-pixel spline below checks its count only.
void expect_closed_without_repeats(const Qel3dGlyphPolygons& p)
{
    int at = 0;
    for (int i = 0; i < p.polygon_count; i++) {
        SCOPED_TRACE(testing::Message() << "polygon " << i);
        int n = p.counts[i];
        // Guards the index at + n - 1 below. A failure returns from this helper only, and the
        // calling test goes on.
        ASSERT_GE(n, 2);
        EXPECT_EQ(p.points[at].x, p.points[at + n - 1].x);
        EXPECT_EQ(p.points[at].y, p.points[at + n - 1].y);
        for (int k = at + 1; k < at + n; k++)
            EXPECT_FALSE(p.points[k].x == p.points[k - 1].x && p.points[k].y == p.points[k - 1].y)
                << "point " << k - at << " repeats";
        at += n;
    }
    // The counts must use up the array exactly, with no points left outside a polygon.
    EXPECT_EQ(at, p.point_count);
}

}  // namespace

TEST(Text3dOutlineFont, DescriptorTakesTheDesignSizeWhenTextMayTurn)
{
    CanvasGraph cg(50, 50);
    Qel3dFontBlock block = CanvasGraph::truetype_block(kFace, -40, kSize);
    use_truetype_3d(cg, &block);
    Qel3dFontBlock& cur = cg.g->scratch_font;
    OUTLINETEXTMETRICA otm;
    ASSERT_TRUE(get_outline_metrics(cg.g, &otm));
    // A negative lfHeight sets the em, so at the em square's size one logical unit is one design
    // unit, and outlines and advances come without rounding to a small pixel size.
    EXPECT_EQ(cur.desc.lfHeight, -(LONG)otm.otmEMSquare);
    // height is the whole cell in those units, larger than the em for this face. Dividing by it
    // turns design units into a share of the text height.
    EXPECT_GT(cur.height, (int)otm.otmEMSquare);
    EXPECT_EQ(cur.stroke_size, kSize);
    ASSERT_NE(cur.font, nullptr);
    EXPECT_NE(cur.font, block.font);   // the block keeps its own handle
    EXPECT_EQ(cg.g->selected_font, cur.font);
    EXPECT_EQ(GetCurrentObject(cg.dc, OBJ_FONT), (HGDIOBJ)cur.font);

    // A second font replaces the first; the first handle is gone.
    HFONT first = cur.font;
    Qel3dFontBlock other = CanvasGraph::truetype_block(kFace, -20, 50);
    set_text_font(cg.g, &other);
    EXPECT_NE(cur.font, first);
    // GetObjectType returns 0 for a handle that no longer names an object, which shows the old
    // font was deleted and not just dropped.
    EXPECT_EQ(GetObjectType(first), 0u);
    EXPECT_EQ(cur.stroke_size, 50);
    font_block_free(&block);
    font_block_free(&other);
}

TEST(Text3dOutlineFont, FlatChartKeepsTheBlocksHeightAtRotationZero)
{
    CanvasGraph cg(50, 50);
    cg.g->type = 0;
    // Type 0 counts as flat here with mesh and shading both off, so the test clears them
    // explicitly.
    cg.g->draw_mesh = cg.g->draw_shaded = 0;
    cg.g->use_truetype = 1;
    cg.g->font_rotation = 0;
    Qel3dFontBlock block = CanvasGraph::truetype_block(kFace, -40, kSize);
    set_text_font(cg.g, &block);
    EXPECT_EQ(cg.g->scratch_font.desc.lfHeight, -40);
    // Without TrueType only the stroke font and size are taken.
    HFONT kept = cg.g->scratch_font.font;
    cg.g->use_truetype = 0;
    // Apart from the two stroke fields the block is all zero, so copying it whole would wipe the
    // font handle and lfHeight, and the checks below would see it.
    Qel3dFontBlock stroke = {};
    stroke.stroke_font = 7;
    stroke.stroke_size = 321;
    set_text_font(cg.g, &stroke);
    EXPECT_EQ(cg.g->scratch_font.font, kept);
    EXPECT_EQ(cg.g->scratch_font.stroke_font, 7);
    EXPECT_EQ(cg.g->scratch_font.stroke_size, 321);
    EXPECT_EQ(cg.g->scratch_font.desc.lfHeight, -40);
    font_block_free(&block);
}

TEST(Text3dOutlineWidth, MatchesThePlatformsExtentAtTheSameCell)
{
    CanvasGraph cg(50, 50);
    Qel3dFontBlock block = CanvasGraph::truetype_block(kFace, -40, kSize);
    use_truetype_3d(cg, &block);
    for (const char* text : { "H", "HOH", "Temperature 12.5", "WWW iii" }) {
        SCOPED_TRACE(text);
        // Size units to pixels: a width of 150 is 0.3 frame units, or 60 pixels.
        double length = text_width(cg.g, text) * 0.002 * kPixels;
        // The platform rounds each advance to whole pixels at this cell, while ours are summed at
        // the design size, so the slack grows with the string: 4 pixels for a 100-pixel text.
        EXPECT_NEAR(length, reference_extent(text).cx, 2 + 0.02 * reference_extent(text).cx);
    }
    // No characters means width 0, not an error value.
    EXPECT_EQ(text_width(cg.g, ""), 0);
    font_block_free(&block);
}

// The ink of outline text lies where the platform draws the same string
// with a font of the same cell, its cell centred on the frame's x axis.
TEST(Text3dOutlineText, InkMatchesTheFlatRenderingOfTheSameCell)
{
    const char* text = "HOH";
    CanvasGraph cg(300, 120);
    Qel3dFontBlock block = CanvasGraph::truetype_block(kFace, -40, kSize);
    use_truetype_3d(cg, &block);
    // Puts the frame's origin at pixel (30, 60): the text starts at x 30 and its cell is centred
    // on y 60.
    Qel3dMatrix m = frame_matrix(kPixels, kPixels, 30, 60);
    draw_text(cg.g, &m, text);
    Ink ours = cg.ink();
    ASSERT_FALSE(ours.empty());

    CanvasGraph ref(300, 120);
    Qel3dFontBlock rb = CanvasGraph::truetype_block(kFace, kCell, kSize);
    HFONT f = CreateFontIndirectA(&rb.desc);
    HGDIOBJ old = SelectObject(ref.dc, f);
    // With TA_TOP the y given to TextOutA is the top of the cell, so 60 - 20 = 40 centres the
    // 40-pixel cell on y 60 like the text above.
    UINT align = SetTextAlign(ref.dc, TA_TOP);
    TextOutA(ref.dc, 30, 60 - kCell / 2, text, 3);
    SetTextAlign(ref.dc, align);
    SelectObject(ref.dc, old);
    DeleteObject(f);
    Ink theirs = ref.ink();
    ASSERT_FALSE(theirs.empty());
    EXPECT_NEAR(ours.left, theirs.left, 2);
    EXPECT_NEAR(ours.right, theirs.right, 2);
    EXPECT_NEAR(ours.top, theirs.top, 2);
    EXPECT_NEAR(ours.bottom, theirs.bottom, 2);
    // Filled polygons and the platform's glyphs differ along their edges, so the amount of ink
    // only has to agree within a fifth.
    EXPECT_NEAR(ours.count, theirs.count, theirs.count / 5);
    font_block_free(&block);
}

// The fill a chart used last (here the white background) must not hide
// the text: glyphs take the text's own colour, whatever the brush was.
TEST(Text3dOutlineText, GlyphsTakeTheTextColourNotTheLastFill)
{
    CanvasGraph cg(200, 120);
    Qel3dFontBlock block = CanvasGraph::truetype_block(kFace, -40, kSize);
    use_truetype_3d(cg, &block);
    qel3d_ops.setsolidfill(cg.g, 0xFFFFFF);
    // The line colour is the text's colour. It is set after the white fill, which stays the last
    // brush chosen when the text is drawn.
    qel3d_ops.setlinecolor(cg.g, 0x0000FF);   // red
    Qel3dMatrix m = frame_matrix(kPixels, kPixels, 30, 60);
    draw_text(cg.g, &m, "HEH");
    Ink k = cg.ink();
    // Keeps the colour check from passing on an empty canvas, where both counts would be 0.
    ASSERT_GT(k.count, 100);
    int red = 0;
    for (int y = k.top; y <= k.bottom; y++)
        for (int x = k.left; x <= k.right; x++)
            red += (GetPixel(cg.dc, x, y) & 0xFFFFFF) == 0x0000FF;
    // Equal counts mean that each inked pixel is pure red, with no blended edges and no trace of
    // the white brush.
    EXPECT_EQ(red, k.count);
    font_block_free(&block);
}

TEST(Text3dOutlineText, HolesOfAGlyphStayOpen)
{
    CanvasGraph cg(120, 120);
    // Size 400 is 0.8 frame units, four times the usual text, so the hole of the O is many pixels
    // wide and its centre is well clear of the strokes.
    Qel3dFontBlock block = CanvasGraph::truetype_block(kFace, -40, 400);
    use_truetype_3d(cg, &block);
    Qel3dMatrix m = frame_matrix(kPixels, kPixels, 10, 60);
    draw_text(cg.g, &m, "O");
    Ink k = cg.ink();
    ASSERT_FALSE(k.empty());
    EXPECT_GT(k.bottom - k.top, 80);   // a 160-pixel cell
    int cx = (k.left + k.right) / 2, cy = (k.top + k.bottom) / 2;
    EXPECT_FALSE(cg.inked(cx, cy));
    // At mid height the left edge of the O is its stroke. Together with the blank centre this
    // rules out both a filled blob and a missing glyph.
    EXPECT_TRUE(cg.inked(k.left + 2, cy));
    font_block_free(&block);
}

TEST(Text3dOutlineText, GlyphPolygonsAreClosed)
{
    CanvasGraph cg(50, 50);
    Qel3dFontBlock block = CanvasGraph::truetype_block(kFace, -40, kSize);
    use_truetype_3d(cg, &block);
    Qel3dMatrix m = frame_matrix(kPixels, kPixels, 0, 0);
    struct Case { char ch; int polygons; };
    // Contours per glyph: O has an outer and an inner one, B an outer one and two holes, l a
    // single one, and % two rings of two each plus the bar.
    for (Case c : { Case{ 'O', 2 }, Case{ 'B', 3 }, Case{ 'l', 1 }, Case{ '%', 5 } }) {
        SCOPED_TRACE(testing::Message() << c.ch);
        GLYPHMETRICS gm;
        // Called without a buffer it returns the bytes needed; the second call must then deliver
        // exactly that many.
        DWORD size = get_glyph_outline(cg.g, (UINT)c.ch, GGO_NATIVE, &gm, 0, nullptr);
        ASSERT_NE(size, GDI_ERROR);
        std::vector<unsigned char> buf(size);
        ASSERT_EQ(get_glyph_outline(cg.g, (UINT)c.ch, GGO_NATIVE, &gm, size, buf.data()), size);
        // The scale takes design units to frame units: the full cell height comes out as 0.002 *
        // 100 = 0.2.
        Qel3dGlyphPlacement place = { &m, 0.002 * kSize / cg.g->scratch_font.height, 0, 0 };
        Polygons p;
        ASSERT_TRUE(build_glyph_polygons(buf.data(), size, &place, &p.p));
        EXPECT_EQ(p.p.polygon_count, c.polygons);
        expect_closed_without_repeats(p.p);
    }
    font_block_free(&block);
}

// A spline segment gets 2K chords, K its control polygon's device length
// limited to 1..32.
TEST(Text3dOutlineSpline, ChordsFollowTheDeviceLength)
{
    struct Case { double scale; int want_points; };
    const Case cases[] = {
        { 1000, 1 + 64 + 1 },   // control polygon of 2000 pixels: 64 chords
        { 100, 1 + 64 + 1 },    // 200 pixels: still 64
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale);
        OutlineWriter w;
        w.begin(0, 0);
        // The start (0, 0) and these two points make one segment: (1, 0) is its control point, (1,
        // -1) its end. Its control polygon is two units long, hence 2000 pixels at scale 1000.
        w.curve(TT_PRIM_QSPLINE, { { 1, 0 }, { 1, -1 } });   // y up: the frame's y down
        w.end();
        Qel3dMatrix m = frame_matrix(1, 1, 0, 0);
        Qel3dGlyphPlacement place = { &m, c.scale, 0, 0 };
        Polygons p;
        ASSERT_TRUE(build_glyph_polygons(w.bytes.data(), (DWORD)w.bytes.size(), &place, &p.p));
        ASSERT_EQ(p.p.polygon_count, 1);
        // The start, 64 chord ends and the closing return to the start make 66 points.
        EXPECT_EQ(p.p.counts[0], c.want_points);
        expect_closed_without_repeats(p.p);
        // The spline ends on its last point.
        EXPECT_EQ(p.p.points[p.p.point_count - 2].x, (int)c.scale);
        // The last point is the return to (0, 0), so the spline's end is the one before it.
        // Outline y -1 points down on the screen and lands at +scale.
        EXPECT_EQ(p.p.points[p.p.point_count - 2].y, (int)c.scale);
    }
    // Shorter than a pixel: two chords, which fall on one pixel here.
    OutlineWriter w;
    w.begin(0, 0);
    // The control polygon is 0.4 pixels long, so K rises to its minimum of 1. Both chords end on
    // pixel (0, 0), the repeats are dropped, and only the start and the closing point remain.
    w.curve(TT_PRIM_QSPLINE, { { 0.2, 0 }, { 0.2, -0.2 } });
    w.end();
    Qel3dMatrix m = frame_matrix(1, 1, 0, 0);
    Qel3dGlyphPlacement place = { &m, 1, 0, 0 };
    Polygons p;
    ASSERT_TRUE(build_glyph_polygons(w.bytes.data(), (DWORD)w.bytes.size(), &place, &p.p));
    EXPECT_EQ(p.p.counts[0], 2);
}

TEST(Text3dOutlineSpline, MidpointsJoinConsecutiveControlPoints)
{
    // Control points (10,0), (10,10), (0,10) with implied on-curve point
    // (10,5) between the first two: the curve passes through it.
    OutlineWriter w;
    w.begin(0, 0);
    // Of several spline points only the last is on the curve. The implied point is (10, -5) in
    // outline units, which at 10 pixels a unit is device point (100, 50).
    w.curve(TT_PRIM_QSPLINE, { { 10, 0 }, { 10, -10 }, { 0, -10 } });
    w.end();
    Qel3dMatrix m = frame_matrix(10, 10, 0, 0);
    Qel3dGlyphPlacement place = { &m, 1, 0, 0 };
    Polygons p;
    ASSERT_TRUE(build_glyph_polygons(w.bytes.data(), (DWORD)w.bytes.size(), &place, &p.p));
    bool through_mid = false;
    // An exact match is fair because the implied point ends the first segment, so it is a chord
    // end itself, and 50 needs no rounding.
    for (int i = 0; i < p.p.point_count; i++)
        through_mid |= p.p.points[i].x == 100 && p.p.points[i].y == 50;
    EXPECT_TRUE(through_mid);
}

TEST(Text3dOutlineSpline, MalformedRecordsSkipTheGlyph)
{
    Qel3dMatrix m = frame_matrix(10, 10, 0, 0);
    Qel3dGlyphPlacement place = { &m, 1, 0, 0 };
    // cut is the number of bytes held back from the size passed on; the buffer itself stays whole.
    struct Case { const char* name; OutlineWriter w; size_t cut; };
    std::vector<Case> cases;
    {
        Case c{ "polygon type", {}, 0 };
        // TT_POLYGON_TYPE is 24, the one polygon type the format defines, so 25 must be refused
        // although the rest of the contour is sound.
        c.w.begin(0, 0, 25);
        c.w.curve(TT_PRIM_LINE, { { 1, 1 } });
        c.w.end();
        cases.push_back(c);
    }
    {
        Case c{ "one-point spline", {}, 0 };
        c.w.begin(0, 0);
        // A quadratic segment needs a control point and an end point, so one point cannot form a
        // spline.
        c.w.curve(TT_PRIM_QSPLINE, { { 1, 1 } });
        c.w.end();
        cases.push_back(c);
    }
    {
        Case c{ "cubic record", {}, 0 };
        c.w.begin(0, 0);
        // Cubic records belong to GGO_BEZIER output. The glyphs are read with GGO_NATIVE, so one
        // here is an error even with its full three points.
        c.w.curve(TT_PRIM_CSPLINE, { { 1, 1 }, { 2, 2 }, { 3, 1 } });
        c.w.end();
        cases.push_back(c);
    }
    {
        // The contour is 36 bytes and its header says so, but only 30 are passed: the data ends
        // two bytes into the last point.
        Case c{ "cut short", {}, 6 };
        c.w.begin(0, 0);
        c.w.curve(TT_PRIM_LINE, { { 1, 1 }, { 2, 0 } });
        c.w.end();
        cases.push_back(c);
    }
    {
        Case c{ "second polygon bad", {}, 0 };
        c.w.begin(0, 0);
        c.w.curve(TT_PRIM_LINE, { { 1, 1 }, { 2, 0 } });
        c.w.end();
        // A second begin moves polygon_at, so end() patches this contour's count and leaves the
        // first one's alone.
        c.w.begin(5, 5);
        c.w.curve(7, { { 1, 1 } });
        c.w.end();
        cases.push_back(c);
    }
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        Polygons p;
        EXPECT_FALSE(build_glyph_polygons(c.w.bytes.data(), (DWORD)(c.w.bytes.size() - c.cut),
                                          &place, &p.p));
        // All or nothing: in the last case the first contour is sound, yet its points must be
        // discarded too, or half a glyph would be drawn.
        EXPECT_EQ(p.p.point_count, 0);
        EXPECT_EQ(p.p.polygon_count, 0);
    }
    Polygons p;
    // A null buffer is refused even when the size claims 10 bytes.
    EXPECT_FALSE(build_glyph_polygons(nullptr, 10, &place, &p.p));
}

TEST(Text3dOutlineText, UnderlineBandRunsUnderTheWholeString)
{
    CanvasGraph cg(300, 120);
    Qel3dFontBlock block = CanvasGraph::truetype_block(kFace, -40, kSize);
    // Set before the block is handed over, since the text is drawn from the graph's own descriptor
    // and not from this block.
    block.desc.lfUnderline = 1;
    use_truetype_3d(cg, &block);
    Qel3dMatrix m = frame_matrix(kPixels, kPixels, 30, 60);
    draw_text(cg.g, &m, "HH");
    // Only the upper rows, above the underline, so that glyphs.right is the edge of the capitals
    // and not of the band.
    Ink glyphs = cg.ink(0, 0, 300, 70);
    Ink k = cg.ink();
    ASSERT_FALSE(k.empty());
    // The cell's baseline lies at 60 + (ascent - cell/2) in pixels; the
    // underline is a few pixels below it and spans the two advances.
    Ink under = cg.ink(0, k.bottom - 1, 300, k.bottom + 1);
    // The band starts at the string's origin, x 30, and not at the first stem, which stands a
    // little further in.
    EXPECT_LE(under.left, 32);
    EXPECT_GE(under.right, glyphs.right - 3);
    EXPECT_GT(k.bottom, glyphs.bottom - 10);
    font_block_free(&block);
}

TEST(Text3dOutlineText, ChosenByRotationAndChartKind)
{
    // strokes and string name the device calls expected. With both false the text is outline text,
    // which makes neither call.
    struct Case { int truetype, rotation, type; bool strokes, string; };
    const Case cases[] = {
        { 0, 2, 1, true, false },    // stroke text
        { 1, 2, 1, false, false },   // outline text on a bar chart
        { 1, 2, 0, false, true },    // a flat chart draws flat text even at 3D rotation
        { 1, 1, 1, false, true },    // rotation 1: flat
        { 1, 0, 1, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.truetype << " " << c.rotation << " " << c.type);
        CanvasGraph cg(200, 80);
        cg.g->type = c.type;
        cg.g->draw_mesh = cg.g->draw_shaded = 0;
        cg.g->use_truetype = c.truetype;
        cg.g->font_rotation = c.rotation;
        Qel3dFontBlock block = CanvasGraph::truetype_block(kFace, -20, kSize);
        set_text_font(cg.g, &block);
        qel3d_ops.setsolidfill(cg.g, 0);
        Qel3dMatrix m = frame_matrix(kPixels, kPixels, 20, 40);
        {
            RecordingDevice rec(cg.g);
            draw_text(cg.g, &m, "Hi");
            EXPECT_EQ(rec.count(DevOp::plot_drawlines) > 0, c.strokes);
            EXPECT_EQ(rec.count(DevOp::drawstring), c.string ? 1 : 0);
        }
        // Outline text leaves nothing in the recorder to count, so the pixels have to show that
        // something was drawn.
        if (!c.strokes && !c.string) {
            EXPECT_FALSE(cg.ink().empty());   // filled on the context directly
        }
        font_block_free(&block);
    }
}

TEST(Text3dOutlineText, ModeStandsInForRotationForOneCall)
{
    CanvasGraph cg(200, 80);
    cg.g->type = 1;
    cg.g->use_truetype = 1;
    cg.g->font_rotation = 2;
    Qel3dFontBlock block = CanvasGraph::truetype_block(kFace, -20, kSize);
    set_text_font(cg.g, &block);
    Qel3dMatrix m = frame_matrix(kPixels, kPixels, 20, 40);
    RecordingDevice rec(cg.g);
    // The descriptor was made at the design size for rotation 2, but mode 1 must still give flat
    // text through drawstring.
    draw_text_mode(cg.g, &m, "Hi", 1);
    EXPECT_EQ(rec.count(DevOp::drawstring), 1);
    // The mode applies to this call alone; the graph's own rotation must come out unchanged.
    EXPECT_EQ(cg.g->font_rotation, 2);
    font_block_free(&block);
}

// A metafile context cannot measure: glyphs are read on the screen with
// the device layer's font, and give the same widths.
TEST(Text3dOutlineWidth, MetafileContextMeasuresOnTheScreen)
{
    CanvasGraph cg(50, 50);
    Qel3dFontBlock block = CanvasGraph::truetype_block(kFace, -40, kSize);
    use_truetype_3d(cg, &block);
    // Measured before the context poses as a metafile, to have a width to compare with. The match
    // must be exact, as both ways use the font at its design size.
    int direct = text_width(cg.g, "Quarterly sales");
    ASSERT_GT(direct, 0);
    ASSERT_TRUE(platform_dc_pretend_technology(cg.dc, DT_METAFILE));
    EXPECT_EQ(text_width(cg.g, "Quarterly sales"), direct);
    OUTLINETEXTMETRICA otm;
    EXPECT_TRUE(get_outline_metrics(cg.g, &otm));
    platform_dc_pretend_technology(cg.dc, -1);
    font_block_free(&block);
}

TEST(Text3dOutlineText, StrikeOutBandCrossesTheCapitals)
{
    CanvasGraph cg(300, 120);
    Qel3dFontBlock block = CanvasGraph::truetype_block(kFace, -40, kSize);
    block.desc.lfStrikeOut = 1;
    use_truetype_3d(cg, &block);
    Qel3dMatrix m = frame_matrix(kPixels, kPixels, 30, 60);
    // The blank between the capitals leaves a stretch where no glyph can add ink, so the column in
    // the middle shows the band alone.
    draw_text(cg.g, &m, "I I");
    Ink k = cg.ink();
    ASSERT_FALSE(k.empty());
    // Between the two capitals only the band is inked, a few pixels high,
    // in the capitals' upper half or middle.
    int gap_x = (k.left + k.right) / 2;
    // A strip one pixel wide over the full height of the canvas.
    Ink gap = cg.ink(gap_x, 0, gap_x + 1, 120);
    ASSERT_FALSE(gap.empty());
    EXPECT_LE(gap.bottom - gap.top, 5);
    EXPECT_GT(gap.top, k.top);
    EXPECT_LT(gap.bottom, k.bottom);
    font_block_free(&block);
}

TEST(Text3dOutlineFont, ReplacingTheDescriptorLeaksNoFonts)
{
    CanvasGraph cg(50, 50);
    Qel3dFontBlock block = CanvasGraph::truetype_block(kFace, -40, kSize);
    use_truetype_3d(cg, &block);
    // Counted after the first font is in place, so each further call has to free one font for the
    // one it makes.
    int live = platform_live_gdi_objects();
    for (int i = 0; i < 20; i++)
        set_text_font(cg.g, &block);
    EXPECT_EQ(platform_live_gdi_objects(), live);
    font_block_free(&block);
}

TEST(Text3dOutlineFont, DestroyingTheGraphFreesTheTextFont)
{
    Qel3dFontBlock block = CanvasGraph::truetype_block(kFace, -40, kSize);
    // Taken before the canvas exists, so its context and bitmap must be gone as well as the text
    // font when the count is compared.
    int live = platform_live_gdi_objects();
    {
        CanvasGraph cg(50, 50);
        use_truetype_3d(cg, &block);
        Qel3dMatrix m = frame_matrix(kPixels, kPixels, 0, 25);
        draw_text(cg.g, &m, "Hi");
        // Makes sure the graph really held a font of its own, or the final count would prove
        // nothing.
        ASSERT_NE(cg.g->scratch_font.font, nullptr);
    }
    font_block_free(&block);
    EXPECT_EQ(platform_live_gdi_objects(), live);
}
