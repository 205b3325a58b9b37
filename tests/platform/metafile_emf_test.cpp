// metafile_emf_test.cpp - enhanced metafiles: recording, the header, the
// bits and files, playback against direct drawing, and an independent reader
// of the files.
#include "gdi_canvas.h"
#include "metafile_scene.h"

#include <cstring>
#include <fstream>
#include <vector>

namespace {

// A null `file` records in memory, a path records to disk. The caller owns the returned handle and
// must pass it to DeleteEnhMetaFile.
HENHMETAFILE record_scene(const char* file = nullptr)
{
    // The description is two strings closed by an empty one. The literal spells out two
    // terminators and the compiler adds the third, so the length is 5 + 1 + 5 + 1 + 1 = 13
    // characters, the number the header test expects.
    HDC mf = CreateEnhMetaFileA(nullptr, file, nullptr, "qel3d\0scene\0");
    EXPECT_NE(mf, nullptr);
    draw_scene(mf);
    return CloseEnhMetaFile(mf);
}

// Pixels where two canvases differ in [0, w) x [0, h).
int differing(const GdiCanvas& a, const GdiCanvas& b, int w, int h)
{
    // Each comparison adds 0 or 1, so the result is a pixel count, and 0 means the two areas are
    // identical.
    int n = 0;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            n += a.at(x, y) != b.at(x, y);
    return n;
}

TEST(MetafileEmf, ContextAnswersAsItsReferenceDevice)
{
    HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    // The screen context is passed as the reference device, so the recording context must report
    // the screen's capabilities.
    HDC mf = CreateEnhMetaFileA(screen, nullptr, nullptr, nullptr);
    ASSERT_NE(mf, nullptr);
    EXPECT_EQ(GetObjectType(mf), (DWORD)OBJ_ENHMETADC);
    for (int cap : {TECHNOLOGY, HORZRES, VERTRES, BITSPIXEL, LOGPIXELSX, HORZSIZE})
        EXPECT_EQ(GetDeviceCaps(mf, cap), GetDeviceCaps(screen, cap)) << cap;
    // Closing ends the recording context and yields a metafile handle, which is a separate object
    // and has to be deleted as well.
    DeleteEnhMetaFile(CloseEnhMetaFile(mf));
    DeleteDC(screen);
}

TEST(MetafileEmf, HeaderDescribesTheRecording)
{
    HENHMETAFILE emf = record_scene();
    ASSERT_NE(emf, nullptr);
    ENHMETAHEADER h = {};
    ASSERT_EQ(GetEnhMetaFileHeader(emf, sizeof h, &h), (UINT)sizeof h);
    EXPECT_EQ(h.iType, 1u);
    EXPECT_EQ(h.dSignature, ENHMETA_SIGNATURE);
    EXPECT_EQ(h.rclBounds.left, 0);
    EXPECT_EQ(h.rclBounds.top, 0);
    // The bounds are inclusive, unlike the usual RECT: a scene kSceneW pixels wide ends at kSceneW
    // - 1.
    EXPECT_EQ(h.rclBounds.right, kSceneW - 1);
    EXPECT_EQ(h.rclBounds.bottom, kSceneH - 1);
    EXPECT_GT(h.rclFrame.right, 0);
    // With a null buffer the call copies nothing and returns the size needed.
    EXPECT_EQ(h.nBytes, GetEnhMetaFileBits(emf, 0, nullptr));
    EXPECT_GT(h.nRecords, 20u);
    EXPECT_GE(h.nHandles, 3);
    EXPECT_EQ(h.nDescription, 13u);   // "qel3d\0scene\0\0"
    // the records tile the bits: walking their sizes ends at the end record
    std::vector<uint8_t> bits(h.nBytes);
    ASSERT_EQ(GetEnhMetaFileBits(emf, h.nBytes, bits.data()), h.nBytes);
    size_t at = 0;
    uint32_t records = 0, type = 0;
    // A record starts with a 4-byte type and a 4-byte size that counts the whole record, so at
    // least 8 bytes must remain before the two are read.
    while (at + 8 <= bits.size()) {
        uint32_t size;
        std::memcpy(&type, &bits[at], 4);
        std::memcpy(&size, &bits[at + 4], 4);
        // This has to be a fatal check, since a size of 0 would leave `at` in place and the loop
        // would never end.
        ASSERT_GE(size, 8u);
        at += size;
        records++;
    }
    // A last record that claims too much would push `at` past the end, and one that leaves a few
    // bytes over would stop short of it. Equality rules out both.
    EXPECT_EQ(at, bits.size());
    // `type` still holds the value from the last turn of the loop, and 14 is the end-of-file
    // record, EMR_EOF.
    EXPECT_EQ(type, 14u);
    EXPECT_EQ(records, h.nRecords);
    DeleteEnhMetaFile(emf);
}

// Bounds are the device pixels a call touches: exclusive box edges left
// out, wide pens counted, brushes alone not widened by the pen.
TEST(MetafileEmf, BoundsAreThePixelsTouched)
{
    struct Case {
        const char* name;
        void (*draw)(HDC dc);
        // `want` is inclusive on all four sides, like rclBounds. A right edge of -1 with a left
        // edge of 0 therefore means empty bounds.
        RECT want;
    };
    const Case cases[] = {
        {"rectangle", [](HDC dc) { Rectangle(dc, 10, 20, 30, 40); }, {10, 20, 29, 39}},
        {"wide pen", [](HDC dc) {
             // A pen 5 wide is centred on the outline and reaches 2 pixels to either side. The
             // thin outline spans 10 to 29 and 20 to 39, so the bounds grow to 8 to 31 and 18 to
             // 41.
             HPEN p = CreatePen(PS_SOLID, 5, 0);
             HGDIOBJ o = SelectObject(dc, p);
             Rectangle(dc, 10, 20, 30, 40);
             // The old pen goes back first, because a pen must not be deleted while it is selected
             // into a context.
             SelectObject(dc, o);
             DeleteObject(p);
         }, {8, 18, 31, 41}},
        {"fill ignores the pen", [](HDC dc) {
             HPEN p = CreatePen(PS_SOLID, 9, 0);
             HGDIOBJ o = SelectObject(dc, p);
             RECT r = {5, 6, 15, 16};
             FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
             SelectObject(dc, o);
             DeleteObject(p);
         }, {5, 6, 14, 15}},
        {"line", [](HDC dc) { MoveToEx(dc, 3, 4, nullptr), LineTo(dc, 13, 9); }, {3, 4, 13, 9}},
        {"halved by the mapping", [](HDC dc) {
             // The extents set next take effect only in a scalable mapping mode; MM_TEXT ignores
             // them. Two window units then make one pixel, so the 40 by 20 ellipse covers 20 by 10
             // pixels, 0 to 19 and 0 to 9.
             SetMapMode(dc, MM_ANISOTROPIC);
             SetWindowExtEx(dc, 2, 2, nullptr);
             SetViewportExtEx(dc, 1, 1, nullptr);
             Ellipse(dc, 0, 0, 40, 20);
         }, {0, 0, 19, 9}},
        {"nothing drawn", [](HDC dc) { SetBkMode(dc, TRANSPARENT); }, {0, 0, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HDC mf = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
        c.draw(mf);
        HENHMETAFILE h = CloseEnhMetaFile(mf);
        ENHMETAHEADER hdr;
        ASSERT_EQ(GetEnhMetaFileHeader(h, sizeof hdr, &hdr), (UINT)sizeof hdr);
        EXPECT_EQ(hdr.rclBounds.left, c.want.left);
        EXPECT_EQ(hdr.rclBounds.top, c.want.top);
        EXPECT_EQ(hdr.rclBounds.right, c.want.right);
        EXPECT_EQ(hdr.rclBounds.bottom, c.want.bottom);
        DeleteEnhMetaFile(h);
    }
}

TEST(MetafileEmf, PlaybackEqualsDirectDrawing)
{
    // The played canvas starts black, so scene background that playback fails to paint shows up as
    // differing pixels.
    GdiCanvas direct(kSceneW, kSceneH), played(kSceneW, kSceneH, 32, RGB(0, 0, 0));
    draw_scene(direct.dc);
    HENHMETAFILE emf = record_scene();
    ASSERT_NE(emf, nullptr);
    // The rectangle has the size of the scene, so playback runs at scale 1 and can be compared
    // pixel by pixel.
    RECT r = {0, 0, kSceneW, kSceneH};
    ASSERT_TRUE(PlayEnhMetaFile(played.dc, emf, &r));
    EXPECT_EQ(differing(direct, played, kSceneW, kSceneH), 0);
    // the context's own state comes back
    EXPECT_EQ(GetMapMode(played.dc), MM_TEXT);
    EXPECT_EQ(GetBkMode(played.dc), OPAQUE);
    DeleteEnhMetaFile(emf);
}

TEST(MetafileEmf, PatternBrushesPlayAsDrawn)
{
    GdiCanvas direct(kSceneW, kSceneH), played(kSceneW, kSceneH);
    draw_patterns(direct.dc);
    HDC mf = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    draw_patterns(mf);
    HENHMETAFILE emf = CloseEnhMetaFile(mf);
    RECT r = {0, 0, kSceneW, kSceneH};
    ASSERT_TRUE(PlayEnhMetaFile(played.dc, emf, &r));
    EXPECT_EQ(differing(direct, played, kSceneW, kSceneH), 0);
    // Comparing the canvases would not notice two colours swapped in both drawings, so these two
    // pixels fix which bit gets which colour.
    EXPECT_EQ(played.at(0, 0), RGB(0, 0, 160));   // a 1 bit: the background colour
    EXPECT_EQ(played.at(4, 0), RGB(200, 0, 0));   // a 0 bit: the text colour
    DeleteEnhMetaFile(emf);
}

TEST(MetafileEmf, PlaybackScalesTheFrameToTheRectangle)
{
    HENHMETAFILE emf = record_scene();
    // The 20 extra pixels leave a black margin of 10 on each side of the doubled scene, where
    // painting outside the rectangle would be seen.
    GdiCanvas big(2 * kSceneW + 20, 2 * kSceneH + 20, 32, RGB(0, 0, 0));
    RECT r = {10, 10, 10 + 2 * kSceneW, 10 + 2 * kSceneH};
    ASSERT_TRUE(PlayEnhMetaFile(big.dc, emf, &r));
    // the background covers exactly the rectangle
    EXPECT_EQ(big.at(10, 10), RGB(250, 250, 240));
    EXPECT_EQ(big.at(9, 9), RGB(0, 0, 0));
    // The right and bottom edges of the rectangle are exclusive, so the last painted pixel lies
    // one before them and the next one stays black.
    EXPECT_EQ(big.at(10 + 2 * kSceneW - 1, 10 + 2 * kSceneH - 1), RGB(250, 250, 240));
    EXPECT_EQ(big.at(10 + 2 * kSceneW, 10 + 2 * kSceneH), RGB(0, 0, 0));
    // the blue rectangle (10..50 x 10..40 inside its red border) doubles
    EXPECT_EQ(big.at(10 + 2 * 30, 10 + 2 * 25), RGB(0, 0, 200));
    // Two pixels left of the doubled edge is x = 28, which is scene column 9, just outside the
    // border, so the background must show there.
    EXPECT_EQ(big.at(10 + 2 * 10 - 2, 10 + 2 * 25), RGB(250, 250, 240));
    DeleteEnhMetaFile(emf);
}

TEST(MetafileEmf, FileAndMemoryFormsAreTheSameBits)
{
    std::string path = scratch_path("metafile_emf_same.emf");
    HENHMETAFILE mem = record_scene(), file = record_scene(path.c_str());
    ASSERT_NE(file, nullptr);
    std::vector<uint8_t> a(GetEnhMetaFileBits(mem, 0, nullptr)), b(GetEnhMetaFileBits(file, 0, nullptr));
    GetEnhMetaFileBits(mem, (UINT)a.size(), a.data());
    GetEnhMetaFileBits(file, (UINT)b.size(), b.data());
    // The whole contents are compared, header included, so nothing in the bits may depend on where
    // the recording was kept.
    EXPECT_EQ(a, b);
    HENHMETAFILE again = GetEnhMetaFileA(path.c_str());
    ASSERT_NE(again, nullptr);
    std::vector<uint8_t> c(GetEnhMetaFileBits(again, 0, nullptr));
    GetEnhMetaFileBits(again, (UINT)c.size(), c.data());
    EXPECT_EQ(a, c);
    HENHMETAFILE copy = CopyEnhMetaFileA(again, nullptr);
    EXPECT_EQ(GetEnhMetaFileBits(copy, 0, nullptr), (UINT)a.size());
    HENHMETAFILE set = SetEnhMetaFileBits((UINT)a.size(), a.data());
    EXPECT_NE(set, nullptr);
    // Each of the five handles is a metafile of its own and needs its own delete, even where the
    // bits are equal.
    for (HENHMETAFILE h : {mem, file, again, copy, set})
        EXPECT_TRUE(DeleteEnhMetaFile(h));
    EXPECT_FALSE(DeleteEnhMetaFile(mem));   // stale
}

TEST(MetafileEmf, PaletteGoesIntoTheEndRecord)
{
    HDC mf = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    // LOGPALETTE declares room for one entry only, so this struct repeats its layout with three:
    // version 0x300, the count, then the colours.
    struct { WORD ver, n; PALETTEENTRY e[3]; } lp = {0x300, 3, {{10, 20, 30, 0}, {40, 50, 60, 0}, {70, 80, 90, 0}}};
    HPALETTE pal = CreatePalette(reinterpret_cast<LOGPALETTE*>(&lp));
    HPALETTE old = SelectPalette(mf, pal, TRUE);
    RealizePalette(mf);
    // Putting the old palette back releases `pal` from the recording context, so that it can be
    // deleted further down.
    SelectPalette(mf, old, TRUE);
    HENHMETAFILE emf = CloseEnhMetaFile(mf);
    // The palette is gone before the entries are read, so they must come from the metafile itself.
    DeleteObject(pal);
    ENHMETAHEADER h;
    GetEnhMetaFileHeader(emf, sizeof h, &h);
    EXPECT_EQ(h.nPalEntries, 3u);
    EXPECT_EQ(GetEnhMetaFilePaletteEntries(emf, 0, nullptr), 3u);
    PALETTEENTRY got[3] = {};
    ASSERT_EQ(GetEnhMetaFilePaletteEntries(emf, 3, got), 3u);
    EXPECT_EQ(got[2].peRed, 70);
    EXPECT_EQ(got[2].peBlue, 90);
    DeleteEnhMetaFile(emf);
}

TEST(MetafileEmf, DeletedObjectsLeaveNothingBehind)
{
    // The count is compared with this starting value and not with zero, as the process may already
    // hold other objects.
    int live = platform_live_gdi_objects();
    HENHMETAFILE emf = record_scene();
    {
        // The inner scope destroys the canvas before the final count, so its own objects do not
        // add to it.
        GdiCanvas c(kSceneW, kSceneH);
        RECT r = {0, 0, kSceneW, kSceneH};
        PlayEnhMetaFile(c.dc, emf, &r);
    }
    DeleteEnhMetaFile(emf);
    HDC unclosed = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    draw_scene(unclosed);
    // This context is deleted without being closed, so no metafile handle comes back, and the
    // unfinished recording with the objects made in it must go with the context.
    DeleteDC(unclosed);
    EXPECT_EQ(platform_live_gdi_objects(), live);
}

TEST(MetafileEmf, IndependentReaderAcceptsTheFile)
{
    if (!have_tool("emf2svg-conv"))
        GTEST_SKIP() << "emf2svg-conv not installed";
    std::string path = scratch_path("metafile_emf_reader.emf"), svg = path + ".svg";
    // Deleting the handle frees only the handle; the file stays on disk for the converter to read.
    DeleteEnhMetaFile(record_scene(path.c_str()));
    std::string out;
    ASSERT_EQ(run_tool("emf2svg-conv -i '" + path + "' -o '" + svg + "'", &out), 0) << out;
    std::ifstream f(svg);
    std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // An SVG element alone could come from a converter that passed over the drawing records. The
    // text and the ellipse show that it understood their contents.
    EXPECT_NE(text.find("<svg"), std::string::npos);
    EXPECT_NE(text.find("Chart 42"), std::string::npos);
    EXPECT_NE(text.find("ellipse"), std::string::npos);
}

}  // namespace
