// gdi_dib_test.cpp - StretchDIBits, SetDIBitsToDevice, GetDIBits and
// SetDIBits at every depth, bottom-up and top-down.
#include "gdi_canvas.h"

#include <cstring>
#include <vector>

namespace {

// Colours every DIB depth (and the 16-colour table) holds exactly.
const COLORREF kColours[8] = {RGB(0, 0, 0),     RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(0, 0, 255),
                              RGB(255, 255, 0), RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255)};

// Each step right adds 3 to the index and each step down adds 5, modulo 8, so neighbours in a row
// or column differ: (1, 0) is entry 3, blue, and (0, 1) is entry 5, magenta.
COLORREF expected(int x, int y) { return kColours[(x * 3 + y * 5) % 8]; }

// A test DIB: header, table, bits; built and read by this independent code.
struct Dib {
    // The table follows the header with no gap, as the calls expect of a packed BITMAPINFO. Owning
    // both parts in vectors gives a copied Dib its own memory, and bmi() looks the address up anew
    // on each call.
    std::vector<uint8_t> info;   // BITMAPINFOHEADER + colour table
    std::vector<uint8_t> bits;
    int w, h, bpp;
    bool bottom_up;
    // Rows are padded to whole 32-bit units: 7 pixels at 24 bits need 168 bits, (168 + 31) / 32 =
    // 6 units, so 24 bytes, 3 of them padding.
    int stride() const { return ((w * bpp + 31) / 32) * 4; }
    BITMAPINFO* bmi() { return reinterpret_cast<BITMAPINFO*>(info.data()); }
    BITMAPINFOHEADER& hdr() { return bmi()->bmiHeader; }

    Dib(int w_, int h_, int bpp_, bool bottom_up_) : w(w_), h(h_), bpp(bpp_), bottom_up(bottom_up_)
    {
        int n = bpp <= 8 ? 1 << bpp : 0;
        // Zeroing leaves biClrUsed at 0, which stands for a full table at the indexed depths, and
        // biSizeImage at 0, which BI_RGB permits.
        info.assign(sizeof(BITMAPINFOHEADER) + 4 * (size_t)n, 0);
        BITMAPINFOHEADER& b = hdr();
        b.biSize = sizeof(BITMAPINFOHEADER);
        b.biWidth = w;
        b.biHeight = bottom_up ? h : -h;
        b.biPlanes = 1;
        b.biBitCount = (WORD)bpp;
        b.biCompression = BI_RGB;
        // table: the 8 colours, for 1 bit black and white
        for (int i = 0; i < n; i++) {
            COLORREF c = bpp == 1 ? (i ? RGB(255, 255, 255) : 0) : kColours[i % 8];
            // Entries are RGBQUADs, so blue comes first, and the fourth byte stays 0. From entry 8
            // on the colours repeat: entry 255 is kColours[7], white.
            uint8_t* q = info.data() + sizeof(BITMAPINFOHEADER) + 4 * i;
            q[0] = GetBValue(c);
            q[1] = GetGValue(c);
            q[2] = GetRValue(c);
        }
        // put() ORs the pixels of 1 and 4 bits into place, so it needs these zeros and may write
        // each pixel only once at those depths.
        bits.assign((size_t)stride() * h, 0);
    }
    // Takes y counted from the top of the image in both orientations: with h = 5, image row 0 is
    // buffer row 4 when bottom-up and 0 when top-down. Callers of put() and get() need not know
    // the layout.
    uint8_t* row(int y) { return bits.data() + (size_t)stride() * (bottom_up ? h - 1 - y : y); }
    COLORREF table(int i)
    {
        const uint8_t* q = info.data() + sizeof(BITMAPINFOHEADER) + 4 * i;
        return RGB(q[2], q[1], q[0]);
    }
    // Depths up to 8 store index and ignore c; deeper ones store c and ignore index.
    void put(int x, int y, COLORREF c, int index)
    {
        uint8_t* r = row(y);
        switch (bpp) {
        // The leftmost pixel sits in the highest bit: x = 0 is shifted by 7, x = 7 by 0. At 4 bits
        // the even pixel takes the high half of the byte.
        case 1: r[x / 8] |= (uint8_t)((index & 1) << (7 - x % 8)); break;
        case 4: r[x / 2] |= (uint8_t)(index << (x % 2 ? 0 : 4)); break;
        case 8: r[x] = (uint8_t)index; break;
        case 16: {
            // Five bits per channel with red on top, low byte first: magenta packs to 0x7C1F and
            // is stored as 0x1F, 0x7C.
            int v = (GetRValue(c) >> 3) << 10 | (GetGValue(c) >> 3) << 5 | (GetBValue(c) >> 3);
            r[2 * x] = (uint8_t)v;
            r[2 * x + 1] = (uint8_t)(v >> 8);
            break;
        }
        case 24: r[3 * x] = GetBValue(c); r[3 * x + 1] = GetGValue(c); r[3 * x + 2] = GetRValue(c); break;
        default: r[4 * x] = GetBValue(c); r[4 * x + 1] = GetGValue(c); r[4 * x + 2] = GetRValue(c); break;
        }
    }
    COLORREF get(int x, int y)
    {
        const uint8_t* r = row(y);
        switch (bpp) {
        case 1: return table((r[x / 8] >> (7 - x % 8)) & 1);
        case 4: return table((r[x / 2] >> (x % 2 ? 0 : 4)) & 15);
        case 8: return table(r[x]);
        case 16: {
            int v = r[2 * x] | r[2 * x + 1] << 8;
            // Copies the top three bits into the low end, so 31 widens to 248 | 7 = 255 and 0
            // stays 0. The test colours have only 0 and 255 in their channels, which is why 16
            // bits return them exactly.
            auto ex = [](int c5) { return (c5 << 3) | (c5 >> 2); };
            return RGB(ex((v >> 10) & 31), ex((v >> 5) & 31), ex(v & 31));
        }
        case 24: return RGB(r[3 * x + 2], r[3 * x + 1], r[3 * x]);
        default: return RGB(r[4 * x + 2], r[4 * x + 1], r[4 * x]);
        }
    }
    // colour of (x, y) for this depth: 1 bit holds black and white only
    static COLORREF colour_for(int bpp, int x, int y)
    {
        COLORREF c = expected(x, y);
        // Red decides at 1 bit: red, yellow, magenta and white become white, the other four black.
        return bpp == 1 ? (GetRValue(c) ? RGB(255, 255, 255) : 0) : c;
    }
    void fill()
    {
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                COLORREF c = colour_for(bpp, x, y);
                // Must agree with colour_for(): the table holds kColours in order, so the formula
                // of expected() is itself the index.
                int index = bpp == 1 ? (c ? 1 : 0) : (x * 3 + y * 5) % 8;
                put(x, y, c, index);
            }
    }
};

const int kDepths[] = {1, 4, 8, 16, 24, 32};

TEST(GdiDib, StretchDIBitsThenGetDIBitsRoundTrip) {
    for (int bpp : kDepths)
        for (bool bottom_up : {true, false}) {
            SCOPED_TRACE(testing::Message() << bpp << " bpp, " << (bottom_up ? "bottom-up" : "top-down"));
            Dib in(7, 5, bpp, bottom_up);
            in.fill();
            // The background is no entry of kColours, so a pixel the call leaves unpainted fails
            // the comparison.
            GdiCanvas c(7, 5, 32, RGB(1, 2, 3));
            ASSERT_EQ(StretchDIBits(c.dc, 0, 0, 7, 5, 0, 0, 7, 5, in.bits.data(), in.bmi(), DIB_RGB_COLORS, SRCCOPY), 5);
            for (int y = 0; y < 5; y++)
                for (int x = 0; x < 7; x++)
                    ASSERT_EQ(c.at(x, y), Dib::colour_for(bpp, x, y)) << x << "," << y;
            // read back at the same depth and orientation
            Dib out(7, 5, bpp, bottom_up);
            SelectObject(c.dc, c.old);   // the platform wants the bitmap free
            ASSERT_EQ(GetDIBits(c.dc, c.bm, 0, 5, out.bits.data(), out.bmi(), DIB_RGB_COLORS), 5);
            SelectObject(c.dc, c.bm);
            // The header went in with biSizeImage 0; the call fills it in, for instance 24 * 5 =
            // 120 at 24 bits.
            EXPECT_EQ(out.hdr().biSizeImage, (DWORD)(out.stride() * 5));
            // Pixels are compared as colours through the returned table, so the test does not
            // depend on which indices were chosen.
            for (int y = 0; y < 5; y++)
                for (int x = 0; x < 7; x++)
                    ASSERT_EQ(out.get(x, y), Dib::colour_for(bpp, x, y)) << x << "," << y;
        }
}

TEST(GdiDib, BottomUpSourceRectangleStartsAtTheLowerLeft) {
    for (bool bottom_up : {true, false}) {
        Dib in(4, 4, 32, bottom_up);
        in.fill();
        GdiCanvas c(2, 2, 32);
        ASSERT_EQ(StretchDIBits(c.dc, 0, 0, 2, 2, 1, 0, 2, 2, in.bits.data(), in.bmi(), DIB_RGB_COLORS, SRCCOPY), 2);
        // bottom-up: sy = 0 is the bottom row, so image rows 2 and 3 show
        int top = bottom_up ? 2 : 0;
        SCOPED_TRACE(bottom_up ? "bottom-up" : "top-down");
        // The index is (1 * 3 + 2 * 5) % 8 = 5, magenta, when bottom-up, and 3, blue, when
        // top-down.
        EXPECT_EQ(c.at(0, 0), expected(1, top));
        EXPECT_EQ(c.at(1, 1), expected(2, top + 1));
    }
}

TEST(GdiDib, StretchDIBitsScalesAndMirrors) {
    Dib in(2, 2, 24, true);
    in.fill();
    GdiCanvas c(4, 4, 32);
    // The result counts source scan lines, 2, not the 4 rows painted.
    ASSERT_EQ(StretchDIBits(c.dc, 0, 0, 4, 4, 0, 0, 2, 2, in.bits.data(), in.bmi(), DIB_RGB_COLORS, SRCCOPY), 2);
    EXPECT_EQ(c.at(0, 0), expected(0, 0));
    EXPECT_EQ(c.at(1, 1), expected(0, 0));
    EXPECT_EQ(c.at(3, 3), expected(1, 1));
    GdiCanvas m(2, 2, 32);
    // A width of -2 from x = 2 covers columns 1 and 0, so source column 1 lands in column 0.
    ASSERT_EQ(StretchDIBits(m.dc, 2, 0, -2, 2, 0, 0, 2, 2, in.bits.data(), in.bmi(), DIB_RGB_COLORS, SRCCOPY), 2);
    EXPECT_EQ(m.at(0, 0), expected(1, 0));
}

TEST(GdiDib, GetDIBitsSizeQueryCompletesTheHeader) {
    GdiCanvas c(10, 3, 32);
    SelectObject(c.dc, c.old);
    BITMAPINFOHEADER h = {};
    // biBitCount stays 0, which with a null buffer asks only for the bitmap's own format.
    h.biSize = sizeof h;
    ASSERT_NE(GetDIBits(c.dc, c.bm, 0, 3, nullptr, reinterpret_cast<BITMAPINFO*>(&h), DIB_RGB_COLORS), 0);
    EXPECT_EQ(h.biWidth, 10);
    EXPECT_EQ(h.biHeight, 3);
    EXPECT_EQ(h.biBitCount, 32);
    EXPECT_EQ(h.biSizeImage, 10u * 4 * 3);
    // with a depth asked for: the image size and the table
    Dib d(10, 3, 8, true);
    d.hdr().biSizeImage = 0;
    // The filler makes sure the entries checked below were written by the call and not left by the
    // constructor.
    std::memset(d.info.data() + sizeof(BITMAPINFOHEADER), 0x77, 4 * 256);
    ASSERT_NE(GetDIBits(c.dc, c.bm, 0, 3, nullptr, d.bmi(), DIB_RGB_COLORS), 0);
    EXPECT_EQ(d.hdr().biSizeImage, 12u * 3);
    EXPECT_EQ(d.table(0), RGB(0, 0, 0));
    EXPECT_EQ(d.table(255), RGB(255, 255, 255));
    SelectObject(c.dc, c.bm);
}

TEST(GdiDib, BadHeadersFailCleanly) {
    GdiCanvas c(4, 4, 32);
    Dib d(4, 4, 24, true);
    struct Case { const char* name; void (*spoil)(BITMAPINFOHEADER&); };
    // Each entry breaks one field of a valid header. The 4 rows of 12 bytes need 48, so an image
    // size of 10 is too small; a width of 1 << 30 at 24 bits takes the row's bit count past 32
    // bits.
    const Case cases[] = {
        {"size", [](BITMAPINFOHEADER& h) { h.biSize = 12; }},
        {"width", [](BITMAPINFOHEADER& h) { h.biWidth = 0; }},
        {"height", [](BITMAPINFOHEADER& h) { h.biHeight = 0; }},
        {"huge", [](BITMAPINFOHEADER& h) { h.biWidth = 1 << 30; }},
        {"depth", [](BITMAPINFOHEADER& h) { h.biBitCount = 7; }},
        {"planes", [](BITMAPINFOHEADER& h) { h.biPlanes = 3; }},
        {"compression", [](BITMAPINFOHEADER& h) { h.biCompression = BI_RLE8; }},
        {"image size", [](BITMAPINFOHEADER& h) { h.biSizeImage = 10; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Dib bad = d;
        k.spoil(bad.hdr());
        EXPECT_EQ(StretchDIBits(c.dc, 0, 0, 4, 4, 0, 0, 4, 4, bad.bits.data(), bad.bmi(), DIB_RGB_COLORS, SRCCOPY), 0);
        EXPECT_EQ(SetDIBits(c.dc, c.bm, 0, 4, bad.bits.data(), bad.bmi(), DIB_RGB_COLORS), 0);
    }
    Dib pal(4, 4, 8, true);
    // 8 bits can address 256 entries at most.
    pal.hdr().biClrUsed = 300;
    EXPECT_EQ(StretchDIBits(c.dc, 0, 0, 4, 4, 0, 0, 4, 4, pal.bits.data(), pal.bmi(), DIB_RGB_COLORS, SRCCOPY), 0);
    EXPECT_EQ(StretchDIBits(c.dc, 0, 0, 4, 4, 0, 0, 4, 4, nullptr, d.bmi(), DIB_RGB_COLORS, SRCCOPY), 0);
    EXPECT_EQ(StretchDIBits(c.dc, 0, 0, 4, 4, 0, 0, 4, 4, d.bits.data(), nullptr, DIB_RGB_COLORS, SRCCOPY), 0);
    EXPECT_EQ(StretchDIBits(nullptr, 0, 0, 4, 4, 0, 0, 4, 4, d.bits.data(), d.bmi(), DIB_RGB_COLORS, SRCCOPY), 0);
    EXPECT_EQ(GetDIBits(c.dc, nullptr, 0, 4, d.bits.data(), d.bmi(), DIB_RGB_COLORS), 0);
}

TEST(GdiDib, SetDIBitsAndSetDIBitsToDeviceWriteScanLines) {
    for (bool bottom_up : {true, false}) {
        SCOPED_TRACE(bottom_up ? "bottom-up" : "top-down");
        Dib in(3, 4, 32, bottom_up);
        in.fill();
        GdiCanvas c(3, 4, 32, RGB(1, 1, 1));
        SelectObject(c.dc, c.old);
        ASSERT_EQ(SetDIBits(c.dc, c.bm, 0, 4, in.bits.data(), in.bmi(), DIB_RGB_COLORS), 4);
        SelectObject(c.dc, c.bm);
        for (int y = 0; y < 4; y++)
            EXPECT_EQ(c.at(2, y), expected(2, y));
        // two scan lines starting at scan line 1 of the DIB
        GdiCanvas d(3, 4, 32, RGB(1, 1, 1));
        int first = 1;   // the buffer starts with scan line 1 either way
        const uint8_t* part = in.bits.data() + (size_t)in.stride() * first;
        ASSERT_EQ(SetDIBitsToDevice(d.dc, 0, 0, 3, 4, 0, 0, 1, 2, part, in.bmi(), DIB_RGB_COLORS), 2);
        int r1 = bottom_up ? 2 : 1, r2 = bottom_up ? 1 : 2;   // image rows of scan lines 1 and 2
        EXPECT_EQ(d.at(0, r1), expected(0, r1));
        EXPECT_EQ(d.at(0, r2), expected(0, r2));
        EXPECT_EQ(d.at(0, 0), RGB(1, 1, 1));
        EXPECT_EQ(d.at(0, 3), RGB(1, 1, 1));
    }
}

TEST(GdiDib, GetBitmapBitsGivesWordAlignedRows) {
    const WORD rows[2] = {0x80C0, 0x0001};   // bytes 0xC0 0x80, 0x01 0x00
    HBITMAP bm = CreateBitmap(9, 2, 1, 1, rows);
    uint8_t out[4] = {};
    // A null buffer asks for the size: 9 pixels round up to 2 bytes a row, times 2 rows.
    EXPECT_EQ(GetBitmapBits(bm, 0, nullptr), 4);
    ASSERT_EQ(GetBitmapBits(bm, sizeof out, out), 4);
    EXPECT_EQ(out[0], 0xC0);
    EXPECT_EQ(out[1], 0x80);
    EXPECT_EQ(out[2], 0x01);
    DeleteObject(bm);
    // deeper rows are widened to the layer's 32 bits on the way in
    const unsigned char rgb24[8] = {0x30, 0x20, 0x10, 0x03, 0x02, 0x01, 0, 0};   // B, G, R per pixel
    HBITMAP deep = CreateBitmap(2, 1, 1, 24, rgb24);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, deep);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(1, 2, 3));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(deep);
}

}  // namespace

namespace {

TEST(GdiDibSection, CallerMemoryAndDrawingAreTheSamePixels) {
    for (bool bottom_up : {true, false}) {
        SCOPED_TRACE(bottom_up ? "bottom-up" : "top-down");
        BITMAPINFO bi = {};
        bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 3, bottom_up ? 2 : -2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        HBITMAP bm = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        ASSERT_NE(bm, nullptr);
        ASSERT_NE(bits, nullptr);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bm);
        SetPixel(dc, 0, 0, RGB(1, 2, 3));   // top-left
        // Each row is three 32-bit pixels, so an index is memory row * 3 + x. Pixels read
        // 0x00RRGGBB, while COLORREF has red in its low byte.
        auto* px = static_cast<uint32_t*>(bits);
        // memory rows run bottom-up in a bottom-up section: the top row is last
        EXPECT_EQ(px[bottom_up ? 3 : 0], 0x010203u);
        px[bottom_up ? 2 : 5] = 0x00FF8000;   // bottom-right
        EXPECT_EQ(GetPixel(dc, 2, 1), RGB(0xFF, 0x80, 0));
        DIBSECTION ds = {};
        // Asking for the full DIBSECTION size brings the header as well as the BITMAP part.
        ASSERT_EQ(GetObjectA(bm, sizeof ds, &ds), (int)sizeof ds);
        EXPECT_EQ(ds.dsBm.bmBits, bits);
        EXPECT_EQ(ds.dsBmih.biHeight, bottom_up ? 2 : -2);
        EXPECT_EQ(ds.dsBmih.biBitCount, 32);
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bm);
    }
}

TEST(GdiDibSection, IndexedSectionsUseTheirTableAndOddDepthsAreRefused) {
    Dib d(4, 2, 8, true);
    void* bits = nullptr;
    HBITMAP bm = CreateDIBSection(nullptr, d.bmi(), DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bm, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bm);
    // Entries 5, 13, 21 and so on are all magenta; the next check expects the first of them.
    EXPECT_EQ(SetPixel(dc, 1, 1, RGB(250, 0, 250)), RGB(255, 0, 255));   // nearest table entry
    EXPECT_EQ(static_cast<uint8_t*>(bits)[1], 5);                       // bottom row first: index 5
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bm);
    for (int bpp : {4, 16, 24}) {
        Dib odd(4, 2, bpp, true);
        // A known non-null address serves as the marker.
        bits = &bm;
        EXPECT_EQ(CreateDIBSection(nullptr, odd.bmi(), DIB_RGB_COLORS, &bits, nullptr, 0), nullptr) << bpp;
        EXPECT_EQ(bits, (void*)&bm);   // untouched on failure
    }
    EXPECT_EQ(CreateDIBSection(nullptr, nullptr, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
}

}  // namespace
