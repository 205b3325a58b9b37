// images_draw_test.cpp - background images drawn into a memory canvas: the
// seven layouts by the pixels of small known bitmaps, the clip, the
// transparent colour, metafile images played off-screen, the minimum size
// of a text block, and recording on a metafile context.
#include "images_test_util.h"

#include "core/device_ops.h"
#include "core/image_draw.h"
#include "render/title_block.h"

#include <cstring>

using namespace images_test;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);

class ImagesDraw : public testing::Test {
protected:
    static constexpr int W = 100, H = 80;
    GdiCanvas   canvas{ W, H };
    Qel3dGraph* g = Qel3dCreateGraph();
    // Bound through g, so it has to stay declared after it: members are initialised in order of
    // declaration.
    Qel3dImageBlock& block = g->graph_image;

    void SetUp() override
    {
        ASSERT_NE(g, nullptr);
        setup_dc(g, canvas.dc);
    }
    void TearDown() override { Qel3dDestroyGraph(g); }
    // Writes the bytes to a temporary file and makes it the graph's image. The release comes after
    // the name is set, so the block is left with a file name but no loaded image, and the next
    // draw or Qel3dGetImage has to read the file.
    void use(const std::string& name, const Bytes& bytes)
    {
        std::string path = tmp_path(name);
        write_file(path, bytes);
        ASSERT_EQ(Qel3dSetImageFile(g, nullptr, GRAPH_IMAGE, path.c_str()), 1);
        release_image(&block);
    }
    // Fills through the canvas's own context and so obeys whatever clip is selected there, which
    // TheClipCutsTheImageAndIsGivenBack relies on.
    void clear(COLORREF c = kWhite)
    {
        HBRUSH b = CreateSolidBrush(c);
        RECT r = { 0, 0, W, H };
        FillRect(canvas.dc, &r, b);
        DeleteObject(b);
    }
    // The first four numbers are the box the layout works in, the last four the clip, both as
    // corner and size.
    int draw(int x, int y, int w, int h, int cx, int cy, int cw, int ch)
    {
        return qel3d_win_drawimage(g, &block, x, y, w, h, cx, cy, cw, ch);
    }
    // The edges of the result are inclusive: a red area 40 pixels wide starting at x = 10 gives
    // left 10 and right 49.
    Box red() const { return box_of(canvas, W, H, kRed); }
};

}  // namespace

TEST(ImagesFit, FittedAndCropFittedPickTheSideThatFits)
{
    struct Case { int layout, iw, ih, bw, bh, want; double ratio; };
    // A 200 x 100 image in a 100 x 100 box shows the difference between the two layouts. Fitted
    // takes the width and gives 100 x 50, which stays inside; crop-fitted takes the height and
    // gives 200 x 100, which covers the box and overhangs at the sides. The ratio is image width
    // over height, and an image of height 0 answers 1 instead of dividing by it.
    const Case cases[] = {
        { ImageLayoutFitted, 200, 100, 100, 100, ImageLayoutStretchedToWidth, 2 },
        { ImageLayoutCropFitted, 200, 100, 100, 100, ImageLayoutStretchedToHeight, 2 },
        { ImageLayoutFitted, 100, 100, 300, 100, ImageLayoutStretchedToWidth, 1 },
        { ImageLayoutFitted, 100, 200, 100, 100, ImageLayoutStretchedToHeight, 0.5 },
        { ImageLayoutCropFitted, 100, 200, 100, 100, ImageLayoutStretchedToWidth, 0.5 },
        { ImageLayoutFitted, 200, 100, 300, 100, ImageLayoutStretchedToHeight, 2 },
        { ImageLayoutStretchedToHeight, 30, 10, 5, 5, ImageLayoutStretchedToHeight, 3 },
        { ImageLayoutFitted, 50, 0, 10, 10, ImageLayoutStretchedToWidth, 1 },
        { ImageLayoutCentered, 50, 10, 10, 10, ImageLayoutCentered, -1 },
        { ImageLayoutTiled, 50, 10, 10, 10, ImageLayoutTiled, -1 },
        { ImageLayoutStretched, 50, 10, 10, 10, ImageLayoutStretched, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layout << ": " << c.iw << "x" << c.ih << " in "
                                        << c.bw << "x" << c.bh);
        // A marker: the centred, tiled and stretched rows expect -1 back, which shows that those
        // layouts leave the ratio unwritten.
        double ratio = -1;
        EXPECT_EQ(image_fit(c.layout, c.iw, c.ih, c.bw, c.bh, &ratio), c.want);
        EXPECT_DOUBLE_EQ(ratio, c.ratio);
    }
}

TEST_F(ImagesDraw, EachLayoutPlacesABitmapInItsBox)
{
    use("layout.bmp", bmp24(20, 10, [](int, int) { return kRed; }));
    // The box is (10, 10, 40, 40); the clip is the whole canvas.
    struct Case { int layout; Box want; };
    // Centred keeps 20 x 10 and starts at 10 + (40 - 20) / 2 = 20 across and 10 + (40 - 10) / 2 =
    // 25 down, so its last pixels are 39 and 34. Stretched to height, the image runs from -10 to
    // 69 and the canvas edge cuts it at 0.
    const Case cases[] = {
        { ImageLayoutCentered, { 20, 25, 39, 34 } },
        { ImageLayoutTiled, { 10, 10, 49, 49 } },
        { ImageLayoutFitted, { 10, 20, 49, 39 } },            // 40 x 20, moved down 10
        { ImageLayoutStretched, { 10, 10, 49, 49 } },
        { ImageLayoutStretchedToWidth, { 10, 20, 49, 39 } },
        { ImageLayoutStretchedToHeight, { 0, 10, 69, 49 } },  // 80 x 40 from x = -10
        { ImageLayoutCropFitted, { 0, 10, 69, 49 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "layout " << c.layout);
        // Red left over from the previous layout would widen the box measured below.
        clear();
        block.layout = c.layout;
        ASSERT_EQ(draw(10, 10, 40, 40, 0, 0, W, H), 1);
        EXPECT_EQ(red(), c.want);
        // Covered pixels of the box are image pixels, nothing else is drawn.
        EXPECT_EQ(canvas.count(kRed, W, H) + canvas.count(kWhite, W, H), W * H);
    }
}

TEST_F(ImagesDraw, TheClipCutsTheImageAndIsGivenBack)
{
    use("clip.bmp", bmp24(20, 10, [](int, int) { return kRed; }));
    block.layout = ImageLayoutCropFitted;
    int before = SaveDC(canvas.dc);
    RestoreDC(canvas.dc, before);
    ASSERT_EQ(draw(10, 10, 40, 40, 10, 10, 40, 40), 1);
    // With the whole canvas as clip this layout reached from 0 to 69; the narrower clip brings it
    // back to the 40 x 40 box.
    EXPECT_EQ(red(), (Box{ 10, 10, 49, 49 }));
    // A centred image larger than its box keeps its size; only the clip cuts.
    use("large.bmp", bmp24(60, 60, [](int, int) { return kRed; }));
    block.layout = ImageLayoutCentered;
    clear();
    ASSERT_EQ(draw(30, 30, 20, 20, 25, 25, 30, 30), 1);
    // The image starts at 30 + (20 - 60) / 2 = 10 and runs to 69 both ways. The clip begins at 25
    // and is 30 wide, so 25 to 54 is what remains.
    EXPECT_EQ(red(), (Box{ 25, 25, 54, 54 }));
    // The context's clip is what it was: a fill reaches the whole canvas.
    clear(kBlue);
    EXPECT_EQ(canvas.at(0, 0), kBlue);
    EXPECT_EQ(canvas.at(W - 1, H - 1), kBlue);
}

TEST_F(ImagesDraw, TilesAreCutToTheBoxShowingTheirTopLeft)
{
    // 64 x 64: green top row, blue left column, red elsewhere.
    use("tile.bmp", bmp24(64, 64, [](int x, int y) { return y == 0 ? kGreen : x == 0 ? kBlue : kRed; }));
    // Larger than the fixture's canvas, to leave room for whole and partial tiles and for
    // untouched pixels beyond the box.
    GdiCanvas big(200, 150);
    setup_dc(g, big.dc);
    block.layout = ImageLayoutTiled;
    ASSERT_EQ(qel3d_win_drawimage(g, &block, 0, 0, 150, 100, 0, 0, 200, 150), 1);
    // Tiles start at 0, 64, 128 across and 0, 64 down.
    for (int tx : { 0, 64, 128 })
        for (int ty : { 0, 64 }) {
            SCOPED_TRACE(testing::Message() << "tile at " << tx << ", " << ty);
            EXPECT_EQ(big.at(tx + 5, ty), kGreen);
            EXPECT_EQ(big.at(tx, ty + 5), kBlue);
            EXPECT_EQ(big.at(tx + 5, ty + 5), kRed);
        }
    // The last tile starts at 128, 64, so 22 columns and 36 rows of it fit. This pixel is 21, 35
    // within the tile, which is red.
    EXPECT_EQ(big.at(149, 99), kRed);   // the partial tiles' last pixel
    EXPECT_EQ(big.at(150, 50), kWhite);
    EXPECT_EQ(big.at(50, 100), kWhite);
    // The green row and the blue column reach the far edges of the box, so a partial tile is cut
    // and not shrunk, and it is its top left part that shows.
    EXPECT_EQ(box_of(big, 200, 150, kGreen).right, 149);
    EXPECT_EQ(box_of(big, 200, 150, kBlue).bottom, 99);
    // The canvas above is local and goes at the end of the test, before TearDown destroys the
    // graph, so the graph is pointed back at the fixture's context first.
    setup_dc(g, canvas.dc);
}

TEST_F(ImagesDraw, TransparentColourIsTheBottomLeftPixel)
{
    // White background with a blue 2 x 2 square in the middle.
    auto picture = [](int x, int y) { return x >= 3 && x < 5 && y >= 3 && y < 5 ? kBlue : kWhite; };
    // The bottom left pixel is white, which makes the background the transparent colour and leaves
    // the blue square to be drawn either way.
    use("transparent.bmp", bmp24(8, 8, picture));
    block.layout = ImageLayoutStretched;
    for (int transparent : { 0, 1 }) {
        SCOPED_TRACE(testing::Message() << "transparent " << transparent);
        clear(kGreen);
        block.transparent = transparent;
        ASSERT_EQ(draw(10, 10, 40, 40, 0, 0, W, H), 1);
        // Stretching 8 pixels over 40 enlarges by 5, so the square at 3..4 covers 10 + 15 = 25 to
        // 10 + 25 - 1 = 34.
        EXPECT_EQ(box_of(canvas, W, H, kBlue), (Box{ 25, 25, 34, 34 }));
        EXPECT_EQ(canvas.at(12, 12), transparent ? kGreen : kWhite);
        // The box has 1600 pixels and the blue square takes 100. The other 1500 are white when
        // opaque; when transparent the green beneath shows through.
        EXPECT_EQ(canvas.count(kWhite, W, H), transparent ? 0 : 40 * 40 - 100);
    }
}

TEST_F(ImagesDraw, An8BitRle8BitmapShowsItsColourTable)
{
    std::vector<uint32_t> table(256, 0);
    // Colour table entries are written as 0xRRGGBB, the reverse byte order of the COLORREF
    // constants they are compared with.
    table[1] = 0xFF0000;   // red
    table[2] = 0x0000FF;   // blue
    // Bottom row: red; top row: two blue then two red.
    Bytes codes = { 4, 1, 0, 0, 2, 2, 2, 1, 0, 1 };
    use("rle8.bmp", bmp_file(4, 2, 8, table, codes, BI_RLE8));
    block.layout = ImageLayoutStretched;
    ASSERT_EQ(draw(0, 0, 40, 20, 0, 0, W, H), 1);
    EXPECT_EQ(canvas.at(5, 5), kBlue);
    EXPECT_EQ(canvas.at(35, 5), kRed);
    EXPECT_EQ(canvas.at(5, 15), kRed);
    // Each image pixel becomes a 10 x 10 block, so the two blue ones at the left of the top row
    // cover 0..19 by 0..9. Blue at the bottom would mean that the rows were read upside down.
    EXPECT_EQ(box_of(canvas, W, H, kBlue), (Box{ 0, 0, 19, 9 }));
}

TEST_F(ImagesDraw, MetafilesArePlayedIntoTheirBox)
{
    // Windows metafile without placeable header: stretched over the box
    // whatever the layout.
    HDC mdc = CreateMetaFileA(nullptr);
    SetMapMode(mdc, MM_ANISOTROPIC);
    SetWindowOrgEx(mdc, 0, 0, nullptr);
    SetWindowExtEx(mdc, 100, 50, nullptr);
    HBRUSH red_brush = CreateSolidBrush(kRed);
    RECT r = { 0, 0, 100, 50 };
    FillRect(mdc, &r, red_brush);
    HMETAFILE mf = CloseMetaFile(mdc);
    // The first call, with no buffer, returns the size; the second fills the buffer. The bytes are
    // then a copy, so the metafile handle can be deleted before they are used.
    Bytes wmf(GetMetaFileBitsEx(mf, 0, nullptr));
    GetMetaFileBitsEx(mf, (UINT)wmf.size(), wmf.data());
    DeleteMetaFile(mf);
    use("box.wmf", wmf);
    block.layout = ImageLayoutCentered;
    ASSERT_EQ(draw(10, 10, 60, 30, 0, 0, W, H), 1);
    EXPECT_EQ(red(), (Box{ 10, 10, 69, 39 }));
    EXPECT_EQ(canvas.count(kRed, W, H), 60 * 30);

    // An enhanced metafile of a 20 x 10 picture, centred in a 40 x 40 box.
    std::string path = tmp_path("box.emf");
    HDC edc = CreateEnhMetaFileA(nullptr, path.c_str(), nullptr, nullptr);
    RECT e = { 0, 0, 20, 10 };
    FillRect(edc, &e, red_brush);
    // Deleting the handle of a metafile recorded to a file leaves the file on disk, and that file
    // is what the graph loads next.
    DeleteEnhMetaFile(CloseEnhMetaFile(edc));
    ASSERT_EQ(Qel3dSetImageFile(g, nullptr, GRAPH_IMAGE, path.c_str()), 1);
    release_image(&block);
    clear();
    ASSERT_EQ(draw(10, 10, 40, 40, 0, 0, W, H), 1);
    ASSERT_NE(block.image, nullptr);
    EXPECT_EQ(block.image->nType, QEL3D_IMAGE_EMF);
    Box b = red();
    // Centred, the 20 x 10 picture should cover 20..39 by 25..34. One pixel of slack allows for
    // rounding in a metafile's size.
    EXPECT_NEAR(b.left, 20, 1);
    EXPECT_NEAR(b.right, 39, 1);
    EXPECT_NEAR(b.top, 25, 1);
    EXPECT_NEAR(b.bottom, 34, 1);
    // Tiled: the picture repeats every 20 x 10 pixels from the box's corner.
    block.layout = ImageLayoutTiled;
    clear();
    ASSERT_EQ(draw(10, 10, 40, 40, 0, 0, W, H), 1);
    EXPECT_EQ(red(), (Box{ 10, 10, 49, 49 }));
    DeleteObject(red_brush);
}

TEST_F(ImagesDraw, MinimumSizeLoadsTheImage)
{
    std::string path = tmp_path("minimum.bmp");
    write_file(path, bmp24(30, 20, [](int, int) { return kRed; }));
    Qel3dTitleBlock& header = g->header;
    // With no border and no text set, the block's measured size can come from the image alone,
    // exactly 30 x 20.
    header.border = 0;
    header.image.minimum_size = 1;
    ASSERT_EQ(Qel3dSetImageFile(g, nullptr, HEADER_IMAGE, path.c_str()), 1);
    int lh = -1, w = -1, h = -1;
    // Nothing has been drawn at this point; measuring by itself must leave the image loaded, as
    // the last check confirms.
    measure_text_block(g, &header, &lh, &w, &h);
    EXPECT_EQ(w, 30);
    EXPECT_EQ(h, 20);
    ASSERT_NE(header.image.image, nullptr);
}

TEST_F(ImagesDraw, OnAMetafileContextBitmapsAreRecordedAndMetafilesLeftOut)
{
    use("recorded.bmp", bmp24(20, 10, [](int, int) { return kRed; }));
    block.layout = ImageLayoutStretched;
    HDC edc = CreateEnhMetaFileA(canvas.dc, nullptr, nullptr, nullptr);
    // Drawing follows g->dc, so the recording context is put in directly and taken out again once
    // closed, since closing it makes the handle invalid.
    g->dc = edc;
    EXPECT_EQ(draw(0, 0, 40, 20, 0, 0, 10, 10), 1);   // the clip is not recorded
    HENHMETAFILE emf = CloseEnhMetaFile(edc);
    g->dc = canvas.dc;
    RECT frame = { 0, 0, 40, 20 };
    // The recording is played onto the canvas because its content can only be judged by pixels:
    // red in 0..39 by 0..19 proves that the bitmap went into it.
    PlayEnhMetaFile(canvas.dc, emf, &frame);
    DeleteEnhMetaFile(emf);
    EXPECT_EQ(red(), (Box{ 0, 0, 39, 19 }));

    // An enhanced-metafile image draws nothing there (but was loaded).
    std::string path = tmp_path("left-out.emf");
    HDC pic = CreateEnhMetaFileA(nullptr, path.c_str(), nullptr, nullptr);
    HBRUSH blue = CreateSolidBrush(kBlue);
    RECT e = { 0, 0, 20, 10 };
    FillRect(pic, &e, blue);
    DeleteObject(blue);
    DeleteEnhMetaFile(CloseEnhMetaFile(pic));
    ASSERT_EQ(Qel3dSetImageFile(g, nullptr, GRAPH_IMAGE, path.c_str()), 1);
    release_image(&block);
    clear();
    edc = CreateEnhMetaFileA(canvas.dc, nullptr, nullptr, nullptr);
    g->dc = edc;
    // The answer is 1 even though nothing is recorded, so a caller cannot tell from it whether
    // pixels appeared. The blue count below settles that.
    EXPECT_EQ(draw(0, 0, 40, 20, 0, 0, 40, 20), 1);
    emf = CloseEnhMetaFile(edc);
    g->dc = canvas.dc;
    PlayEnhMetaFile(canvas.dc, emf, &frame);
    DeleteEnhMetaFile(emf);
    EXPECT_EQ(canvas.count(kBlue, W, H), 0);
}

TEST_F(ImagesDraw, NothingToDrawAnswersZero)
{
    EXPECT_EQ(draw(0, 0, 10, 10, 0, 0, 10, 10), 0);   // no name, no image
    EXPECT_EQ(qel3d_win_drawimage(nullptr, &block, 0, 0, 10, 10, 0, 0, 10, 10), 0);
    EXPECT_EQ(qel3d_win_drawimage(g, nullptr, 0, 0, 10, 10, 0, 0, 10, 10), 0);
    // A persisted record whose rows do not match its header draws nothing;
    // it is copied from the block's own image, which must survive that.
    use("small.bmp", bmp24(4, 4, [](int, int) { return kRed; }));
    // Loads the image, which use() left released, so that block.image can be copied on the next
    // line.
    ASSERT_NE(Qel3dGetImage(g, nullptr, GRAPH_IMAGE), nullptr);
    Qel3dLoadedImage lie = *block.image;
    // A 4 x 4 bitmap at 24 bits needs 12 bytes a row, 48 in all, so a size of 8 contradicts the
    // header.
    lie.lImageSize = 8;
    ASSERT_EQ(Qel3dSetImage(g, nullptr, GRAPH_IMAGE, &lie), 1);
    block.layout = ImageLayoutStretched;
    // The block does hold an image, so the answer is 1, unlike the calls at the top; the missing
    // red shows that its rows were not used.
    EXPECT_EQ(draw(0, 0, 10, 10, 0, 0, 10, 10), 1);
    EXPECT_EQ(canvas.count(kRed, W, H), 0);
}

TEST_F(ImagesDraw, PlaceableMetafileKeepsItsSizeAndCanBeTransparent)
{
    // A white picture with a blue middle on a 100 x 50 window, placed as
    // one inch by half an inch.
    HDC mdc = CreateMetaFileA(nullptr);
    SetMapMode(mdc, MM_ANISOTROPIC);
    SetWindowOrgEx(mdc, 0, 0, nullptr);
    SetWindowExtEx(mdc, 100, 50, nullptr);
    HBRUSH white = CreateSolidBrush(kWhite), blue = CreateSolidBrush(kBlue);
    RECT all = { 0, 0, 100, 50 }, middle = { 25, 10, 75, 40 };
    FillRect(mdc, &all, white);
    FillRect(mdc, &middle, blue);
    DeleteObject(white);
    DeleteObject(blue);
    HMETAFILE mf = CloseMetaFile(mdc);
    Bytes wmf(GetMetaFileBitsEx(mf, 0, nullptr));
    GetMetaFileBitsEx(mf, (UINT)wmf.size(), wmf.data());
    DeleteMetaFile(mf);
    Bytes file(22);
    put32(file, 0, 0x9AC6CDD7u);
    // Right and bottom edges of the placement, then the units per inch. Left and top stay 0, so
    // the picture is 1440 / 1440 = 1 inch wide and 720 / 1440 = half an inch high.
    put16(file, 10, 1440);
    put16(file, 12, 720);
    put16(file, 14, 1440);
    file.insert(file.end(), wmf.begin(), wmf.end());
    use("placed.wmf", file);
    ASSERT_NE(Qel3dGetImage(g, nullptr, GRAPH_IMAGE), nullptr);
    // The size in pixels is read back instead of written as a number, because an inch depends on
    // the resolution: at 96 dots per inch it would be 96 x 48.
    int iw = block.image->nImageWidthInPixels, ih = block.image->nImageDepth;
    ASSERT_GT(iw, 0);
    ASSERT_GT(ih, 0);
    GdiCanvas big(400, 300, 32, kGreen);
    setup_dc(g, big.dc);
    RECT r = { 0, 0, 400, 300 };
    HBRUSH green = CreateSolidBrush(kGreen);
    block.layout = ImageLayoutStretched;
    for (int transparent : { 0, 1 }) {
        SCOPED_TRACE(testing::Message() << "transparent " << transparent);
        // Filled again on each pass; white from the opaque pass would otherwise still be there
        // when the transparent one is checked.
        FillRect(big.dc, &r, green);
        block.transparent = transparent;
        ASSERT_EQ(qel3d_win_drawimage(g, &block, 0, 0, 200, 100, 0, 0, 400, 300), 1);
        // Stretching doubles the 100 x 50 window, so the blue middle covers 50..149 by 20..79 and
        // holds this pixel, while 5, 5 lies in the white margin.
        EXPECT_EQ(big.at(100, 50), kBlue);
        EXPECT_EQ(big.at(5, 5), transparent ? kGreen : kWhite);
        EXPECT_EQ(big.at(250, 50), kGreen);   // outside the box
    }
    // Centred at its own size.
    block.layout = ImageLayoutCentered;
    block.transparent = 0;
    FillRect(big.dc, &r, green);
    DeleteObject(green);
    ASSERT_EQ(qel3d_win_drawimage(g, &block, 0, 0, 400, 300, 0, 0, 400, 300), 1);
    // White surrounds the blue middle on every side, so the extent of the white pixels is the
    // extent of the whole picture.
    Box b = box_of(big, 400, 300, kWhite);
    EXPECT_NEAR(b.right - b.left + 1, iw, 1);
    EXPECT_NEAR(b.bottom - b.top + 1, ih, 1);
    EXPECT_NEAR(b.left, (400 - iw) / 2, 1);
    setup_dc(g, canvas.dc);
}
