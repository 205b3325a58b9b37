// The chart as a file and on the clipboard: BMP, placeable, enhanced and
// plain metafiles read back by their own player and by independent
// readers, the placeable header's box, and clipboard data and ownership.
#include "output_test_util.h"

#include "engine/qel3d_output.h"
#include "render/capture.h"
#include "render/draw_to_file.h"

#include "platform/metafile.h"

#include <gtest/gtest.h>

using namespace outtest;

namespace {

// Puts the bytes together low byte first, as BMP and metafile fields are stored, whatever the
// host's byte order or the alignment of the offset.
uint16_t u16_at(const Bytes& b, size_t at) { return (uint16_t)(b[at] | b[at + 1] << 8); }
uint32_t u32_at(const Bytes& b, size_t at) { return u16_at(b, at) | (uint32_t)u16_at(b, at + 2) << 16; }

// Asks for the size first, then fills a buffer of that size; empty when the capture is refused.
Bytes dib_bytes(Qel3dGraph* g)
{
    int n = Qel3dSaveDibBytes(g, nullptr, 0);
    Bytes b(n > 0 ? n : 0);
    if (n > 0) {
        EXPECT_EQ(Qel3dSaveDibBytes(g, b.data(), n), n);
    }
    return b;
}

// The colour at the middle of the chart's background strip (left of the
// graph area, inside the layout's margin of w / 24) after playing a
// metafile into a canvas of the chart's size.
uint32_t played_background(const std::string& path, int format, int w, int h)
{
    // The canvas starts in a colour unlike the background, so a metafile that plays nothing cannot
    // pass.
    Canvas canvas(w, h, 0x00FF00FF);
    RECT all = { 0, 0, w, h };
    if (format == QEL3D_FORMAT_ENHANCED) {
        HENHMETAFILE emf = GetEnhMetaFileA(path.c_str());
        EXPECT_NE(emf, nullptr);
        PlayEnhMetaFile(canvas.dc, emf, &all);
        DeleteEnhMetaFile(emf);
    } else {
        // A Windows metafile sets only its window; the player's viewport
        // gives the size, as a receiver of METAFILEPICT data does.
        HMETAFILE wmf = GetMetaFileA(path.c_str());
        EXPECT_NE(wmf, nullptr);
        SetMapMode(canvas.dc, MM_ANISOTROPIC);
        SetViewportExtEx(canvas.dc, w, h, nullptr);
        PlayMetaFile(canvas.dc, wmf);
        DeleteMetaFile(wmf);
    }
    // Half of the margin w / 24, at mid height: for 400 x 300 that is column 400 / 48 = 8 in row
    // 150, inside the 16-pixel strip.
    return canvas.pixels()[(size_t)(h / 2) * w + w / 48];
}

}  // namespace

// {==== placeable header

TEST(OutputPlaceable, BoxInThousandthsOfAnInchWithinSixteenBits) {
    struct Case { int w, h, dpi_x, dpi_y, right, bottom, inch; };
    // The box is (size + 1) x inch / dpi, rounded down: 401 x 1000 / 96 = 4177. When a side would
    // pass 32767, inch drops to the largest value that fits: for 3200 pixels, 3201 x 982 / 96 =
    // 32743, while 983 would give 32776. At 4000000 pixels even one unit per inch gives 41666, so
    // the header is refused.
    const Case cases[] = {
        { 400, 300, 96, 96, 4177, 3135, 1000 },
        { 400, 300, 120, 72, 3341, 4180, 1000 },
        { 1, 1, 96, 96, 20, 20, 1000 },
        { 400, 300, 0, -3, 4177, 3135, 1000 },      // no resolution told: 96
        { 3200, 300, 96, 96, 32743, 3078, 982 },    // 3201 x 1000 / 96 would overflow
        { 300, 100000, 96, 96, 97, 32291, 31 },
        { 4000000, 10, 96, 96, 0, 0, 0 },           // no units per inch fit: refused
        { 0, 300, 96, 96, 0, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " at " << c.dpi_x << "x"
                                        << c.dpi_y);
        Bytes b(QEL3D_PLACEABLE_SIZE);
        int ok = placeable_header(c.w, c.h, c.dpi_x, c.dpi_y, b.data());
        // inch = 0 in the table marks a refusal. Otherwise the function must return exactly 1.
        ASSERT_EQ(ok, c.inch > 0);
        if (!ok)
            continue;
        EXPECT_EQ(u32_at(b, 0), 0x9AC6CDD7u);
        EXPECT_EQ(u16_at(b, 4), 0);
        EXPECT_EQ(u16_at(b, 6), 0);
        EXPECT_EQ(u16_at(b, 8), 0);
        EXPECT_EQ(u16_at(b, 10), c.right);
        EXPECT_EQ(u16_at(b, 12), c.bottom);
        EXPECT_EQ(u16_at(b, 14), c.inch);
        EXPECT_EQ(u32_at(b, 16), 0u);
        EXPECT_LE((int16_t)u16_at(b, 10), 32767);
        // The box fields are signed 16-bit numbers, so a value above 32767 would read back as
        // negative here.
        EXPECT_GT((int16_t)u16_at(b, 10), 0);
        EXPECT_GT((int16_t)u16_at(b, 12), 0);
        // The checksum at offset 20 is the XOR of the ten words before it.
        uint16_t sum = 0;
        for (int i = 0; i < 20; i += 2)
            sum ^= u16_at(b, i);
        EXPECT_EQ(u16_at(b, 20), sum);
    }
}
// }====

// {==== files

TEST(OutputDrawToFile, EveryFormatWritesAFileItsReadersTake) {
    ChartWindow cw(400, 300);
    ASSERT_TRUE(cw.g);
    // BMP: the bytes of the byte form.
    std::string bmp = tmp_path("chart.bmp");
    ASSERT_EQ(Qel3dDrawToFile(cw.g, bmp.c_str(), QEL3D_FORMAT_BITMAP), 1);
    EXPECT_TRUE(read_file(bmp) == dib_bytes(cw.g));

    // Placeable metafile: the header of the 400 x 300 example, then a
    // memory metafile's header.
    std::string pwmf = tmp_path("chart.wmf");
    ASSERT_EQ(Qel3dDrawToFile(cw.g, pwmf.c_str(), QEL3D_FORMAT_METAFILE), 1);
    Bytes p = read_file(pwmf);
    // 22 bytes of placeable header and 18 of metafile header; anything beyond that is records.
    ASSERT_GT(p.size(), 22u + 18u);
    EXPECT_EQ(u32_at(p, 0), 0x9AC6CDD7u);
    EXPECT_EQ(u16_at(p, 10), 4177);
    EXPECT_EQ(u16_at(p, 12), 3135);
    EXPECT_EQ(u16_at(p, 14), 1000);
    EXPECT_EQ(u16_at(p, 22 + 2), 9);   // META_HEADER size in words
    // The metafile header gives its size in 16-bit words and does not count the placeable header
    // in front of it.
    EXPECT_EQ(u32_at(p, 22 + 6) * 2, p.size() - 22);

    // Plain metafile and enhanced metafile, recorded into their files.
    std::string wmf = tmp_path("plain.wmf"), emf = tmp_path("chart.emf");
    ASSERT_EQ(Qel3dDrawToFile(cw.g, wmf.c_str(), QEL3D_FORMAT_STANDARD), 1);
    ASSERT_EQ(Qel3dDrawToFile(cw.g, emf.c_str(), QEL3D_FORMAT_ENHANCED), 1);
    Bytes w = read_file(wmf), e = read_file(emf);
    ASSERT_GT(w.size(), 18u);
    EXPECT_EQ(u16_at(w, 2), 9);
    EXPECT_EQ(u32_at(w, 6) * 2, w.size());
    ASSERT_GT(e.size(), 108u);
    // An enhanced metafile opens with its header record, type 1. Offset 40 holds the signature "
    // EMF" and offset 48 the size of the whole file in bytes.
    EXPECT_EQ(u32_at(e, 0), 1u);
    EXPECT_EQ(u32_at(e, 40), 0x464D4520u);
    EXPECT_EQ(u32_at(e, 48), e.size());

    // Played back by our own player, the background is where it was drawn.
    EXPECT_EQ(played_background(emf, QEL3D_FORMAT_ENHANCED, 400, 300), 0x4080C0u);
    EXPECT_EQ(played_background(wmf, QEL3D_FORMAT_STANDARD, 400, 300), 0x4080C0u);

    // The outside converters are optional: where one is not installed its check is left out and
    // the test still counts.
    if (have_tool("wmf2svg")) {
        for (const std::string& f : { pwmf, wmf }) {
            std::string svg = f + ".svg";
            EXPECT_EQ(run("wmf2svg -o '" + svg + "' '" + f + "' >/dev/null 2>&1"), 0) << f;
            EXPECT_NE(read_file(svg).size(), 0u) << f;
            std::remove(svg.c_str());
        }
    }
    if (have_tool("emf2svg-conv")) {
        std::string svg = emf + ".svg";
        EXPECT_EQ(run("emf2svg-conv -i '" + emf + "' -o '" + svg + "' >/dev/null 2>&1"), 0);
        EXPECT_NE(read_file(svg).size(), 0u);
        std::remove(svg.c_str());
    }
    for (const std::string& f : { bmp, pwmf, wmf, emf })
        std::remove(f.c_str());
}

TEST(OutputDrawToFile, RefusedRequestsLeaveNoFileAndKeepAnOldOne) {
    ChartWindow cw(100, 80);
    ASSERT_TRUE(cw.g);
    std::string path = tmp_path("kept");
    write_file(path, Bytes{ 'o', 'l', 'd' });
    // Formats run from 1 to 4, so 5 and 0 are just outside on either side.
    EXPECT_EQ(Qel3dDrawToFile(cw.g, path.c_str(), 5), 0);
    EXPECT_EQ(Qel3dDrawToFile(cw.g, path.c_str(), 0), 0);
    EXPECT_EQ(Qel3dDrawToFile(cw.g, "", 1), 0);
    EXPECT_EQ(Qel3dDrawToFile(cw.g, nullptr, 1), 0);
    EXPECT_EQ(Qel3dDrawToFile(nullptr, path.c_str(), 1), 0);
    ASSERT_TRUE(MoveWindow(cw.window, 0, 0, 100, 0, TRUE));
    for (int format : { 1, 2, 3, 4 }) {
        SCOPED_TRACE(testing::Message() << "format=" << format);
        EXPECT_EQ(Qel3dDrawToFile(cw.g, path.c_str(), format), 0);
    }
    // The old content must survive, so a refusal has to come before the target is opened for
    // writing.
    EXPECT_EQ(read_file(path), (Bytes{ 'o', 'l', 'd' }));
    // Only the old file itself matches the prefix; a leftover temporary file beside it would make
    // this 2.
    EXPECT_EQ(files_starting_with(path), 1);
    std::string folder = tmp_path("no-folder") + "/chart";
    // The chart gets its size back, so that the refusals below come from the missing folder and
    // not from an empty chart.
    ASSERT_TRUE(MoveWindow(cw.window, 0, 0, 100, 80, TRUE));
    for (int format : { 1, 2, 3, 4 })
        EXPECT_EQ(Qel3dDrawToFile(cw.g, folder.c_str(), format), 0);
    std::remove(path.c_str());
}

TEST(OutputDrawToFile, MetafilesLeaveNoHandlesBehind) {
    ChartWindow cw(120, 90);
    ASSERT_TRUE(cw.g);
    std::string path = tmp_path("count");
    // Fonts, the back buffer and the palette a metafile asks for exist
    // before counting.
    for (int format : { 1, 2, 3, 4 })
        Qel3dDrawToFile(cw.g, path.c_str(), format);
    int objects = platform_live_gdi_objects(), blocks = platform_live_global_blocks();
    for (int format : { 1, 2, 3, 4 }) {
        SCOPED_TRACE(testing::Message() << "format=" << format);
        // The file from the first round is still there, so this also writes over an existing file
        // in each format.
        ASSERT_EQ(Qel3dDrawToFile(cw.g, path.c_str(), format), 1);
        EXPECT_EQ(platform_live_gdi_objects(), objects);
        EXPECT_EQ(platform_live_global_blocks(), blocks);
    }
    std::remove(path.c_str());
}
// }====

// {==== clipboard

class OutputClipboard : public testing::Test {
protected:
    // Starts with an empty clipboard, because the tests count its formats and it outlives a single
    // test.
    void SetUp() override
    {
        cw.reset(new ChartWindow(200, 150));
        ASSERT_TRUE(cw->g);
        clear_clipboard();
    }
    void TearDown() override
    {
        clear_clipboard();
        cw.reset();
    }
    // EmptyClipboard works only while the clipboard is open, and the matching close lets the next
    // opener in. If it cannot be opened it is left as it is.
    static void clear_clipboard()
    {
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
    }
    std::unique_ptr<ChartWindow> cw;
};

TEST_F(OutputClipboard, DibIsTheBmpWithoutItsFileHeader) {
    ASSERT_EQ(Qel3dCopyToClipboard(cw->g, QEL3D_FORMAT_BITMAP), 1);
    Bytes bmp = dib_bytes(cw->g);
    ASSERT_TRUE(OpenClipboard(nullptr));
    HGLOBAL dib = GetClipboardData(CF_DIB);
    ASSERT_NE(dib, nullptr);
    const BYTE* p = (const BYTE*)GlobalLock(dib);
    ASSERT_NE(p, nullptr);
    // 14 bytes is the BMP file header, which the clipboard form does not carry; from there on the
    // two are compared byte for byte.
    EXPECT_EQ(GlobalSize(dib), bmp.size() - 14);
    EXPECT_TRUE(Bytes(p, p + GlobalSize(dib)) == Bytes(bmp.begin() + 14, bmp.end()));
    // The clipboard owns the block, so it is unlocked but not freed.
    GlobalUnlock(dib);
    EXPECT_EQ(GetClipboardData(CF_PALETTE), nullptr);   // the graph has no palette
    CloseClipboard();
}

TEST_F(OutputClipboard, MetafileFormatsComeWrappedOrAsEnhancedHandles) {
    for (int format : { QEL3D_FORMAT_METAFILE, QEL3D_FORMAT_STANDARD }) {
        SCOPED_TRACE(testing::Message() << "format=" << format);
        ASSERT_EQ(Qel3dCopyToClipboard(cw->g, format), 1);
        ASSERT_TRUE(OpenClipboard(nullptr));
        HGLOBAL block = GetClipboardData(CF_METAFILEPICT);
        ASSERT_NE(block, nullptr);
        const METAFILEPICT* pict = (const METAFILEPICT*)GlobalLock(block);
        ASSERT_NE(pict, nullptr);
        EXPECT_EQ(pict->mm, MM_ANISOTROPIC);
        // With MM_ANISOTROPIC, zero extents suggest no size, which leaves the receiver to choose
        // one.
        EXPECT_EQ(pict->xExt, 0);
        EXPECT_EQ(pict->yExt, 0);
        // With no buffer the call returns the size needed. More than the 18-byte header means that
        // the handle inside the block is still alive and holds records.
        EXPECT_GT(GetMetaFileBitsEx(pict->hMF, 0, nullptr), 18u);
        GlobalUnlock(block);
        // Metafiles carry a palette of the chart's colours: it comes along.
        EXPECT_EQ(CountClipboardFormats(), cw->g->palette ? 2 : 1);
        EXPECT_EQ(IsClipboardFormatAvailable(CF_PALETTE), cw->g->palette != nullptr);
        CloseClipboard();
    }
    ASSERT_EQ(Qel3dCopyToClipboard(cw->g, QEL3D_FORMAT_ENHANCED), 1);
    ASSERT_TRUE(OpenClipboard(nullptr));
    HENHMETAFILE emf = (HENHMETAFILE)GetClipboardData(CF_ENHMETAFILE);
    ENHMETAHEADER h = {};
    ASSERT_GT(GetEnhMetaFileHeader(emf, sizeof h, &h), 0u);
    EXPECT_EQ(h.dSignature, ENHMETA_SIGNATURE);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_METAFILEPICT));   // emptied first
    CloseClipboard();
}

TEST_F(OutputClipboard, FailuresReleaseWhatWasMade) {
    for (int format : { 1, 2, 3, 4 })   // fonts, back buffer and palette exist
        Qel3dCopyToClipboard(cw->g, format);
    clear_clipboard();
    int objects = platform_live_gdi_objects(), blocks = platform_live_global_blocks();
    // Someone else holds the clipboard open.
    ASSERT_TRUE(OpenClipboard(nullptr));
    for (int format : { 1, 2, 3, 4 }) {
        SCOPED_TRACE(testing::Message() << "format=" << format);
        // The data may be ready before the clipboard turns out to be taken. Ownership passes only
        // when the clipboard accepts a handle, so until then the copy has to free the handles
        // itself, and both counts must stay level.
        EXPECT_EQ(Qel3dCopyToClipboard(cw->g, format), 0);
        EXPECT_EQ(platform_live_gdi_objects(), objects);
        EXPECT_EQ(platform_live_global_blocks(), blocks);
    }
    CloseClipboard();
    EXPECT_EQ(Qel3dCopyToClipboard(cw->g, 7), 0);
    EXPECT_EQ(Qel3dCopyToClipboard(nullptr, 1), 0);
    Qel3dGraph* windowless = Qel3dCreateGraph();
    EXPECT_EQ(Qel3dCopyToClipboard(windowless, 1), 0);
    Qel3dDestroyGraph(windowless);
    // The clipboard was emptied before the failures, so a format found now would have come from
    // one of the refused copies.
    EXPECT_EQ(CountClipboardFormats(), 0);
}

TEST_F(OutputClipboard, GraphPaletteGoesAlongAsACopy) {
    // LOGPALETTE has room for one entry; the second follows it directly in memory.
    struct {
        LOGPALETTE head;
        PALETTEENTRY more[1];
    } lp = { { 0x300, 2, { { 1, 2, 3, 0 } } }, { { 4, 5, 6, 0 } } };
    // The test swaps in its own palette and puts this one back at the end, so that the graph is
    // torn down with the palette it had.
    HPALETTE own = cw->g->palette;
    cw->g->palette = CreatePalette(&lp.head);
    ASSERT_EQ(Qel3dCopyToClipboard(cw->g, QEL3D_FORMAT_BITMAP), 1);
    ASSERT_TRUE(OpenClipboard(nullptr));
    HPALETTE pal = (HPALETTE)GetClipboardData(CF_PALETTE);
    ASSERT_NE(pal, nullptr);
    // The handle must differ from the graph's: the clipboard takes ownership of what it is given,
    // and the graph goes on using its own palette.
    EXPECT_NE(pal, cw->g->palette);
    PALETTEENTRY e[2];
    ASSERT_EQ(GetPaletteEntries(pal, 0, 2, e), 2u);
    // The second entry is the one beyond LOGPALETTE's built-in array, so this shows that the whole
    // palette was copied.
    EXPECT_EQ(e[1].peRed, 4);
    EXPECT_EQ(e[1].peBlue, 6);
    CloseClipboard();
    // Only the test's palette is deleted here. The copy belongs to the clipboard and goes when
    // TearDown empties it.
    DeleteObject(cw->g->palette);
    cw->g->palette = own;
}
// }====
