// legend_picture_test.cpp - a stepped zone legend drawn through the
// standard device into a picture, written as a PNG file and checked by its
// pixels: each box in its band's fill, outlined in the foreground, the
// labels beside the boxes, the background inside the border and nothing
// drawn outside the legend's rectangle.
#include "zones_test_util.h"

#include "core/region_seams.h"
#include "render/legend.h"

#include <gtest/gtest.h>

namespace {

using zonetest::Picture;
using zonetest::ZoneChart;

constexpr COLORREF kPaper = RGB(250, 250, 240);
constexpr COLORREF kInk = RGB(0, 0, 0);
constexpr COLORREF kWindow = RGB(90, 90, 160);   // what lies under the legend

struct LegendPicture : ZoneChart {
    Picture pic;
    LegendPicture() : pic(*this, 260, 180)
    {
        g->draw_shaded = 1;
        g->legend_show = 1;
        g->legend_anchor = 1;
        g->legend_style = 1;
        Qel3dSetValues(g, NUM_DISTN_LEVELS, 4, 0);
        std::vector<Qel3dContourStyle> s;
        for (int k = 0; k < 5; k++)
            s.push_back({ (int)RGB(50 * k, 220 - 40 * k, 30 + 50 * k), 0, 1, QEL3D_LPAT_SOLID });
        styles(s);
        grid(4, 4, 0, 0, 1, 1, [](int i, int j) { return (i + j) / 6.0; });
        g->legend_background.color = (int)kPaper;
        g->legend_foreground = (int)kInk;
        g->legend_border = 4;
        g->legend_border_width = 2;
        RECT all = { 0, 0, 260, 180 };
        HBRUSH brush = CreateSolidBrush(kWindow);
        FillRect(pic.dc, &all, brush);
        DeleteObject(brush);
    }
};

// The number of pixels of colour c in [x0, x1) x [y0, y1).
int count_colour(const Picture& pic, int x0, int y0, int x1, int y1, COLORREF c)
{
    int n = 0;
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++)
            n += pic.pixel({ x, y }) == c;
    return n;
}

}  // namespace

TEST(LegendPicture, BoxesShowTheirBandsBesideTheirLabels)
{
    LegendPicture c;
    Qel3dLegendPass p;
    ASSERT_EQ(legend_measure(c.g, &p), 1);
    ASSERT_EQ(p.non_empty, 3);
    ASSERT_GT(p.line_height, 0);
    const Qel3dRect r = { 30, 25, p.width, p.height };
    c.g->legend_rect = r;
    draw_legend(c.g);
    ASSERT_TRUE(c.pic.save("legend_stepped.png"));

    const int b = 2, cw = p.char_width, asc = p.ascent, lh = p.line_height;
    const int x = r.x + b + cw;
    for (int e = 0; e < 3; e++) {
        SCOPED_TRACE(testing::Message() << "entry " << e);
        const int baseline = r.y + b + lh / 2 + asc + e * lh;
        const int top = baseline - asc;
        // Highest range first: bands 3, 2, 1.
        const COLORREF fill = (COLORREF)c.band_fill(3 - e);
        EXPECT_EQ(c.pic.pixel({ x + 3 * cw / 2, top + asc / 2 }), fill);
        EXPECT_EQ(c.pic.pixel({ x + 1, top + 1 }), fill);
        EXPECT_EQ(c.pic.pixel({ x, top + asc / 2 }), kInk);            // outline
        EXPECT_EQ(c.pic.pixel({ x + 3 * cw, top + asc / 2 }), kInk);   // outlines take w + 1
        // Some ink in the label's columns, on the entry's own line.
        EXPECT_GT(count_colour(c.pic, x + 4 * cw, top, r.x + r.width - b, baseline + 1, kInk), 0);
    }
    // The background inside the border, below the last entry.
    EXPECT_EQ(c.pic.pixel({ r.x + b + 1, r.y + r.height - b - 2 }), kPaper);
    // Nothing outside the legend's rectangle.
    const int outside = count_colour(c.pic, 0, 0, 260, r.y, kWindow) +
                        count_colour(c.pic, 0, r.y, r.x, r.y + r.height, kWindow) +
                        count_colour(c.pic, r.x + r.width, r.y, 260, r.y + r.height, kWindow) +
                        count_colour(c.pic, 0, r.y + r.height, 260, 180, kWindow);
    EXPECT_EQ(outside, 260 * 180 - r.width * r.height);
}
