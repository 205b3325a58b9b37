// Capturing a chart in its window: the packed DIB in the display's depth,
// BMP bytes and files, PNG and JPEG of the chart read back by Pillow and
// compared with the back buffer, and what a capture refuses.
#include "output_test_util.h"
#include "resource_test_util.h"

#include "engine/qel3d.h"
#include "engine/qel3d_output.h"
#include "render/capture.h"

#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/user.h"

#include <gtest/gtest.h>

#include <memory>

using namespace outtest;
using namespace restest;

namespace {

// A chart in an engine window of the given client size, on a screen of
// the given depth (restored afterwards).
class OutputCapture : public testing::Test {
protected:
    void open(int width, int height, int depth = 32)
    {
        // chart and g are plain copies of the new ChartWindow's members, so they must be fetched
        // again each time the window is replaced.
        chart_window.reset(new ChartWindow(width, height, depth));
        chart = chart_window->window;
        g = chart_window->g;
        ASSERT_TRUE(chart && g);
    }

    // The back buffer as RGB, top row first, read independently of the
    // capture (a 32-bit top-down GetDIBits).
    Bytes back_buffer_rgb()
    {
        // A negative height asks GetDIBits for the top row first. At 32 bits a pixel the rows need
        // no padding, so the buffer is exactly width x height x 4 bytes.
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = g->width;
        bi.bmiHeader.biHeight = -g->height;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        Bytes bgrx((size_t)g->width * g->height * 4);
        // GetDIBits returns the number of rows copied; anything less than the full height would
        // leave zeros in the picture.
        EXPECT_EQ(GetDIBits(g->mem_dc, g->back_buffer, 0, g->height, bgrx.data(), &bi,
                            DIB_RGB_COLORS),
                  g->height);
        Bytes rgb;
        // Windows stores the colours blue first with an unused fourth byte. This turns them into
        // red, green, blue, the order the decoded images are compared in.
        for (size_t i = 0; i < bgrx.size(); i += 4)
            rgb.insert(rgb.end(), { bgrx[i + 2], bgrx[i + 1], bgrx[i] });
        return rgb;
    }

    // Asks for the size with a null buffer, then fills a buffer of exactly that size. A refused
    // capture gives an empty vector, so callers check the size before indexing.
    Bytes dib_bytes()
    {
        int n = Qel3dSaveDibBytes(g, nullptr, 0);
        Bytes b(n > 0 ? n : 0);
        if (n > 0) {
            EXPECT_EQ(Qel3dSaveDibBytes(g, b.data(), n), n);
        }
        return b;
    }

    // Owns the chart window; chart and g below are only valid while it lives.
    std::unique_ptr<ChartWindow> chart_window;
    HWND chart = nullptr;
    Qel3dGraph* g = nullptr;
};

// Reads four bytes in the machine's own order, which matches the little-endian BMP fields on a
// little-endian host. memcpy avoids an unaligned read, as at offset 10. The caller makes sure at +
// 4 lies inside b.
uint32_t u32_at(const Bytes& b, size_t at)
{
    uint32_t v = 0;
    std::memcpy(&v, &b[at], 4);
    return v;
}

// The picture has more than one colour (the background and the graph
// area's drawing), so that row order and channel order show.
int distinct_colors(const Bytes& rgb)
{
    // Stops at eight colours, so the result is at most 8 and the linear search stays short even
    // for a large picture.
    std::vector<uint32_t> seen;
    for (size_t i = 0; i < rgb.size() && seen.size() < 8; i += 3) {
        uint32_t c = rgb[i] | rgb[i + 1] << 8 | rgb[i + 2] << 16;
        if (std::find(seen.begin(), seen.end(), c) == seen.end())
            seen.push_back(c);
    }
    return (int)seen.size();
}

}  // namespace

TEST_F(OutputCapture, ThirtyTwoBitDisplayGivesADibWithoutColourTable) {
    open(400, 300);
    Bytes b = dib_bytes();
    // 54 is the 14-byte file header plus the 40-byte info header. Stopping here keeps the fixed
    // offsets below inside the buffer.
    ASSERT_GT(b.size(), 54u);
    EXPECT_EQ(u32_at(b, 10), 54u);        // bits right after the headers
    EXPECT_EQ(u32_at(b, 14), 40u);        // info header
    EXPECT_EQ(u32_at(b, 18), 400u);
    EXPECT_EQ(u32_at(b, 22), 300u);       // bottom-up
    // The bit count starts at offset 28, 14 bytes into the info header; its low byte is enough for
    // 32 or 8.
    EXPECT_EQ(b[28], 32);
    EXPECT_EQ(u32_at(b, 30), 0u);         // uncompressed
    // At 32 bits a row is always a multiple of four bytes, so the pixels take 400 x 300 x 4 =
    // 480000 bytes.
    EXPECT_GE(b.size(), 54u + 400 * 300 * 4);
}

TEST_F(OutputCapture, PaletteDisplayGivesTwoHundredFiftySixEntries) {
    open(120, 90, 8);
    Bytes b = dib_bytes();
    // An 8-bit DIB has its colour table between headers and pixels: 54 + 256 x 4 = 1078.
    ASSERT_GT(b.size(), 1078u);
    EXPECT_EQ(b[28], 8);
    EXPECT_EQ(u32_at(b, 10), 1078u);
    // The width of 120 is a multiple of four, so 8-bit rows need no padding and the pixels take
    // 120 x 90 = 10800 bytes.
    EXPECT_GE(b.size(), 1078u + 120 * 90);
    OUTTEST_NEED_PILLOW();
    std::string path = tmp_path("palette.png");
    ASSERT_EQ(Qel3dSavePng(g, path.c_str(), 0), 1);
    Decoded got;
    ASSERT_TRUE(pillow_decode(path, &got));
    // "P" is Pillow's palette mode: the PNG must keep indices and a full table rather than be
    // widened to true colour.
    EXPECT_EQ(got.mode, "P");
    EXPECT_EQ(got.palette, 256);
    EXPECT_TRUE(got.rgb == back_buffer_rgb());
    std::remove(path.c_str());
}

TEST_F(OutputCapture, DecodedImagesEqualTheBackBuffer) {
    OUTTEST_NEED_PILLOW();
    for (int depth : { 32, 8 }) {
        SCOPED_TRACE(testing::Message() << "depth=" << depth);
        // reset(new ...) in open would build the second window before destroying the first.
        // Emptying the pointer first lets the old window restore the screen depth before the next
        // depth is set.
        chart_window.reset();
        open(160, 120, depth);
        std::string bmp = tmp_path("chart.bmp"), png = tmp_path("chart.png"),
                    jpg = tmp_path("chart.jpg");
        ASSERT_EQ(write_bmp_file(g, bmp.c_str()), 1);
        ASSERT_EQ(Qel3dSavePng(g, png.c_str(), 1), 1);
        ASSERT_EQ(Qel3dSaveJpeg(g, jpg.c_str(), 90, 0, 0, 0), 1);
        Bytes want = back_buffer_rgb();
        EXPECT_GE(distinct_colors(want), 2);
        // BMP and PNG are lossless, so each pixel has to match. The JPEG below is only held to a
        // signal-to-noise ratio above 25 dB.
        for (const std::string& path : { bmp, png }) {
            Decoded got;
            ASSERT_TRUE(pillow_decode(path, &got)) << path;
            EXPECT_EQ(got.width, 160);
            EXPECT_EQ(got.height, 120);
            EXPECT_TRUE(got.rgb == want) << path;
        }
        Decoded got;
        ASSERT_TRUE(pillow_decode(jpg, &got));
        EXPECT_GT(psnr(got.rgb, want), 25.0);
        for (const std::string& path : { bmp, png, jpg })
            std::remove(path.c_str());
    }
}

TEST_F(OutputCapture, FileAndByteFormsOfTheChartAreIdentical) {
    open(200, 150);
    // Pairs the file form and the byte form of one format. The lambdas capture nothing, so they
    // convert to plain function pointers, and each pair fixes the same quality and flags for both
    // forms; otherwise the bytes could differ for a good reason.
    struct Case {
        const char* name;
        int (*file)(Qel3dGraph*, const char*);
        int (*bytes)(Qel3dGraph*, void*, int);
    };
    const Case cases[] = {
        { "bmp", [](Qel3dGraph* g, const char* f) { return write_bmp_file(g, f); },
          [](Qel3dGraph* g, void* b, int n) { return Qel3dSaveDibBytes(g, b, n); } },
        { "png", [](Qel3dGraph* g, const char* f) { return Qel3dSavePng(g, f, 0); },
          [](Qel3dGraph* g, void* b, int n) { return Qel3dSavePngBytes(g, b, n, 0); } },
        { "png-interlaced", [](Qel3dGraph* g, const char* f) { return Qel3dSavePng(g, f, -1); },
          [](Qel3dGraph* g, void* b, int n) { return Qel3dSavePngBytes(g, b, n, -1); } },
        { "jpeg", [](Qel3dGraph* g, const char* f) { return Qel3dSaveJpeg(g, f, 80, 0, -1, 0); },
          [](Qel3dGraph* g, void* b, int n) { return Qel3dSaveJpegBytes(g, b, n, 80, 0, -1, 0); } },
        { "jpeg-grey", [](Qel3dGraph* g, const char* f) { return Qel3dSaveJpeg(g, f, 50, 1, 0, 1); },
          [](Qel3dGraph* g, void* b, int n) { return Qel3dSaveJpegBytes(g, b, n, 50, 1, 0, 1); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = tmp_path(c.name);
        ASSERT_EQ(c.file(g, path.c_str()), 1);
        int n = c.bytes(g, nullptr, 0);
        ASSERT_GT(n, 0);
        EXPECT_EQ(c.bytes(g, nullptr, 12345), n);   // no buffer: a size query
        Bytes exact(n);
        EXPECT_EQ(c.bytes(g, exact.data(), n), n);
        EXPECT_TRUE(read_file(path) == exact);
        // One byte too small, filled with a pattern so that any write would show. Every format
        // must return 0 here, but only the BMP form is also held to leaving the buffer alone.
        Bytes shorter(n - 1, 0x5A);
        EXPECT_EQ(c.bytes(g, shorter.data(), n - 1), 0);
        if (std::string(c.name) == "bmp") {   // left untouched
            EXPECT_TRUE(shorter == Bytes(n - 1, 0x5A));
        }
        std::remove(path.c_str());
    }
}

TEST_F(OutputCapture, ChartWithoutDoubleBufferingIsCapturedAndStaysSo) {
    open(100, 80);
    Qel3dSetValues(g, DOUBLE_BUFFER, 0, 0);
    EXPECT_GT(Qel3dSaveDibBytes(g, nullptr, 0), 0);
    EXPECT_EQ(get_int(g, DOUBLE_BUFFER), 0);
    // The capture needs a back buffer to read from, so it makes one even though the setting stays
    // off.
    EXPECT_NE(g->back_buffer, nullptr);
    EXPECT_EQ(g->dc, nullptr);   // the window's context was given back
}

TEST_F(OutputCapture, ZeroSizeChartsAndWindowlessGraphsAreRefused) {
    open(100, 80);
    ASSERT_TRUE(MoveWindow(chart, 0, 0, 0, 0, TRUE));
    // The move has to reach the graph as a resize; without this check the refusals below could
    // pass for another reason.
    ASSERT_EQ(g->width, 0);
    Qel3dGraph* windowless = Qel3dCreateGraph();
    // The cast gives the list one element type; a bare nullptr would stop the type of the braced
    // list from being deduced.
    for (Qel3dGraph* graph : { g, windowless, (Qel3dGraph*)nullptr }) {
        std::string path = tmp_path("empty");
        Bytes buf(64);
        EXPECT_EQ(Qel3dSaveDibBytes(graph, nullptr, 0), 0);
        EXPECT_EQ(Qel3dSavePngBytes(graph, buf.data(), 64, 0), 0);
        EXPECT_EQ(Qel3dSaveJpegBytes(graph, nullptr, 0, 75, 0, 0, 0), 0);
        EXPECT_EQ(Qel3dSavePng(graph, path.c_str(), 0), 0);
        EXPECT_EQ(Qel3dSaveJpeg(graph, path.c_str(), 75, 0, 0, 0), 0);
        EXPECT_EQ(write_bmp_file(graph, path.c_str()), 0);
        // Counts by prefix, so a temporary file named after the target would be noticed as well as
        // the target itself.
        EXPECT_EQ(files_starting_with(path), 0);
    }
    Qel3dDestroyGraph(windowless);
}

TEST_F(OutputCapture, BadArgumentsOfTheEntryPointsGiveZero) {
    // The chart itself can be captured, so each 0 below comes from the bad argument: an empty or
    // null path, or a negative size with a real buffer.
    open(60, 40);
    Bytes buf(16);
    EXPECT_EQ(Qel3dSavePng(g, "", 0), 0);
    EXPECT_EQ(Qel3dSavePng(g, nullptr, 0), 0);
    EXPECT_EQ(Qel3dSaveJpeg(g, "", 75, 0, 0, 0), 0);
    EXPECT_EQ(Qel3dSaveJpeg(g, nullptr, 75, 0, 0, 0), 0);
    EXPECT_EQ(Qel3dSavePngBytes(g, buf.data(), -5, 0), 0);
    EXPECT_EQ(Qel3dSaveJpegBytes(g, buf.data(), -5, 75, 0, 0, 0), 0);
    EXPECT_EQ(Qel3dSaveDibBytes(g, buf.data(), -5), 0);
}

TEST_F(OutputCapture, FailedAllocationsLeaveNothingBehind) {
    open(64, 48);
    dib_bytes();   // the back buffer and fonts exist before counting
    int blocks = platform_live_global_blocks();
    int objects = platform_live_gdi_objects();
    // Fail each allocation of a capture in turn until one gets through.
    bool done = false;
    // If a capture makes three allocations, n = 1 to 3 each fail one of them and n = 4 gets
    // through and ends the loop. The limit of 50 keeps a capture that never succeeds from looping
    // forever.
    for (int n = 1; n < 50 && !done; n++) {
        SCOPED_TRACE(testing::Message() << "failing allocation " << n);
        platform_fail_nth_alloc(n);
        Qel3dDib dib;
        int ok = capture_dib(g, &dib);
        // Disarmed at once, so that a failure still pending after a successful capture cannot hit
        // a later allocation.
        platform_fail_nth_alloc(0);
        if (ok) {
            done = true;
            free_dib(&dib);
        }
        // After a failed capture the test frees nothing, so capture_dib has to release its partial
        // work itself. After a success free_dib must bring both counts back.
        EXPECT_EQ(platform_live_global_blocks(), blocks);
        EXPECT_EQ(platform_live_gdi_objects(), objects);
    }
    EXPECT_TRUE(done);
}

TEST_F(OutputCapture, PaletteCopiesHaveTheSameEntries) {
    open(32, 32);
    EXPECT_EQ(copy_palette(nullptr), nullptr);
    // LOGPALETTE ends in an array of one entry. The two entries that follow it in memory complete
    // the three announced in the header.
    struct {
        LOGPALETTE head;
        PALETTEENTRY more[2];
    } lp = { { 0x300, 3, { { 10, 20, 30, 0 } } }, { { 40, 50, 60, 0 }, { 70, 80, 90, 0 } } };
    HPALETTE pal = CreatePalette(&lp.head);
    HPALETTE copy = copy_palette(pal);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, pal);
    PALETTEENTRY a[3], b[3];
    ASSERT_EQ(GetPaletteEntries(copy, 0, 3, b), 3u);
    GetPaletteEntries(pal, 0, 3, a);
    EXPECT_EQ(std::memcmp(a, b, sizeof a), 0);
    DeleteObject(copy);
    DeleteObject(pal);
    // Without a palette of its own the graph gives none for the clipboard.
    EXPECT_EQ(clipboard_data(g, CF_PALETTE), nullptr);
    EXPECT_EQ(clipboard_data(g, CF_TEXT), nullptr);
    HGLOBAL dib = clipboard_data(g, CF_DIB);
    ASSERT_NE(dib, nullptr);
    // The clipboard form is the BMP without its 14-byte file header, hence the difference.
    EXPECT_EQ(GlobalSize(dib) + 14, (size_t)Qel3dSaveDibBytes(g, nullptr, 0));
    // The block was never handed to the clipboard, so it still belongs to the caller.
    GlobalFree(dib);
}
