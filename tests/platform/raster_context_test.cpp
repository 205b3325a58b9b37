// raster_context_test.cpp - a chart's calls through a context against the
// per-pixel reference.
//
// A context keeps what its drawing calls derive from its state (the clip
// cut to the surface, the selected pen's style, writers of the last fill
// and line colours) from one call to the next. These runs change colours,
// ROP2, clip and saved states between cells and mesh lines the way a chart
// does and more (the viewport origin too), so a stale cache shows up as a
// wrong pixel.
#include "platform/gdi.h"
#include "raster_reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace plat;

namespace {

constexpr int kW = 40, kH = 30;

uint32_t pixel_of(COLORREF c) { return (uint32_t)GetRValue(c) << 16 | (uint32_t)GetGValue(c) << 8 | GetBValue(c); }

// What the reference draws with: the context's state as the test set it.
struct State {
    COLORREF pen = 0, brush = 0xFFFFFF;
    int      rop = R2_COPYPEN;
    POINT    at = {0, 0};                          // current position [logical] (SaveDC keeps it too)
    POINT    org = {0, 0};                         // viewport origin: device = logical + org
    std::vector<RECT> clip = {{0, 0, kW, kH}};   // device rectangles inside the surface
};

// The parts of the rectangles inside r, and outside it.
std::vector<RECT> intersect(const std::vector<RECT>& clip, const RECT& r)
{
    std::vector<RECT> cut;
    for (const RECT& c : clip) {
        RECT i = {std::max(c.left, r.left), std::max(c.top, r.top), std::min(c.right, r.right),
                  std::min(c.bottom, r.bottom)};
        if (i.left < i.right && i.top < i.bottom)
            cut.push_back(i);
    }
    return cut;
}
std::vector<RECT> exclude(const std::vector<RECT>& clip, const RECT& r)
{
    std::vector<RECT> cut;
    for (const RECT& c : clip) {
        const LONG top = std::max(c.top, r.top), bottom = std::min(c.bottom, r.bottom);
        const RECT parts[4] = {{c.left, c.top, c.right, std::min(c.bottom, r.top)},
                               {c.left, std::max(c.top, r.bottom), c.right, c.bottom},
                               {c.left, top, std::min(c.right, r.left), bottom},
                               {std::max(c.left, r.right), top, c.right, bottom}};
        for (const RECT& p : parts)
            if (p.left < p.right && p.top < p.bottom)
                cut.push_back(p);
    }
    return cut;
}

POINT shifted(POINT p, POINT by) { return {p.x + by.x, p.y + by.y}; }

// A small polygon or segment end near or over the surface's edges.
POINT random_point(std::mt19937& rng, POINT around, int size)
{
    return {around.x + (int)(rng() % (2 * size + 1)) - size, around.y + (int)(rng() % (2 * size + 1)) - size};
}

// The first pixel where the context's surface differs from the
// reference; read from the bitmap, so that nothing the context keeps from
// one call to the next is touched between the calls.
std::string compare(HBITMAP bm, const rref::Surface& ref)
{
    std::vector<uint32_t> px(kW * kH);
    if (GetBitmapBits(bm, (LONG)(px.size() * 4), px.data()) != (LONG)(px.size() * 4))
        return "bits not read";
    for (int y = 0; y < kH; y++)
        for (int x = 0; x < kW; x++) {
            uint32_t ours = px[y * kW + x] & 0xFFFFFF, theirs = ref.at(x, y) & 0xFFFFFF;
            if (ours != theirs)
                return std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(ours) + " vs " +
                       std::to_string(theirs);
        }
    return "";
}

}  // namespace

TEST(RasterContext, ChartCallsMatchReference)
{
    for (uint32_t seed = 1; seed <= 150; seed++) {
        std::mt19937 rng(seed);
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bm = CreateBitmap(kW, kH, 1, 32, nullptr);
        HGDIOBJ old_bm = SelectObject(dc, bm);
        // Kept to the end: a saved state may select any of them again (the
        // engine keeps its own out of saved states instead).
        std::vector<HGDIOBJ> pens = { CreatePen(PS_SOLID, 0, 0) }, brushes = { CreateSolidBrush(0xFFFFFF) };
        HGDIOBJ old_pen = SelectObject(dc, pens[0]), old_brush = SelectObject(dc, brushes[0]);
        rref::Surface ref(kW, kH, 32, R2_COPYPEN);
        State s;
        std::vector<State> saved;
        std::string log;
        for (int op = 0; op < 80; op++) {
            const int kind = (int)(rng() % 16);
            if (kind == 0) {   // a new fill colour, as setsolidfill makes one
                s.brush = rng() & 0xFFFFFF;
                brushes.push_back(CreateSolidBrush(s.brush));
                SelectObject(dc, brushes.back());
                log += "brush ";
            } else if (kind == 1) {   // a new line colour
                s.pen = rng() & 0xFFFFFF;
                pens.push_back(CreatePen(PS_SOLID, (int)(rng() % 2), s.pen));
                SelectObject(dc, pens.back());
                log += "pen ";
            } else if (kind == 2) {
                s.rop = rng() % 3 == 0 ? R2_XORPEN : rng() % 2 ? R2_MERGEPEN : R2_COPYPEN;
                SetROP2(dc, s.rop);
                log += "rop ";
            } else if (kind == 3) {   // narrow the clip, cut a hole in it (several rectangles), or drop it
                const int how = (int)(rng() % 3);
                if (how == 0) {
                    SelectClipRgn(dc, nullptr);
                    s.clip = {{0, 0, kW, kH}};
                    log += "noclip ";
                } else {
                    RECT r;   // device; the calls take it logical
                    r.left = (LONG)(rng() % 30);
                    r.top = (LONG)(rng() % 22);
                    r.right = r.left + 1 + (LONG)(rng() % 25);
                    r.bottom = r.top + 1 + (LONG)(rng() % 20);
                    const RECT lr = {r.left - s.org.x, r.top - s.org.y, r.right - s.org.x, r.bottom - s.org.y};
                    if (how == 1) {
                        IntersectClipRect(dc, lr.left, lr.top, lr.right, lr.bottom);
                        s.clip = intersect(s.clip, r);
                        log += "clip ";
                    } else {
                        ExcludeClipRect(dc, lr.left, lr.top, lr.right, lr.bottom);
                        s.clip = exclude(s.clip, r);
                        log += "exclude ";
                    }
                }
            } else if (kind == 4) {
                SaveDC(dc);
                saved.push_back(s);
                log += "save ";
            } else if (kind == 5 && !saved.empty()) {
                RestoreDC(dc, -1);
                s = saved.back();
                saved.pop_back();
                log += "restore ";
            } else if (kind == 6) {   // move the viewport origin, or put it back
                s.org = rng() % 2 ? POINT{(int)(rng() % 9) - 4, (int)(rng() % 9) - 4} : POINT{0, 0};
                SetViewportOrgEx(dc, s.org.x, s.org.y, nullptr);
                log += "org(" + std::to_string(s.org.x) + "," + std::to_string(s.org.y) + ") ";
            } else if (kind < 11) {   // a cell part: filled without outline, mostly
                const bool outline = rng() % 5 == 0;
                const int n = 3 + (int)(rng() % 2);
                const POINT c = {(int)(rng() % (kW + 8)) - 4, (int)(rng() % (kH + 8)) - 4};
                const int size = rng() % 6 == 0 ? 12 : 1 + (int)(rng() % 3);
                std::vector<POINT> pts;
                for (int i = 0; i < n; i++)
                    pts.push_back(random_point(rng, c, size));
                HGDIOBJ was = outline ? nullptr : SelectObject(dc, GetStockObject(NULL_PEN));
                Polygon(dc, pts.data(), n);
                if (was)
                    SelectObject(dc, was);
                ref.clip = s.clip;
                ref.t.rop2 = s.rop;
                std::vector<PointD> d;
                for (const POINT& p : pts)
                    d.push_back({(double)p.x + s.org.x, (double)p.y + s.org.y});
                rref::fill_polygons(ref.t, d.data(), &n, 1, ALTERNATE, Paint::solid(pixel_of(s.brush)));
                if (outline)
                    for (int i = 0; i < n; i++)
                        for (const POINT& q : rref::line_pixels(shifted(pts[i], s.org), shifted(pts[(i + 1) % n], s.org)))
                            rref::plot(ref.t, Paint::solid(pixel_of(s.pen)), q.x, q.y);
                log += "polygon " + rref::describe(pts, std::vector<int>{n});
            } else {   // a mesh line from the current position or a new one
                POINT& at = s.at;
                if (rng() % 2) {
                    at = {(int)(rng() % (kW + 8)) - 4, (int)(rng() % (kH + 8)) - 4};
                    MoveToEx(dc, at.x, at.y, nullptr);
                }
                const POINT to = random_point(rng, at, rng() % 6 == 0 ? 15 : 3);
                LineTo(dc, to.x, to.y);
                ref.clip = s.clip;
                ref.t.rop2 = s.rop;
                for (const POINT& q : rref::line_pixels(shifted(at, s.org), shifted(to, s.org)))
                    rref::plot(ref.t, Paint::solid(pixel_of(s.pen)), q.x, q.y);
                log += "line(" + std::to_string(at.x) + "," + std::to_string(at.y) + ")-(" + std::to_string(to.x) +
                       "," + std::to_string(to.y) + ") ";
                at = to;
            }
            std::string clip;
            for (const RECT& r : s.clip)
                clip += "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
                        std::to_string(r.bottom) + ")";
            ASSERT_EQ(compare(bm, ref), "") << "seed " << seed << " clip " << clip << " rop " << s.rop << " after " << log;
        }
        SelectObject(dc, old_pen);
        SelectObject(dc, old_brush);
        SelectObject(dc, old_bm);
        for (HGDIOBJ o : pens)
            DeleteObject(o);
        for (HGDIOBJ o : brushes)
            DeleteObject(o);
        DeleteObject(bm);
        DeleteDC(dc);
    }
}

// A memory context on a kW x kH 32-bit bitmap. Objects given to `use` are
// selected (palettes too) and, at the end, put out of the context and
// deleted.
struct Canvas {
    HDC     dc = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateBitmap(kW, kH, 1, 32, nullptr);
    HGDIOBJ old_bm = SelectObject(dc, bm);
    std::vector<HGDIOBJ> owned;
    template <class H> H use(H o)
    {
        if (GetObjectType(o) == OBJ_PAL)
            SelectPalette(dc, (HPALETTE)o, FALSE);
        else
            SelectObject(dc, o);
        owned.push_back(o);
        return o;
    }
    ~Canvas()
    {
        SelectObject(dc, GetStockObject(BLACK_PEN));
        SelectObject(dc, GetStockObject(WHITE_BRUSH));
        SelectPalette(dc, (HPALETTE)GetStockObject(DEFAULT_PALETTE), FALSE);
        SelectObject(dc, old_bm);
        for (HGDIOBJ o : owned)
            DeleteObject(o);
        DeleteObject(bm);
        DeleteDC(dc);
    }
};

// A fill's kept writer made under a clip of several rectangles, a longer
// clip list drawn with in between (the context's list grows into new
// memory), then the first clip back through RestoreDC: the same fill again
// must clip by the list as it is now.
TEST(RasterContext, ClipListBackAfterALongerOne)
{
    Canvas c;
    HDC dc = c.dc;
    RECT all = {0, 0, kW, kH};
    FillRect(dc, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
    c.use(CreateSolidBrush(0x0000FF));
    SelectObject(dc, GetStockObject(NULL_PEN));
    IntersectClipRect(dc, 0, 0, kW, kH);
    ExcludeClipRect(dc, 10, 0, 20, kH);   // two rectangles beside the band
    SaveDC(dc);
    const POINT small[3] = {{1, 1}, {5, 1}, {1, 5}};
    Polygon(dc, small, 3);
    for (int k = 0; k < 6; k++)   // holes: a list of many rectangles
        ExcludeClipRect(dc, 2 + 6 * k, 10, 4 + 6 * k, 12 + k);
    MoveToEx(dc, 0, 25, nullptr);
    LineTo(dc, 5, 25);
    RestoreDC(dc, -1);
    const POINT cover[4] = {{0, 0}, {kW, 0}, {kW, kH}, {0, kH}};
    Polygon(dc, cover, 4);
    SelectClipRgn(dc, nullptr);   // GetPixel answers nothing outside the clip
    for (int y = 0; y < kH; y++)
        for (int x = 0; x < kW; x++)
            ASSERT_EQ(GetPixel(dc, x, y), x >= 10 && x < 20 ? 0xFFFFFFu : 0x0000FFu) << x << "," << y;
}

// A brush and a pen of palette index 0 on a true-colour context draw the
// entry's colour as it is at each call: the same objects again after the
// entry changed (the palette object stays) take the new colour.
TEST(RasterContext, PaletteIndexColoursFollowTheEntry)
{
    Canvas c;
    HDC dc = c.dc;
    struct {
        LOGPALETTE head;
        PALETTEENTRY more[1];
    } lp = {{0x300, 2, {{0xFF, 0, 0, 0}}}, {{0, 0xFF, 0, 0}}};
    HPALETTE pal = c.use(CreatePalette(&lp.head));
    c.use(CreateSolidBrush(PALETTEINDEX(0)));
    c.use(CreatePen(PS_SOLID, 0, PALETTEINDEX(0)));
    const PALETTEENTRY entries[2] = {{0xFF, 0, 0, 0}, {0, 0, 0xFF, 0}};
    for (int round = 0; round < 2; round++) {
        SetPaletteEntries(pal, 0, 1, &entries[round]);
        const COLORREF want = RGB(entries[round].peRed, entries[round].peGreen, entries[round].peBlue);
        const int x = 4 + 10 * round;
        HGDIOBJ was = SelectObject(dc, GetStockObject(NULL_PEN));
        const POINT cell[3] = {{x, 2}, {x + 6, 2}, {x, 8}};
        Polygon(dc, cell, 3);
        SelectObject(dc, was);
        MoveToEx(dc, x, 20, nullptr);
        LineTo(dc, x + 6, 20);
        EXPECT_EQ(GetPixel(dc, x + 1, 3), want) << "fill, round " << round;
        EXPECT_EQ(GetPixel(dc, x + 3, 20), want) << "line, round " << round;
    }
}
