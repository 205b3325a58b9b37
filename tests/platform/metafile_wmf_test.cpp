// metafile_wmf_test.cpp - Windows metafiles: the recording context, the
// object table, the bits and files (placeable or not), playback against
// direct drawing, the conversion to an enhanced metafile, and an independent
// reader.
#include "gdi_canvas.h"
#include "metafile_scene.h"
#include "platform/user.h"

#include <cstring>
#include <fstream>
#include <functional>
#include <vector>

namespace {

// Records the shared scene and hands back the closed metafile, in memory when file is null,
// otherwise written to that path. CloseMetaFile ends the recording context, so the returned handle
// is what remains to release, and the caller must pass it to DeleteMetaFile.
HMETAFILE record_wmf(const char* file = nullptr)
{
    HDC mf = CreateMetaFileA(file);
    EXPECT_NE(mf, nullptr);
    draw_scene(mf, true);
    return CloseMetaFile(mf);
}

// Asks twice: with a null buffer GetMetaFileBitsEx answers the size, then it copies that many
// bytes. The handle stays valid and still belongs to the caller.
std::vector<uint8_t> bits_of(HMETAFILE mf)
{
    std::vector<uint8_t> b(GetMetaFileBitsEx(mf, 0, nullptr));
    GetMetaFileBitsEx(mf, (UINT)b.size(), b.data());
    return b;
}

// Metafile words are little-endian, so the bytes 2D 01 read as 0x012D. Both readers index
// directly: the caller must keep at + 1 (or at + 3 for u32) inside the vector.
uint16_t u16(const std::vector<uint8_t>& b, size_t at) { return (uint16_t)(b[at] | b[at + 1] << 8); }
uint32_t u32(const std::vector<uint8_t>& b, size_t at) { return u16(b, at) | (uint32_t)u16(b, at + 2) << 16; }

// Counts unequal pixels over the scene's area, so both canvases must be at least kSceneW by
// kSceneH. Zero means the same picture.
int differing(const GdiCanvas& a, const GdiCanvas& b)
{
    int n = 0;
    for (int y = 0; y < kSceneH; y++)
        for (int x = 0; x < kSceneW; x++)
            n += a.at(x, y) != b.at(x, y);
    return n;
}

// Pixels that differ between `draw` on a canvas and `draw` recorded and
// played on another; -1 when the drawing lacks `ink` (it would show nothing).
int played_differs(const std::function<void(HDC)>& draw, COLORREF ink)
{
    GdiCanvas direct(kSceneW, kSceneH), played(kSceneW, kSceneH);
    draw(direct.dc);
    HDC mf = CreateMetaFileA(nullptr);
    draw(mf);
    HMETAFILE h = CloseMetaFile(mf);
    // The result is kept rather than asserted, so that the metafile is deleted on the failure path
    // as well.
    bool ok = PlayMetaFile(played.dc, h);
    DeleteMetaFile(h);
    // Two blank canvases would compare equal. Demanding at least one pixel of ink on the direct
    // canvas keeps a drawing that paints nothing from passing.
    if (!ok || direct.count(ink, kSceneW, kSceneH) == 0)
        return -1;
    return differing(direct, played);
}

// The 22-byte placeable header, field by field, then the metafile.
std::vector<uint8_t> placeable(const std::vector<uint8_t>& wmf, int right, int bottom, int inch)
{
    std::vector<uint8_t> out;
    auto put16 = [&](uint16_t v) { out.push_back((uint8_t)v), out.push_back((uint8_t)(v >> 8)); };
    // The signature 0x9AC6CDD7 goes low word first, then a zero handle and the box as left, top,
    // right, bottom with its origin at zero.
    put16(0xCDD7), put16(0x9AC6), put16(0), put16(0), put16(0), put16((uint16_t)right), put16((uint16_t)bottom);
    put16((uint16_t)inch), put16(0), put16(0);
    uint16_t sum = 0;
    // The checksum is the XOR of the ten words before it, bytes 0 to 19. With its own two bytes
    // the header reaches 22, and it has to be computed before the metafile is appended.
    for (size_t i = 0; i < 20; i += 2)
        sum ^= u16(out, i);
    put16(sum);
    out.insert(out.end(), wmf.begin(), wmf.end());
    return out;
}

TEST(MetafileWmf, ContextIsAMetafileDevice)
{
    HDC mf = CreateMetaFileA(nullptr);
    ASSERT_NE(mf, nullptr);
    EXPECT_EQ(GetObjectType(mf), (DWORD)OBJ_METADC);
    EXPECT_EQ(GetDeviceCaps(mf, TECHNOLOGY), DT_METAFILE);
    // A metafile has no surface of its own, so its pixel and millimetre sizes are expected to be
    // zero, while the resolution must stay usable as a divisor.
    EXPECT_EQ(GetDeviceCaps(mf, HORZRES), 0);
    EXPECT_EQ(GetDeviceCaps(mf, VERTRES), 0);
    EXPECT_EQ(GetDeviceCaps(mf, HORZSIZE), 0);
    EXPECT_EQ(GetDeviceCaps(mf, LOGPIXELSY), 96);   // the screen's: callers divide by it
    DeleteMetaFile(CloseMetaFile(mf));
}

TEST(MetafileWmf, HeaderAndRecordsAreSound)
{
    HMETAFILE mf = record_wmf();
    ASSERT_NE(mf, nullptr);
    std::vector<uint8_t> b = bits_of(mf);
    ASSERT_GE(b.size(), 18u);
    // the signature readers look for: type 1, header 9 words, version 0x300
    const uint8_t sig[6] = {1, 0, 9, 0, 0, 3};
    EXPECT_EQ(std::memcmp(b.data(), sig, 6), 0);
    // The size field at byte 6 counts 16-bit words, header included, hence the doubling.
    EXPECT_EQ(u32(b, 6) * 2, b.size());
    size_t at = 18;
    uint32_t largest = 0;
    // Starts at a value that is not the end record's, so a file without a single record fails the
    // check after the loop.
    uint16_t function = 0xFFFF;
    while (at + 6 <= b.size()) {
        uint32_t words = u32(b, at);
        // A record holds at least a two-word size and a one-word function. Stopping here on less
        // also keeps a size of zero from looping forever.
        ASSERT_GE(words, 3u);
        largest = std::max(largest, words);
        function = u16(b, at + 4);
        at += 2 * words;
    }
    // Landing exactly on the end shows that the record sizes add up to the whole file, with no
    // stray bytes and no record running past it.
    EXPECT_EQ(at, b.size());
    // The last record seen must be the end record, whose function is 0.
    EXPECT_EQ(function, 0);
    // The header's field at byte 12 names the longest record in words, which readers use to size
    // their buffer.
    EXPECT_EQ(u32(b, 12), largest);
    EXPECT_GE(u16(b, 10), 2);   // objects
    DeleteMetaFile(mf);
}

// Slots are not stored in the creation records, so a player works them out by taking the lowest
// free one. The recorder must number objects by the same rule, or playback would select the wrong
// object.
TEST(MetafileWmf, DeletedSlotIsTakenByTheNextObject)
{
    HDC mf = CreateMetaFileA(nullptr);
    HPEN a = CreatePen(PS_SOLID, 1, RGB(1, 2, 3)), b = CreatePen(PS_SOLID, 1, RGB(4, 5, 6));
    HGDIOBJ old = SelectObject(mf, a);   // slot 0
    SelectObject(mf, b);                 // slot 1
    SelectObject(mf, old);               // slot 2: the stock pen
    DeleteObject(a);                     // frees slot 0
    HPEN c = CreatePen(PS_SOLID, 1, RGB(7, 8, 9));
    SelectObject(mf, c);                 // takes slot 0 again
    SelectObject(mf, old);
    HMETAFILE h = CloseMetaFile(mf);
    std::vector<uint8_t> bits = bits_of(h);
    std::vector<int> selected;
    // Walks the records from the end of the 18-byte header, stepping by each record's size in
    // words times two, and collects the slot that each selection names.
    for (size_t at = 18; at + 6 <= bits.size(); at += 2 * u32(bits, at))
        if (u16(bits, at + 4) == 0x012D)   // select object
            selected.push_back(u16(bits, at + 6));
    // Traced: a is 0, b is 1, the stock pen is 2, c reuses 0, and the stock pen selected again
    // keeps 2 instead of being recorded as a new object.
    EXPECT_EQ(selected, (std::vector<int>{0, 1, 2, 0, 2}));
    // Four selected pens needed only three slots, because a's was reused. The header must give the
    // table's size, not the number of objects created.
    EXPECT_EQ(u16(bits, 10), 3);
    DeleteObject(b);
    DeleteObject(c);
    DeleteMetaFile(h);
}

TEST(MetafileWmf, PlaybackEqualsDirectDrawing)
{
    // The played canvas is given a black start, so a background that playback failed to paint
    // could not pass for the one in the direct picture.
    GdiCanvas direct(kSceneW, kSceneH), played(kSceneW, kSceneH, 32, RGB(0, 0, 0));
    draw_scene(direct.dc, true);
    HMETAFILE mf = record_wmf();
    ASSERT_TRUE(PlayMetaFile(played.dc, mf));
    EXPECT_EQ(differing(direct, played), 0);
    DeleteMetaFile(mf);
}

// Each extent and origin of a scaled mapping is recorded as itself: the
// played picture is the drawn one.
TEST(MetafileWmf, ScaledMappingsPlayAsDrawn)
{
    struct Case {
        const char* name;
        SIZE window_ext, viewport_ext;
        POINT window_org, viewport_org;
    };
    // How the rectangle (10,10)-(70,50) lands: halved to (5,5)-(35,25); doubled to
    // (20,20)-(140,100); moved by +30 and +3 to (40,13)-(100,53); flipped so that y 10 becomes 110
    // and y 50 becomes 70.
    const Case cases[] = {
        {"viewport half the window", {200, 200}, {100, 100}, {0, 0}, {0, 0}},
        {"window half the viewport", {80, 60}, {160, 120}, {0, 0}, {0, 0}},
        {"moved origins", {100, 100}, {100, 100}, {-10, 5}, {20, 8}},
        {"flipped vertically", {160, 120}, {160, -120}, {0, 0}, {0, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto draw = [&](HDC dc) {
            int saved = SaveDC(dc);   // pixels are then read in device units
            // The mode has to come before the extents, since the fixed mapping modes, MM_TEXT
            // among them, ignore extent calls.
            SetMapMode(dc, MM_ANISOTROPIC);
            SetWindowExtEx(dc, c.window_ext.cx, c.window_ext.cy, nullptr);
            SetViewportExtEx(dc, c.viewport_ext.cx, c.viewport_ext.cy, nullptr);
            SetWindowOrgEx(dc, c.window_org.x, c.window_org.y, nullptr);
            SetViewportOrgEx(dc, c.viewport_org.x, c.viewport_org.y, nullptr);
            HGDIOBJ old = SelectObject(dc, GetStockObject(BLACK_BRUSH));
            Rectangle(dc, 10, 10, 70, 50);
            SelectObject(dc, old);
            RestoreDC(dc, saved);
        };
        // Expecting 0 also rules out the -1 that stands for failed playback or missing black ink.
        EXPECT_EQ(played_differs(draw, RGB(0, 0, 0)), 0);
    }
}

TEST(MetafileWmf, PatternBrushesPlayAsDrawn)
{
    EXPECT_EQ(played_differs(draw_patterns, RGB(200, 0, 0)), 0);
}

TEST(MetafileWmf, BitsWithAndWithoutPlaceableHeaderPlayAlike)
{
    HMETAFILE mf = record_wmf();
    std::vector<uint8_t> plain = bits_of(mf), framed = placeable(plain, 1000, 750, 600);
    HMETAFILE a = SetMetaFileBitsEx((UINT)plain.size(), plain.data());
    HMETAFILE b = SetMetaFileBitsEx((UINT)framed.size(), framed.data());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // The 22 bytes in front must be dropped on loading, not carried along into the bits read back.
    EXPECT_EQ(bits_of(b), plain);   // the handle holds the plain metafile
    GdiCanvas ca(kSceneW, kSceneH), cb(kSceneW, kSceneH);
    PlayMetaFile(ca.dc, a);
    PlayMetaFile(cb.dc, b);
    EXPECT_EQ(differing(ca, cb), 0);
    for (HMETAFILE h : {mf, a, b})
        EXPECT_TRUE(DeleteMetaFile(h));
}

TEST(MetafileWmf, FileFormMatchesMemoryForm)
{
    std::string path = scratch_path("metafile_wmf_same.wmf");
    HMETAFILE mem = record_wmf(), file = record_wmf(path.c_str());
    ASSERT_NE(file, nullptr);
    HMETAFILE again = GetMetaFileA(path.c_str());
    ASSERT_NE(again, nullptr);
    // The recording is read back from disk through a fresh handle, so this compares what was
    // really written with the memory form, byte for byte.
    EXPECT_EQ(bits_of(mem), bits_of(again));
    HMETAFILE copy = CopyMetaFileA(again, nullptr);
    EXPECT_EQ(bits_of(copy), bits_of(mem));
    for (HMETAFILE h : {mem, file, again, copy})
        DeleteMetaFile(h);
}

TEST(MetafileWmf, ConvertedToEnhancedPlaysTheSamePicture)
{
    HMETAFILE mf = record_wmf();
    std::vector<uint8_t> b = bits_of(mf);
    HENHMETAFILE emf = SetWinMetaFileBits((UINT)b.size(), b.data(), nullptr, nullptr);
    ASSERT_NE(emf, nullptr);
    ENHMETAHEADER h;
    GetEnhMetaFileHeader(emf, sizeof h, &h);
    // The bounds rectangle includes its right and bottom edges, so a picture kSceneW pixels wide
    // ends at kSceneW - 1.
    EXPECT_EQ(h.rclBounds.right, kSceneW - 1);
    EXPECT_EQ(h.rclBounds.bottom, kSceneH - 1);
    GdiCanvas direct(kSceneW, kSceneH), played(kSceneW, kSceneH, 32, RGB(0, 0, 0));
    draw_scene(direct.dc, true);
    RECT r = {0, 0, kSceneW, kSceneH};
    PlayEnhMetaFile(played.dc, emf, &r);
    EXPECT_EQ(differing(direct, played), 0);
    // a suggested size under MM_ANISOTROPIC becomes the frame
    METAFILEPICT pict = {MM_ANISOTROPIC, 5000, 2500, nullptr};
    HENHMETAFILE sized = SetWinMetaFileBits((UINT)b.size(), b.data(), nullptr, &pict);
    // The suggested extents are in hundredths of a millimetre, here 50 by 25 mm. The frame is
    // inclusive too, so 5000 ends at 4999.
    GetEnhMetaFileHeader(sized, sizeof h, &h);
    EXPECT_EQ(h.rclFrame.right, 4999);
    EXPECT_EQ(h.rclFrame.bottom, 2499);
    DeleteEnhMetaFile(sized);
    DeleteEnhMetaFile(emf);
    DeleteMetaFile(mf);
}

TEST(MetafileWmf, PaletteSurvivesTheConversionToEnhanced)
{
    HDC mf = CreateMetaFileA(nullptr);
    // LOGPALETTE declares room for one entry only. This struct has the same layout with space for
    // three, which makes the cast below work.
    struct { WORD ver, n; PALETTEENTRY e[3]; } lp = {0x300, 3, {{10, 20, 30, 0}, {40, 50, 60, 0}, {70, 80, 90, 0}}};
    HPALETTE pal = CreatePalette(reinterpret_cast<LOGPALETTE*>(&lp));
    SelectPalette(mf, pal, TRUE);
    RealizePalette(mf);
    Rectangle(mf, 0, 0, 10, 10);
    HMETAFILE h = CloseMetaFile(mf);
    // The palette is gone before the conversion starts, so the colours found later can only come
    // from the recorded bits.
    DeleteObject(pal);
    std::vector<uint8_t> b = bits_of(h);
    HENHMETAFILE emf = SetWinMetaFileBits((UINT)b.size(), b.data(), nullptr, nullptr);
    PALETTEENTRY got[3] = {};
    ASSERT_EQ(GetEnhMetaFilePaletteEntries(emf, 3, got), 3u);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(got[i].peRed, lp.e[i].peRed) << i;
        EXPECT_EQ(got[i].peGreen, lp.e[i].peGreen) << i;
        EXPECT_EQ(got[i].peBlue, lp.e[i].peBlue) << i;
    }
    DeleteEnhMetaFile(emf);
    DeleteMetaFile(h);
}

TEST(MetafileWmf, IndependentReaderAcceptsPlainAndPlaceableFiles)
{
    if (!have_tool("wmf2svg"))
        GTEST_SKIP() << "wmf2svg not installed";
    HMETAFILE mf = record_wmf();
    std::vector<uint8_t> plain = bits_of(mf);
    DeleteMetaFile(mf);
    // the placeable example: a 400 x 300 picture at 96 dpi, 1000 units per inch
    std::vector<uint8_t> framed = placeable(plain, 401 * 1000 / 96, 301 * 1000 / 96, 1000);
    // The box above uses integer division: 401000 / 96 gives 4177 and 301000 / 96 gives 3135
    // units.
    for (const auto& [name, bytes] : {std::pair{"metafile_wmf_plain.wmf", plain}, {"metafile_wmf_placeable.wmf", framed}}) {
        std::string path = scratch_path(name), svg = path + ".svg";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the tool opens it.
        std::ofstream(path, std::ios::binary).write((const char*)bytes.data(), (std::streamsize)bytes.size());
        std::string out;
        EXPECT_EQ(run_tool("wmf2svg -o '" + svg + "' '" + path + "'", &out), 0) << name << ": " << out;
        std::ifstream f(svg);
        std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("<svg"), std::string::npos) << name;
        // Finding the scene's caption shows that text records came through as text, not merely
        // that some SVG was produced.
        EXPECT_NE(text.find("Chart 42"), std::string::npos) << name;
    }
}

}  // namespace
