// text_outline_test.cpp - GetGlyphOutlineA: metrics, packed outline records
// checked against FreeType's own decomposition, transforms and bitmaps.

#include "gdi/font_p.h"
#include "gdi/objects_p.h"
#include "text_canvas.h"

#include <cmath>
#include <cstring>
#include <vector>

using namespace text_test;

namespace {

// FIXED stores its fraction first, so {0, 1} is 1.0. The entries stand for eM11, eM12, eM21 and
// eM22, which makes this the identity matrix.
const MAT2 kIdentity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};

// Only the whole part is signed and the fraction counts upwards from it, so -0.5 is held as value
// -1 with fract 32768 and comes out as -1 + 0.5.
double fx(FIXED f)
{
    return f.value + f.fract / 65536.0;
}

// Equality allows 1e-6. That absorbs floating-point noise but is far below the 1/64 step of
// FreeType's coordinates, so neighbouring grid points still differ.
struct Pt {
    double x, y;
    bool operator==(const Pt& o) const { return near(o, 1e-6); }
    bool near(const Pt& o, double tol) const { return std::fabs(x - o.x) <= tol && std::fabs(y - o.y) <= tol; }
};

// FreeType computes implied midpoints in 26.6, the records' reader exactly.
constexpr double kMidpointTolerance = 1.0 / 128 + 1e-9;

// One drawing step of an outline: a line or a quadratic or cubic arc.
struct Seg {
    int kind;          // 1 line, 2 quadratic, 3 cubic
    // A line leaves both controls at zero and a quadratic leaves c2 at zero. The end point is set
    // for each kind, so the pen position can be read without looking at the kind.
    Pt  c1, c2, to;    // controls as the kind needs
};

// A segment holds no start of its own: it begins where the one before it ended, and the first
// begins at start.
struct Contour {
    Pt start;
    std::vector<Seg> segs;
};

// Decodes packed records into explicit segments, checking the framing on
// the way: every header's cb covers whole curves and the chain closes.
std::vector<Contour> decode(const std::vector<uint8_t>& buf)
{
    std::vector<Contour> out;
    size_t at = 0;
    while (at < buf.size()) {
        TTPOLYGONHEADER h;
        // EXPECT records a failure and goes on, and ASSERT can't be used in a function that
        // returns a value. The plain test below therefore leaves the loop before memcpy would read
        // a header past the end.
        EXPECT_LE(at + sizeof h, buf.size());
        if (at + sizeof h > buf.size())
            break;
        memcpy(&h, buf.data() + at, sizeof h);
        EXPECT_EQ(h.dwType, (DWORD)TT_POLYGON_TYPE);
        EXPECT_LE(at + h.cb, buf.size());
        Contour c;
        c.start = {fx(h.pfxStart.x), fx(h.pfxStart.y)};
        Pt pen = c.start;
        // cb counts the header as well as its curves, so the end is measured from at and not from
        // the first curve.
        size_t p = at + sizeof h, end = at + h.cb;
        while (p < end) {
            // A curve is two WORDs, its type and its point count, followed by that many POINTFX of
            // 8 bytes. With three points it takes 4 + 8 * 3 = 28 bytes, which is how far p moves
            // on.
            WORD type, n;
            memcpy(&type, buf.data() + p, 2);
            memcpy(&n, buf.data() + p + 2, 2);
            std::vector<Pt> pts(n);
            for (int i = 0; i < n; i++) {
                POINTFX q;
                memcpy(&q, buf.data() + p + 4 + 8 * i, 8);
                pts[i] = {fx(q.x), fx(q.y)};
            }
            p += 4 + 8 * (size_t)n;
            EXPECT_LE(p, end);
            if (type == TT_PRIM_LINE) {
                for (Pt q : pts)
                    c.segs.push_back({1, {}, {}, q});
            } else if (type == TT_PRIM_QSPLINE) {
                EXPECT_GE(n, 2);
                // Between two controls the on-curve point is their midpoint.
                for (int i = 0; i + 1 < n; i++) {
                    // n points give n - 1 arcs, since only the last point is certain to lie on the
                    // curve. For A, B, C the first arc has control A and ends halfway between A
                    // and B; the second has control B and ends at C itself.
                    Pt to = i + 2 < n ? Pt{(pts[i].x + pts[i + 1].x) / 2, (pts[i].y + pts[i + 1].y) / 2} : pts[i + 1];
                    c.segs.push_back({2, pts[i], {}, to});
                }
            } else if (type == TT_PRIM_CSPLINE) {
                // Cubics come in threes, two controls and an end point, with nothing implied
                // between them.
                EXPECT_EQ(n % 3, 0);
                for (int i = 0; i + 2 < n; i += 3)
                    c.segs.push_back({3, pts[i], pts[i + 1], pts[i + 2]});
            } else {
                // The length of an unknown type can't be relied on, so decoding stops here. The
                // contour being read is dropped and the finished ones are returned.
                ADD_FAILURE() << "curve type " << type;
                return out;
            }
            if (!c.segs.empty())
                pen = c.segs.back().to;
        }
        // The loop also ends when the last curve runs over the limit, so only equality shows that
        // cb covers whole curves.
        EXPECT_EQ(p, end);
        // No closing line is implied: the last segment must itself lead back to the start.
        // FreeType's walk emits that line too, which is what lets the two segment lists be
        // compared one by one.
        EXPECT_TRUE(pen == c.start) << "contour does not close";
        out.push_back(c);
        at += h.cb;
    }
    return out;
}

// Asks for the size with a null buffer, then fetches into a buffer of exactly that size and
// expects both calls to agree. The metrics come from the first call, so callers get them even for
// a glyph without data. The result is empty both for such a glyph and after GDI_ERROR, but the
// error is also recorded as a failure.
std::vector<uint8_t> outline(HDC dc, UINT ch, UINT format, GLYPHMETRICS* gm, const MAT2& m = kIdentity)
{
    DWORD need = GetGlyphOutlineA(dc, ch, format, gm, 0, nullptr, &m);
    EXPECT_NE(need, GDI_ERROR);
    if (need == GDI_ERROR)
        return {};
    std::vector<uint8_t> buf(need);
    if (need) {
        GLYPHMETRICS again = {};
        EXPECT_EQ(GetGlyphOutlineA(dc, ch, format, &again, need, buf.data(), &m), need);
        // The structs are compared byte by byte, so the caller must pass a zeroed gm: a field the
        // call left alone would otherwise differ from the zeroed one here.
        EXPECT_EQ(memcmp(&again, gm, sizeof again), 0);
    }
    return buf;
}

// FreeType's own view of the same hinted outline, as segments.
std::vector<Contour> reference(HDC dc, HFONT font, uint8_t ch)
{
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    plat::Font* f = plat::handle_as<plat::Font>(font, plat::Kind::Font);
    plat::FontRealized r;
    // The short circuit keeps a null font away from font_realize. The test is repeated below
    // because r.inst must not be followed after a failure.
    EXPECT_TRUE(f && plat::font_realize(f, 1.0, 1.0, 96, &r));
    if (!f || !r.inst)
        return {};
    // FT_Load_Glyph works with the size currently active on the face, so the activation has to
    // come before the load.
    plat::font_instance_activate(r.inst.get(), nullptr);
    FT_Face ft = r.inst->face->ft;
    // FT_LOAD_NO_BITMAP keeps an embedded bitmap from being loaded in place of the outline that is
    // walked below. The glyph lands in the face's single slot, which the next load overwrites, so
    // it is decomposed before anything else is loaded.
    EXPECT_EQ(FT_Load_Glyph(ft, plat::font_glyph_index(r.inst.get(), ch), FT_LOAD_TARGET_MONO | FT_LOAD_NO_BITMAP), 0);
    // FreeType's callbacks are plain function pointers, so the lambdas can't capture and reach the
    // collected contours through the user pointer instead. Coordinates arrive in 26.6 form, where
    // 96 means 1.5.
    struct Walk {
        std::vector<Contour> cs;
        static Pt p(const FT_Vector* v) { return {v->x / 64.0, v->y / 64.0}; }
        static Walk* w(void* u) { return static_cast<Walk*>(u); }
    } walk;
    // Zeroing also clears shift and delta, so the coordinates reach the callbacks unscaled and
    // unmoved.
    FT_Outline_Funcs fn = {};
    // A contour is opened here, before any segment callback runs, so those may use back().
    // Returning 0 lets the walk continue; another value would end it with an error.
    fn.move_to = [](const FT_Vector* to, void* u) { Walk::w(u)->cs.push_back({Walk::p(to), {}}); return 0; };
    fn.line_to = [](const FT_Vector* to, void* u) {
        // Lines of no length (a closing line from the start itself) draw nothing.
        Contour& c = Walk::w(u)->cs.back();
        Pt pen = c.segs.empty() ? c.start : c.segs.back().to;
        if (!(pen == Walk::p(to)))
            c.segs.push_back({1, {}, {}, Walk::p(to)});
        return 0;
    };
    fn.conic_to = [](const FT_Vector* c, const FT_Vector* to, void* u) {
        Walk::w(u)->cs.back().segs.push_back({2, Walk::p(c), {}, Walk::p(to)});
        return 0;
    };
    fn.cubic_to = [](const FT_Vector* a, const FT_Vector* b, const FT_Vector* to, void* u) {
        Walk::w(u)->cs.back().segs.push_back({3, Walk::p(a), Walk::p(b), Walk::p(to)});
        return 0;
    };
    EXPECT_EQ(FT_Outline_Decompose(&ft->glyph->outline, &fn, &walk), 0);
    return walk.cs;
}

}  // namespace

// Holes count as contours of their own: '8' has one outer and two inner ones, while 'i' has a stem
// and a dot.
TEST(TextOutline, ContourCounts)
{
    struct Case { char ch; size_t contours; };
    const Case cases[] = {{'O', 2}, {'l', 1}, {'i', 2}, {'8', 3}, {'L', 1}, {'o', 2}};
    for (const char* face : {"Arial", "Times New Roman", "Courier New"}) {
        TextCanvas canvas(8, 8);
        canvas.use_font(make_font(-64, face));
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << face << " '" << c.ch << "'");
            GLYPHMETRICS gm = {};
            std::vector<uint8_t> buf = outline(canvas.dc(), (uint8_t)c.ch, GGO_NATIVE, &gm);
            EXPECT_EQ(decode(buf).size(), c.contours);
            EXPECT_GT(gm.gmCellIncX, 0);
            EXPECT_EQ(gm.gmCellIncY, 0);
        }
    }
}

TEST(TextOutline, BlankGlyphHasNoBytesButAdvances)
{
    TextCanvas canvas(8, 8);
    canvas.use_font(make_font(-32));
    GLYPHMETRICS gm = {};
    EXPECT_EQ(GetGlyphOutlineA(canvas.dc(), ' ', GGO_NATIVE, &gm, 0, nullptr, &kIdentity), 0u);
    // outline() makes no second call when the size is 0, so the request with a real buffer is made
    // by hand. A result of 0 means no data and is distinct from GDI_ERROR.
    char buf[64];
    EXPECT_EQ(GetGlyphOutlineA(canvas.dc(), ' ', GGO_NATIVE, &gm, sizeof buf, buf, &kIdentity), 0u);
    GLYPHMETRICS m = {};
    EXPECT_NE(GetGlyphOutlineA(canvas.dc(), ' ', GGO_METRICS, &m, 0, nullptr, &kIdentity), GDI_ERROR);
    EXPECT_GT(m.gmCellIncX, 0);
    INT w = 0;
    GetCharWidth32A(canvas.dc(), ' ', ' ', &w);
    EXPECT_EQ(m.gmCellIncX, w);
}

TEST(TextOutline, RecordsMatchFreeTypeSegments)
{
    // Native records, expanded, give exactly the segments FreeType walks.
    for (const char* face : {"Arial", "Times New Roman", "Courier New"}) {
        for (int height : {-12, -50, -2048}) {
            TextCanvas canvas(8, 8);
            HFONT f = make_font(height, face);
            canvas.use_font(f);
            for (const char* p = "Og@&%8aS\xe9\x80"; *p; p++) {
                // Where char is signed, 0xE9 is -23 and would widen to 0xFFFFFFE9 as a UINT. The
                // cast makes it 233 first.
                uint8_t ch = (uint8_t)*p;
                SCOPED_TRACE(testing::Message() << face << " height=" << height << " char=" << int(ch));
                GLYPHMETRICS gm = {};
                std::vector<Contour> got = decode(outline(canvas.dc(), ch, GGO_NATIVE, &gm));
                std::vector<Contour> want = reference(canvas.dc(), f, ch);
                // This has to be an ASSERT, as the loop below uses got's indices on want. The same
                // goes for the segment counts.
                ASSERT_EQ(got.size(), want.size());
                for (size_t c = 0; c < got.size(); c++) {
                    SCOPED_TRACE(testing::Message() << "contour " << c);
                    EXPECT_TRUE(got[c].start == want[c].start);
                    ASSERT_EQ(got[c].segs.size(), want[c].segs.size());
                    for (size_t s = 0; s < got[c].segs.size(); s++) {
                        const Seg& a = got[c].segs[s];
                        const Seg& b = want[c].segs[s];
                        EXPECT_EQ(a.kind, b.kind) << "segment " << s;
                        // An implied midpoint can fall between two 26.6 steps: halfway between
                        // 1/64 and 2/64 is 1.5/64, which FreeType must store as a whole step,
                        // 1/128 away.
                        EXPECT_TRUE(a.to.near(b.to, kMidpointTolerance)) << "segment " << s;
                        if (a.kind == 2) {
                            // Controls are copied and not averaged, so they are held to the much
                            // tighter equality of Pt.
                            EXPECT_TRUE(a.c1 == b.c1) << "segment " << s;
                        }
                    }
                }
            }
        }
    }
}

TEST(TextOutline, PointsLieInTheBlackBox)
{
    TextCanvas canvas(8, 8);
    canvas.use_font(make_font(-40, "Times New Roman"));
    for (const char* p = "Hgjy$Q"; *p; p++) {
        SCOPED_TRACE(testing::Message() << "char " << *p);
        GLYPHMETRICS gm = {};
        std::vector<Contour> cs = decode(outline(canvas.dc(), (uint8_t)*p, GGO_NATIVE, &gm));
        // The origin is the upper left corner of the box with y pointing up, so the bottom is
        // found by subtracting the height. An origin of (2, 28) with a box of 20 by 28 gives r =
        // 22 and b = 0.
        double l = gm.gmptGlyphOrigin.x, t = gm.gmptGlyphOrigin.y;
        double r = l + gm.gmBlackBoxX, b = t - gm.gmBlackBoxY;
        auto inside = [&](Pt q) { return q.x >= l && q.x <= r && q.y <= t && q.y >= b; };
        for (const Contour& c : cs) {
            EXPECT_TRUE(inside(c.start));
            for (const Seg& s : c.segs)
                EXPECT_TRUE(inside(s.to));   // controls of a hinted outline may stray
        }
    }
    // Descenders go below the baseline (y up), capitals stand on it.
    GLYPHMETRICS g = {}, h = {};
    outline(canvas.dc(), 'g', GGO_NATIVE, &g);
    outline(canvas.dc(), 'H', GGO_NATIVE, &h);
    // gmBlackBoxY is unsigned. Without the cast the subtraction could be done unsigned and would
    // then never be below zero. A top of 17 and a height of 26 give -9.
    EXPECT_LT(g.gmptGlyphOrigin.y - (int)g.gmBlackBoxY, 0);
    EXPECT_EQ(h.gmptGlyphOrigin.y - (int)h.gmBlackBoxY, 0);
    // An empty box at the origin would also satisfy the baseline check above; this rules it out.
    EXPECT_GT(h.gmptGlyphOrigin.y, 20);
}

TEST(TextOutline, SizeQueryAndShortBuffer)
{
    TextCanvas canvas(8, 8);
    canvas.use_font(make_font(-30));
    GLYPHMETRICS gm = {};
    DWORD need = GetGlyphOutlineA(canvas.dc(), 'B', GGO_NATIVE, &gm, 0, nullptr, &kIdentity);
    ASSERT_NE(need, GDI_ERROR);
    ASSERT_GT(need, sizeof(TTPOLYGONHEADER));
    // The 16 spare bytes are filled with a known value, so the byte just behind the data reveals a
    // call that writes too far when it is told of a larger buffer.
    std::vector<uint8_t> buf(need + 16, 0xAB);
    // One byte too few must fail outright, and a buffer that is too large must still report the
    // size of the data, not of the buffer.
    EXPECT_EQ(GetGlyphOutlineA(canvas.dc(), 'B', GGO_NATIVE, &gm, need - 1, buf.data(), &kIdentity), GDI_ERROR);
    EXPECT_EQ(GetGlyphOutlineA(canvas.dc(), 'B', GGO_NATIVE, &gm, need + 16, buf.data(), &kIdentity), need);
    EXPECT_EQ(buf[need], 0xAB);   // nothing written past the data
    // The headers' cb values add up to the whole buffer.
    size_t at = 0, total = 0;
    while (at < need) {
        TTPOLYGONHEADER h;
        memcpy(&h, buf.data() + at, sizeof h);
        // A cb of 0 would keep the loop from ever ending, so this stops the test. It also demands
        // at least some curve data after each header.
        ASSERT_GT(h.cb, sizeof h);
        total += h.cb;
        at += h.cb;
    }
    EXPECT_EQ(total, need);
}

TEST(TextOutline, BadRequestsFail)
{
    TextCanvas canvas(8, 8);
    canvas.use_font(make_font(-30));
    GLYPHMETRICS gm;
    char buf[16];
    EXPECT_EQ(GetGlyphOutlineA(canvas.dc(), 'A', GGO_NATIVE, &gm, 0, nullptr, nullptr), GDI_ERROR);
    EXPECT_EQ(GetGlyphOutlineA(canvas.dc(), 'A', GGO_NATIVE, nullptr, 0, nullptr, &kIdentity), GDI_ERROR);
    EXPECT_EQ(GetGlyphOutlineA(canvas.dc(), 'A', 9, &gm, 0, nullptr, &kIdentity), GDI_ERROR);
    // With GGO_GLYPH_INDEX the character argument is taken as a glyph index, and this one is
    // beyond the 16-bit range of TrueType indices.
    EXPECT_EQ(GetGlyphOutlineA(canvas.dc(), 0xFFFFFF, GGO_NATIVE | GGO_GLYPH_INDEX, &gm, sizeof buf, buf, &kIdentity),
              GDI_ERROR);
}

TEST(TextOutline, TransformScalesAndRotates)
{
    TextCanvas canvas(8, 8);
    canvas.use_font(make_font(-40));
    GLYPHMETRICS plain = {}, wide = {}, turned = {};
    outline(canvas.dc(), 'H', GGO_NATIVE, &plain);
    const MAT2 twice_x = {{0, 2}, {0, 0}, {0, 0}, {0, 1}};
    std::vector<Contour> w = decode(outline(canvas.dc(), 'H', GGO_NATIVE, &wide, twice_x));
    // The box is in whole pixels, so doubling the glyph need not double the box exactly. Points
    // from 2.5 to 25.5 need a width of 24, but doubled they run from 5 to 51 and need 46 instead
    // of 48.
    EXPECT_NEAR(wide.gmBlackBoxX, plain.gmBlackBoxX * 2, 2);
    EXPECT_EQ(wide.gmBlackBoxY, plain.gmBlackBoxY);
    EXPECT_NEAR(wide.gmCellIncX, plain.gmCellIncX * 2, 1);
    // A quarter turn counter-clockwise: x becomes y.
    const MAT2 quarter = {{0, 0}, {0, 1}, {0, -1}, {0, 0}};
    // The advance (w, 0) turns into (0, w) and the sides of the box change places. A quarter turn
    // maps whole pixels onto whole pixels, so no tolerance is needed here.
    outline(canvas.dc(), 'H', GGO_NATIVE, &turned, quarter);
    EXPECT_EQ(turned.gmCellIncX, 0);
    EXPECT_EQ(turned.gmCellIncY, plain.gmCellIncX);
    EXPECT_EQ(turned.gmBlackBoxX, plain.gmBlackBoxY);
    EXPECT_EQ(turned.gmBlackBoxY, plain.gmBlackBoxX);
}

TEST(TextOutline, BezierRecordsAreCubic)
{
    TextCanvas canvas(8, 8);
    canvas.use_font(make_font(-48));
    GLYPHMETRICS gm_q = {}, gm_c = {};
    std::vector<Contour> q = decode(outline(canvas.dc(), 'S', GGO_NATIVE, &gm_q));
    std::vector<Contour> c = decode(outline(canvas.dc(), 'S', GGO_BEZIER, &gm_c));
    ASSERT_EQ(q.size(), c.size());
    for (size_t i = 0; i < q.size(); i++) {
        // One quadratic can be written exactly as one cubic, so raising the degree must not change
        // the number of segments.
        ASSERT_EQ(q[i].segs.size(), c[i].segs.size());
        for (size_t s = 0; s < q[i].segs.size(); s++) {
            const Seg& a = q[i].segs[s];
            const Seg& b = c[i].segs[s];
            EXPECT_TRUE(a.to.near(b.to, kMidpointTolerance));
            // Lines stay lines in the cubic form. The raised controls themselves are not compared,
            // only kinds and end points.
            EXPECT_EQ(b.kind, a.kind == 2 ? 3 : 1);
        }
    }
}

TEST(TextOutline, BitmapCoversTheBlackBox)
{
    TextCanvas canvas(8, 8);
    canvas.use_font(make_font(-40));
    GLYPHMETRICS gm = {};
    std::vector<uint8_t> bits = outline(canvas.dc(), 'H', GGO_BITMAP, &gm);
    // Rows are padded to 32 bits: a width of 29 takes 4 bytes and a width of 33 takes 8.
    size_t pitch = ((gm.gmBlackBoxX + 31) / 32) * 4;
    ASSERT_EQ(bits.size(), pitch * gm.gmBlackBoxY);
    // 'H' fills its first and last columns and its top and bottom rows somewhere.
    auto bit = [&](int x, int y) { return (bits[y * pitch + x / 8] >> (7 - x % 8)) & 1; };
    int first_col = 0, last_col = 0, top_row = 0, bottom_row = 0;
    for (UINT y = 0; y < gm.gmBlackBoxY; y++) {
        // Row 0 is the top one, and the leftmost pixel is the highest bit of its byte: x = 10 is
        // read from byte 1, shifted right by 5.
        first_col += bit(0, y);
        last_col += bit(gm.gmBlackBoxX - 1, y);
    }
    for (UINT x = 0; x < gm.gmBlackBoxX; x++) {
        top_row += bit(x, 0);
        bottom_row += bit(x, gm.gmBlackBoxY - 1);
    }
    // Both stems must touch the edges of the box over its full height, so a box one column too
    // wide or a shifted bitmap fails. The top and bottom rows hold only the ends of the stems and
    // need just some ink.
    EXPECT_EQ(first_col, (int)gm.gmBlackBoxY);
    EXPECT_EQ(last_col, (int)gm.gmBlackBoxY);
    EXPECT_GT(top_row, 0);
    EXPECT_GT(bottom_row, 0);
}

TEST(TextOutlineRecords, OffCurveStartsAndCubics)
{
    // Hand-made outlines: a contour of four controls only (its start is the
    // midpoint of the last and first), one that starts on a control with
    // its last point on the curve, and a cubic.
    struct Case {
        const char* name;
        std::vector<FT_Vector> pts;
        std::vector<char> tags;
        bool bezier;
        // Given in whole units, while pts is in 26.6. In "all controls" the last point (0, 0) and
        // the first (0, 64) have their midpoint at (0, 32), hence {0, 0.5}.
        Pt start;
        // Neighbouring segments of one kind share a record: the four sides of "square", the
        // closing one included, make a single TT_PRIM_LINE.
        std::vector<WORD> types;   // record types in order
    };
    const Case cases[] = {
        {"all controls", {{0, 64}, {64, 64}, {64, 0}, {0, 0}},
         {FT_CURVE_TAG_CONIC, FT_CURVE_TAG_CONIC, FT_CURVE_TAG_CONIC, FT_CURVE_TAG_CONIC}, false, {0, 0.5},
         {TT_PRIM_QSPLINE}},
        {"last on", {{32, 64}, {64, 0}, {0, 0}},
         {FT_CURVE_TAG_CONIC, FT_CURVE_TAG_ON, FT_CURVE_TAG_ON}, false, {0, 0},
         {TT_PRIM_QSPLINE, TT_PRIM_LINE}},
        {"square", {{0, 0}, {0, 64}, {64, 64}, {64, 0}},
         {FT_CURVE_TAG_ON, FT_CURVE_TAG_ON, FT_CURVE_TAG_ON, FT_CURVE_TAG_ON}, false, {0, 0},
         {TT_PRIM_LINE}},
        {"cubic", {{0, 0}, {0, 64}, {64, 64}, {64, 0}},
         {FT_CURVE_TAG_ON, FT_CURVE_TAG_CUBIC, FT_CURVE_TAG_CUBIC, FT_CURVE_TAG_ON}, false, {0, 0},
         {TT_PRIM_CSPLINE, TT_PRIM_LINE}},
        {"raised", {{0, 0}, {32, 64}, {64, 0}},
         {FT_CURVE_TAG_ON, FT_CURVE_TAG_CONIC, FT_CURVE_TAG_ON}, true, {0, 0},
         {TT_PRIM_CSPLINE, TT_PRIM_LINE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FT_Outline o = {};
        // FT_Outline takes pointers to non-const data and only borrows them, so the const case is
        // copied and the copies, like end, must outlive the conversion.
        std::vector<FT_Vector> pts = c.pts;
        std::vector<char> tags = c.tags;
        // FreeType marks a contour by the index of its last point, not by its length: four points
        // give 3.
        short end = (short)(pts.size() - 1);
        o.n_contours = 1;
        o.n_points = (short)pts.size();
        o.points = pts.data();
        o.tags = tags.data();
        o.contours = &end;
        std::vector<uint8_t> buf;
        plat::outline_to_records(o, c.bezier, buf);
        std::vector<Contour> got = decode(buf);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_TRUE(got[0].start == c.start) << got[0].start.x << "," << got[0].start.y;
        // Record types, read straight from the buffer.
        std::vector<WORD> types;
        // decode() flattens records into segments and loses their boundaries, so the types are
        // read again here. Skipping one header at the front is enough because the outline has a
        // single contour.
        for (size_t at = sizeof(TTPOLYGONHEADER); at < buf.size();) {
            WORD t, n;
            memcpy(&t, buf.data() + at, 2);
            memcpy(&n, buf.data() + at + 2, 2);
            types.push_back(t);
            at += 4 + 8 * (size_t)n;
        }
        EXPECT_EQ(types, c.types);
    }
    // An outline without contours writes nothing; a malformed one stops.
    FT_Outline empty = {};
    std::vector<uint8_t> buf;
    plat::outline_to_records(empty, false, buf);
    EXPECT_TRUE(buf.empty());
    FT_Vector pt = {0, 0};
    char tag = FT_CURVE_TAG_ON;
    // The contour claims points 0 to 5 while the outline holds just one, so the converter must
    // give up before it follows the index. buf is still empty from the call before.
    short bad_end = 5;
    FT_Outline bad = {};
    bad.n_contours = 1;
    bad.n_points = 1;
    bad.points = &pt;
    bad.tags = &tag;
    bad.contours = &bad_end;
    plat::outline_to_records(bad, false, buf);
    EXPECT_TRUE(buf.empty());
}
