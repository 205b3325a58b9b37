// Header, footer and text blocks: their measured size with borders and
// images, where their lines are drawn for each adjust value, and what a
// real device paints.
#include "recording_device.h"

#include "core/graph_ops.h"
#include "engine/qel3d.h"
#include "engine/qel3d_data.h"
#include "render/layout.h"
#include "render/title_block.h"

#include "platform/gdi.h"
#include "platform/gdi_canvas.h"
#include "platform/kernel.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <vector>

namespace {

// A header measured by the recording device: 10 pixels a character, a
// font 16 high with ascent 12.
struct TitleGraph {
    Qel3dGraph*      g = Qel3dCreateGraph();
    RecordingDevice* rec = new RecordingDevice(g);
    Qel3dTitleBlock& h = g->header;

    TitleGraph()
    {
        rec->set_char_width(10);
        h.font.height = 16;
        h.font.ascent = 12;
    }
    ~TitleGraph()
    {
        delete rec;
        Qel3dDestroyGraph(g);
    }
    void lines(const std::vector<const char*>& text)
    {
        std::vector<const char*> list = text;
        list.push_back(nullptr);
        Qel3dSetValues(g, HEADER_STRINGS, list.data(), 0);
    }
    void border(int type, int width)
    {
        h.border = type;
        h.border_width = width;
    }
    struct Size { int line_height, width, height; };
    Size measure()
    {
        Size s;
        measure_text_block(g, &h, &s.line_height, &s.width, &s.height);
        return s;
    }
};

// A packed 24-bit DIB of w x h pixels.
HGLOBAL small_dib(int w, int h)
{
    int stride = (w * 3 + 3) / 4 * 4;
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT,
                              sizeof(BITMAPINFOHEADER) + (size_t)stride * h);
    BITMAPINFOHEADER* bih = (BITMAPINFOHEADER*)GlobalLock(mem);
    *bih = { sizeof(BITMAPINFOHEADER), w, h, 1, 24, BI_RGB, 0, 0, 0, 0, 0 };
    GlobalUnlock(mem);
    return mem;
}

}  // namespace

TEST(TitleBlocks, BorderAddsFourWidthsAndTheShadowThree) {
    struct Case { const char* name; int type, width, want_w, want_h; };
    const Case cases[] = {
        { "3D out of 3", 1, 3, 112, 28 },
        { "bevel of 2", 9, 2, 108, 24 },
        { "shadow of 4", 3, 4, 112, 28 },
        { "none", 0, 5, 100, 16 },
        { "unknown type takes no room", 11, 5, 100, 16 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TitleGraph t;
        t.lines({ "0123456789" });   // 100 pixels
        t.border(c.type, c.width);
        TitleGraph::Size s = t.measure();
        EXPECT_EQ(s.line_height, 16);
        EXPECT_EQ(s.width, c.want_w);
        EXPECT_EQ(s.height, c.want_h);
    }
}

TEST(TitleBlocks, WidestLineByEveryLineIncludingEmptyOnes) {
    TitleGraph t;
    t.lines({ "abc", "", "abcdefg" });
    t.border(0, 0);
    TitleGraph::Size s = t.measure();
    EXPECT_EQ(s.width, 70);
    EXPECT_EQ(s.height, 48);
    // The block's font is made current by the measurement.
    ASSERT_NE(t.rec->last(DevOp::setfont), nullptr);
    EXPECT_EQ(t.rec->last(DevOp::setfont)->object, &t.h.font);
    // Empty lines are not measured.
    for (const DeviceCall& c : t.rec->calls(DevOp::textwidth))
        EXPECT_FALSE(c.text.empty());
}

TEST(TitleBlocks, BlankBlockTakesNoRoomAndDrawsNothing) {
    TitleGraph t;
    t.lines({ "", "" });
    t.border(1, 3);
    TitleGraph::Size s = t.measure();
    EXPECT_EQ(s.line_height, 0);
    EXPECT_EQ(s.width, 0);
    EXPECT_EQ(s.height, 0);
    t.g->width = 300;
    t.g->height = 200;
    layout_regions(t.g);
    EXPECT_EQ(t.h.rect.width, 0);
    t.rec->clear();
    draw_title_block(t.g, &t.h);
    EXPECT_TRUE(t.rec->calls().empty()) << t.rec->dump();
}

TEST(TitleBlocks, LinesAreAnchoredByTheAdjustValue) {
    // The block at (20, 30, 200, 60) with a border of 3.
    struct Case {
        int border, adjust;
        int x, baseline;
    };
    const Case cases[] = {
        { 0, 1, 20, 42 },   { 0, 2, 220, 42 },   { 0, 3, 120, 42 },   { 0, 7, 120, 42 },
        { 1, 1, 26, 48 },   { 1, 2, 214, 48 },   { 1, 3, 120, 48 },
        { 4, 2, 214, 48 },  { 9, 1, 26, 48 },
        // The shadow leaves the right and bottom for itself: one width of
        // gap, centred on what is left, but right lines also end two widths in.
        { 3, 1, 23, 45 },   { 3, 2, 214, 45 },   { 3, 3, 118, 45 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "border " << c.border << " adjust " << c.adjust);
        TitleGraph t;
        t.lines({ "first", "second" });
        t.border(c.border, 3);
        t.h.adjust = c.adjust;
        t.h.rect = { 20, 30, 200, 60 };
        draw_title_block(t.g, &t.h);
        std::vector<DeviceCall> text = t.rec->calls(DevOp::drawstring_aligned);
        ASSERT_EQ(text.size(), 2u) << t.rec->dump();
        EXPECT_EQ(text[0].ints, (std::vector<int>{ c.x, c.baseline, c.adjust }));
        EXPECT_EQ(text[1].ints, (std::vector<int>{ c.x, c.baseline + 16, c.adjust }));
        EXPECT_EQ(text[0].text, "first");
        // The font is selected before the first line.
        int font = t.rec->find(DevOp::setfont);
        ASSERT_GE(font, 0);
        EXPECT_LT(font, t.rec->find(DevOp::drawstring_aligned));
    }
}

TEST(TitleBlocks, TextColourAndBorderColoursInheritFromTheChart) {
    TitleGraph t;
    t.lines({ "title" });
    t.border(4, 2);   // plain: drawn in the foreground
    t.g->foreground = 0x00FF00;
    t.h.rect = { 0, 0, 100, 30 };
    draw_title_block(t.g, &t.h);
    int text = t.rec->find(DevOp::drawstring_aligned);
    const DeviceCall* fg = t.rec->first(DevOp::setforeground);
    ASSERT_NE(fg, nullptr);
    EXPECT_EQ(fg->ints[0], 0x00FF00);
    // The border comes after the text, in the inherited foreground.
    int outline = t.rec->find(DevOp::drawrectangle);
    ASSERT_GT(outline, text);
    EXPECT_EQ(t.rec->last(DevOp::setlinecolor)->ints[0], 0x00FF00);

    // A colour of its own wins.
    TitleGraph own;
    own.lines({ "title" });
    own.border(4, 2);
    own.h.foreground = 0x0000FF;
    own.h.rect = { 0, 0, 100, 30 };
    draw_title_block(own.g, &own.h);
    EXPECT_EQ(own.rec->first(DevOp::setforeground)->ints[0], 0x0000FF);
    EXPECT_EQ(own.rec->last(DevOp::setlinecolor)->ints[0], 0x0000FF);
}

TEST(TitleBlocks, BackgroundFillsInsideTheBorder) {
    struct Case { int border; Qel3dRect inner; };
    const Case cases[] = {
        { 1, { 13, 23, 94, 24 } },
        { 3, { 10, 20, 97, 27 } },   // the shadow only right and below
        { 0, { 10, 20, 100, 30 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.border);
        TitleGraph t;
        t.lines({ "x" });
        t.border(c.border, 3);
        t.h.background.color = 0x123456;
        t.h.rect = { 10, 20, 100, 30 };
        draw_title_block(t.g, &t.h);
        const DeviceCall* fill = t.rec->first(DevOp::setsolidfill);
        ASSERT_NE(fill, nullptr);
        EXPECT_EQ(fill->ints[0], 0x123456);
        const DeviceCall* box = t.rec->first(DevOp::fillrectangle);
        ASSERT_NE(box, nullptr);
        const Qel3dRect& r = c.inner;
        EXPECT_EQ(box->ints, (std::vector<int>{ r.x, r.y, r.width, r.height }));
        // Filled before the text is drawn over it.
        EXPECT_LT(t.rec->find(DevOp::fillrectangle), t.rec->find(DevOp::drawstring_aligned));
    }
    // No background colour and no image: no fill.
    TitleGraph plain;
    plain.lines({ "x" });
    plain.h.rect = { 10, 20, 100, 30 };
    draw_title_block(plain.g, &plain.h);
    EXPECT_EQ(plain.rec->count(DevOp::fillrectangle), 0);
}

TEST(TitleBlocks, ImageWithMinimumSizeSizesTheBlockAndGetsItsBorder) {
    TitleGraph t;
    t.border(1, 2);
    ASSERT_EQ(set_loaded_image_dib(&t.h.image, small_dib(30, 20)), 1);
    // Without the minimum-size switch the image gives no room.
    TitleGraph::Size s = t.measure();
    EXPECT_EQ(s.width, 0);
    t.h.image.minimum_size = 1;
    s = t.measure();
    EXPECT_EQ(s.width, 38);
    EXPECT_EQ(s.height, 28);
    t.h.rect = { 5, 5, s.width, s.height };
    draw_title_block(t.g, &t.h);
    const DeviceCall* img = t.rec->first(DevOp::drawimage);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->object, &t.h.image);
    EXPECT_EQ(img->ints, (std::vector<int>{ 7, 7, 34, 24, 7, 7, 34, 24 }));
    EXPECT_EQ(t.rec->count(DevOp::fillpolygon), 2);   // the raised border
    EXPECT_EQ(t.rec->count(DevOp::drawstring_aligned), 0);

    // An image that sets no size and no lines: no border either.
    t.h.image.minimum_size = 0;
    t.rec->clear();
    draw_title_block(t.g, &t.h);
    EXPECT_EQ(t.rec->count(DevOp::fillpolygon), 0);
}

TEST(TitleBlocks, HeaderAndFooterTextLandInTheirRectangles) {
    // Through the real device: the laid-out header and footer show their
    // text inside their rectangles, left and right adjusted.
    GdiCanvas canvas(400, 200, 32, RGB(255, 255, 255));
    Qel3dGraph* g = Qel3dCreateGraph();
    setup_dc(g, canvas.dc);
    g->width = 400;
    g->height = 200;
    const char* head[] = { "Monthly rainfall", nullptr };
    const char* foot[] = { "Source: gauges", nullptr };
    Qel3dSetValues(g, HEADER_STRINGS, head, FOOTER_STRINGS, foot, HEADER_ADJUST, 1,
                   FOOTER_ADJUST, 2, HEADER_BORDER, 4, FOOTER_BORDER, 4, 0);
    layout_regions(g);
    for (Qel3dTitleBlock* b : { &g->header, &g->footer }) {
        const Qel3dRect r = b->rect;
        ASSERT_GT(r.width, 40);
        ASSERT_GT(r.height, 10);
        draw_title_block(g, b);
        // Black pixels inside the gap and border: the text.
        RECT box = { 400, 200, 0, 0 };
        int gap = 2 * b->border_width;
        for (int y = r.y + gap; y < r.y + r.height - gap; y++)
            for (int x = r.x + gap; x < r.x + r.width - gap; x++)
                if (canvas.at(x, y) == 0) {
                    box.left = std::min<LONG>(box.left, x);
                    box.top = std::min<LONG>(box.top, y);
                    box.right = std::max<LONG>(box.right, x + 1);
                    box.bottom = std::max<LONG>(box.bottom, y + 1);
                }
        ASSERT_LT(box.left, box.right) << "no text in the block";
        if (b == &g->header)
            EXPECT_LE(box.left - (r.x + gap), 3);   // a glyph's side bearing at most
        else
            EXPECT_LE((r.x + r.width - gap) - box.right, 3);
        // The plain border: black at the middle of each edge.
        EXPECT_EQ(canvas.at(r.x + r.width / 2, r.y), 0u);
        EXPECT_EQ(canvas.at(r.x, r.y + r.height / 2), 0u);
        EXPECT_EQ(canvas.at(r.x + r.width - 1, r.y + r.height / 2), 0u);
        EXPECT_EQ(canvas.at(r.x + r.width / 2, r.y + r.height - 1), 0u);
        // Nothing outside it.
        EXPECT_EQ(canvas.at(r.x + r.width / 2, r.y + r.height), RGB(255, 255, 255));
    }
    // The footer lies below the header.
    EXPECT_GT(g->footer.rect.y, g->header.rect.y + g->header.rect.height);
    g->dc = nullptr;
    Qel3dDestroyGraph(g);
}

TEST(TitleBlocks, FarPositionsAndHugeImagesNeitherWrapNorDraw) {
    TitleGraph t;
    t.lines({ "far" });
    t.border(1, 20);
    t.g->width = 300;
    t.g->height = 200;
    Qel3dSetValues(t.g, HEADER_X, INT_MAX, HEADER_Y, INT_MAX - 5, 0);
    layout_regions(t.g);
    EXPECT_EQ(t.h.rect.x, INT_MAX);
    t.rec->clear();
    draw_title_block(t.g, &t.h);
    EXPECT_TRUE(t.rec->calls().empty()) << t.rec->dump();

    // An image as tall as a DIB can say sizes the block to int's limit,
    // and the layout around it stays in range.
    TitleGraph tall;
    tall.border(1, 20);
    tall.h.image.minimum_size = 1;
    HGLOBAL dib = small_dib(1, 1);
    BITMAPINFOHEADER* bih = (BITMAPINFOHEADER*)GlobalLock(dib);
    bih->biHeight = INT_MIN;   // top-down, as tall as it gets
    GlobalUnlock(dib);
    ASSERT_EQ(set_loaded_image_dib(&tall.h.image, dib), 1);
    TitleGraph::Size s = tall.measure();
    EXPECT_EQ(s.height, INT_MAX);
    EXPECT_EQ(s.width, 81);
    tall.g->width = 300;
    tall.g->height = 200;
    // A legend below the header: its position passes int range before it
    // is limited to the window.
    Qel3dData* data = Qel3dDataCreateGrid(3, 3, -999, 1, 1, 0, 0, 1);
    tall.g->surface_data = data;
    tall.g->draw_zones = tall.g->draw_shaded = 1;
    tall.g->legend_font.height = 10;
    tall.g->legend_font.char_width = 6;
    tall.g->legend_anchor = 16;
    // Two levels over data from 0 to 1 make one zone range to show.
    tall.g->contour.levels = (double*)malloc(2 * sizeof(double));
    tall.g->contour.levels[0] = 0;
    tall.g->contour.levels[1] = 1;
    tall.g->contour.level_count = 2;
    tall.g->contour_high = 1;
    layout_regions(tall.g);
    EXPECT_GT(tall.g->legend_rect.height, 0);
    EXPECT_EQ(tall.g->legend_y, 200);
    EXPECT_GE(tall.g->graph_rect.width, 0);
    EXPECT_GE(tall.g->graph_rect.height, 0);
    tall.g->surface_data = nullptr;
    Qel3dDataFree(data, 1);
}
