// raster_context_test.cpp - a chart's calls through a context against the
// per-pixel reference.
//
// A context keeps what its drawing calls derive from its state (the clip
// cut to the surface, the selected pen's style, writers of the last fill
// and line colours) from one call to the next. These runs change colours,
// ROP2, clip and saved states between cells and mesh lines the way a chart
// does and more, so a stale cache shows up as a wrong pixel.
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
    POINT    at = {0, 0};                          // current position (SaveDC keeps it too)
    std::vector<RECT> clip = {{0, 0, kW, kH}};   // device rectangles inside the surface
};

// A small polygon or segment end near or over the surface's edges.
POINT random_point(std::mt19937& rng, POINT around, int size)
{
    return {around.x + (int)(rng() % (2 * size + 1)) - size, around.y + (int)(rng() % (2 * size + 1)) - size};
}

// The first pixel where the context's surface differs from the
// reference; read without the clip (GetPixel answers nothing outside it),
// which the context then gets back.
std::string compare(HDC dc, const rref::Surface& ref)
{
    SaveDC(dc);
    SelectClipRgn(dc, nullptr);
    std::string diff = "";
    for (int y = 0; y < kH && diff.empty(); y++)
        for (int x = 0; x < kW; x++) {
            uint32_t ours = pixel_of(GetPixel(dc, x, y)), theirs = ref.at(x, y) & 0xFFFFFF;
            if (ours != theirs && diff.empty())
                diff = std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(ours) + " vs " +
                       std::to_string(theirs);
        }
    RestoreDC(dc, -1);
    return diff;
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
            } else if (kind == 3) {   // narrow the clip, or drop it
                if (rng() % 3 == 0) {
                    SelectClipRgn(dc, nullptr);
                    s.clip = {{0, 0, kW, kH}};
                    log += "noclip ";
                } else {
                    RECT r;
                    r.left = (LONG)(rng() % 30);
                    r.top = (LONG)(rng() % 22);
                    r.right = r.left + 1 + (LONG)(rng() % 25);
                    r.bottom = r.top + 1 + (LONG)(rng() % 20);
                    IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
                    std::vector<RECT> cut;
                    for (const RECT& c : s.clip) {
                        RECT i = {std::max(c.left, r.left), std::max(c.top, r.top), std::min(c.right, r.right),
                                  std::min(c.bottom, r.bottom)};
                        if (i.left < i.right && i.top < i.bottom)
                            cut.push_back(i);
                    }
                    s.clip = cut;
                    log += "clip ";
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
                    d.push_back({(double)p.x, (double)p.y});
                rref::fill_polygons(ref.t, d.data(), &n, 1, ALTERNATE, Paint::solid(pixel_of(s.brush)));
                if (outline)
                    for (int i = 0; i < n; i++)
                        for (const POINT& q : rref::line_pixels(pts[i], pts[(i + 1) % n]))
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
                for (const POINT& q : rref::line_pixels(at, to))
                    rref::plot(ref.t, Paint::solid(pixel_of(s.pen)), q.x, q.y);
                log += "line(" + std::to_string(at.x) + "," + std::to_string(at.y) + ")-(" + std::to_string(to.x) +
                       "," + std::to_string(to.y) + ") ";
                at = to;
            }
            std::string clip;
            for (const RECT& r : s.clip)
                clip += "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
                        std::to_string(r.bottom) + ")";
            ASSERT_EQ(compare(dc, ref), "") << "seed " << seed << " clip " << clip << " rop " << s.rop << " after " << log;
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
