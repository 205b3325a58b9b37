// images_load_test.cpp - reading BMP, placeable WMF, WMF and EMF files into
// loaded images: row sizes, RLE8 rows, colour tables, metafiles made by our
// own recording contexts, the save and restore entry points, and malformed
// files that must be refused with nothing left behind.
#include "images_test_util.h"

#include "core/palette.h"

#include <cstring>

using namespace images_test;

namespace {

// Builds image files byte by byte or records them through GDI, writes them to a temporary path and
// checks the loaded image the engine makes of them. In most tests a Loaded object creates a graph,
// names the file in its graph-area block, and load() then returns 1 with the block's image filled
// in, or 0 with it null. Bitmaps are checked through a 40-byte header with its colours and through
// padded rows, metafiles through their type, size and kept bits. The entry-point test instead goes
// through the public set and get calls, where loading happens on the first get.
const uint8_t* row_of(const Qel3dLoadedImage* img, int i)
{
    // lImageWidth is the padded row size in bytes, not a pixel count, so it is the stride. A
    // 24-bit image 3 pixels wide has 12-byte rows and row 1 starts at byte 12. Rows count in
    // stored order, which makes row 0 the bottom of the picture.
    return (const uint8_t*)img->data_bits + (size_t)i * img->lImageWidth;
}

// An 8-bit RLE8 BMP of w x h rows with the given codes.
Bytes rle8_file(int w, int h, const Bytes& codes)
{
    // The table is a grey ramp: entry i repeats i in blue, green and red, so entry 0x41 is
    // 0x414141. It has all 256 entries, which puts the codes directly behind a full table.
    std::vector<uint32_t> table(256);
    for (int i = 0; i < 256; i++)
        table[i] = 0x010101u * (uint32_t)i;
    return bmp_file(w, h, 8, table, codes, BI_RLE8);
}

// A Windows metafile recorded by our own context: a red rectangle over a
// 100 x 50 window.
Bytes recorded_wmf()
{
    HDC mdc = CreateMetaFileA(nullptr);
    SetMapMode(mdc, MM_ANISOTROPIC);
    SetWindowOrgEx(mdc, 0, 0, nullptr);
    SetWindowExtEx(mdc, 100, 50, nullptr);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT r = { 0, 0, 100, 50 };
    FillRect(mdc, &r, red);
    DeleteObject(red);
    HMETAFILE mf = CloseMetaFile(mdc);
    // Asked with a null buffer, the call returns the size needed, so the vector is sized first and
    // the second call fills it. Both must come before DeleteMetaFile, which ends the handle.
    Bytes bits(GetMetaFileBitsEx(mf, 0, nullptr));
    GetMetaFileBitsEx(mf, (UINT)bits.size(), bits.data());
    DeleteMetaFile(mf);
    return bits;
}

// The placeable header (key, bounding box, units per inch, checksum) in
// front of metafile bits.
Bytes placeable(const Bytes& wmf, int left, int top, int right, int bottom, int inch)
{
    // The 22 bytes start as zeros, so the words at 4, 16 and 18, which nothing below writes, stay
    // 0 and add nothing to the checksum.
    Bytes b(22);
    put32(b, 0, 0x9AC6CDD7u);
    put16(b, 6, (uint32_t)left);
    put16(b, 8, (uint32_t)top);
    put16(b, 10, (uint32_t)right);
    put16(b, 12, (uint32_t)bottom);
    put16(b, 14, (uint32_t)inch);
    uint16_t sum = 0;
    // The checksum is the XOR of the ten little-endian words before it, so it has to be taken
    // after the other fields are in place. For a box of 0, 0, 1440, 720 at 1440 per inch the key
    // gives 0xCDD7 ^ 0x9AC6 = 0x5711, the two 1440s cancel, and 720 (0x02D0) leaves 0x55C1.
    for (int i = 0; i < 10; i++)
        sum ^= (uint16_t)(b[2 * i] | b[2 * i + 1] << 8);
    put16(b, 20, sum);
    b.insert(b.end(), wmf.begin(), wmf.end());
    return b;
}

}  // namespace

TEST(ImagesLoad, RowSizesFollowDepthAndWidth)
{
    struct Case { int bits, width, in_bytes, row, colours; };
    // in_bytes is the pixel data rounded up to 2 bytes and row the same data rounded up to 4.
    // Three 24-bit pixels take 9 bytes, giving 10 and 12; seventeen 1-bit pixels take 3 bytes,
    // giving 4 and 4. Depths of 16 and 24 bits carry no colour table.
    const Case cases[] = {
        { 24, 3, 10, 12, 0 },
        { 1, 17, 4, 4, 2 },
        { 4, 5, 4, 4, 16 },
        { 8, 7, 8, 8, 256 },
        { 16, 3, 6, 8, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits, width " << c.width);
        std::vector<uint32_t> table((size_t)c.colours, 0x123456);
        Bytes px((size_t)c.row * 2, 0x5A);
        std::string path = tmp_path("rows.bmp");
        write_file(path, bmp_file(c.width, 2, c.bits, table, px));
        Loaded l(path);
        ASSERT_EQ(l.load(), 1);
        const Qel3dLoadedImage* img = l.block.image;
        EXPECT_EQ(img->nType, QEL3D_IMAGE_BITMAP);
        EXPECT_EQ(img->nImageWidthInBytes, c.in_bytes);
        EXPECT_EQ(img->lImageWidth, c.row);
        EXPECT_EQ(img->lImageSize, c.row * 2);
        EXPECT_EQ(img->nColours, c.colours);
        // The kept header block is the 40-byte header plus 4 bytes per colour, so 8 bits gives 40
        // + 1024 = 1064 and 24 bits just 40.
        EXPECT_EQ(img->lDibInfo, 40 + 4 * c.colours);
        // In these cases the last byte of a row is padding. Finding 0x5A there shows that whole
        // padded rows are copied and that row 1 starts at the right stride.
        EXPECT_EQ(row_of(img, 1)[c.row - 1], 0x5A);
        const BITMAPINFOHEADER* h = (const BITMAPINFOHEADER*)img->dib_info_bits;
        EXPECT_EQ(h->biSize, 40u);
        // bmp_file leaves the image size field at 0, so this value has to be worked out by the
        // loader.
        EXPECT_EQ(h->biSizeImage, (DWORD)(c.row * 2));
    }
}

TEST(ImagesLoad, Rle8RowsAreDecodedRunByRun)
{
    struct Case { const char* name; Bytes codes; Bytes row0, row1; };
    // Codes come in pairs: a count and an index, or 0 followed by an escape. 0,0 ends the row, 0,1
    // ends the bitmap, 0,2 is a delta with two more bytes, and 0,n from 3 up copies n literal
    // bytes, padded to an even count. In the delta case the 1,1 is read past without moving, so
    // the run of two 6s lands at column 0 of row 0. In the last case the 4,9 after the end code is
    // ignored.
    const Case cases[] = {
        { "a run then end of line", { 3, 0x41, 0, 0, 2, 0x42, 0, 1 },
          { 0x41, 0x41, 0x41, 0 }, { 0x42, 0x42, 0, 0 } },
        { "absolute run of three, padded", { 0, 3, 7, 8, 9, 0, 0, 0, 1, 5, 0, 1 },
          { 7, 8, 9, 0 }, { 5, 0, 0, 0 } },
        { "a delta is skipped", { 0, 2, 1, 1, 2, 6, 0, 0, 0, 1 }, { 6, 6, 0, 0 }, { 0, 0, 0, 0 } },
        { "end of bitmap leaves the rest zero", { 4, 3, 0, 1, 4, 9 }, { 3, 3, 3, 3 },
          { 0, 0, 0, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = tmp_path("rle8.bmp");
        write_file(path, rle8_file(4, 2, c.codes));
        Loaded l(path);
        ASSERT_EQ(l.load(), 1);
        const Qel3dLoadedImage* img = l.block.image;
        EXPECT_EQ(Bytes(row_of(img, 0), row_of(img, 0) + 4), c.row0);
        EXPECT_EQ(Bytes(row_of(img, 1), row_of(img, 1) + 4), c.row1);
        // The rows are now plain bytes, so the kept header must say BI_RGB; with the file's own
        // value GDI would take them for codes.
        EXPECT_EQ(((const BITMAPINFOHEADER*)img->dib_info_bits)->biCompression, (DWORD)BI_RGB);
    }
}

TEST(ImagesLoad, FullColourTableWhateverTheFileDeclares)
{
    std::vector<uint32_t> table(256);
    // Red runs up while green runs down and blue stays 7, so no two entries are equal and a
    // shifted or swapped table shows. Entry 200 is red 200, green 55, blue 7.
    for (int i = 0; i < 256; i++)
        table[i] = (uint32_t)(i << 16 | (255 - i) << 8 | 7);
    std::string path = tmp_path("table.bmp");
    // The last argument declares 16 colours used while 256 entries are written, and the pixels use
    // index 255, far past the declared count.
    write_file(path, bmp_file(4, 1, 8, table, { 0, 1, 255, 0 }, 0, 16));
    Loaded l(path);
    ASSERT_EQ(l.load(), 1);
    const Qel3dLoadedImage* img = l.block.image;
    ASSERT_EQ(img->nColours, 256);
    const RGBQUAD* q = ((const BITMAPINFO*)img->dib_info_bits)->bmiColors;
    EXPECT_EQ(q[200].rgbRed, 200);
    EXPECT_EQ(q[200].rgbGreen, 55);
    EXPECT_EQ(q[200].rgbBlue, 7);
    EXPECT_EQ(q[255].rgbRed, 255);
    // The palette takes every colour of the table, not just the 16 declared.
    std::vector<PALETTEENTRY> entries;
    add_image_colours(&l.block, entries);
    // Red alone tells the 256 colours apart, so none can be dropped as a duplicate and the count
    // must be exact.
    ASSERT_EQ(entries.size(), 256u);
    bool found = false;
    for (const PALETTEENTRY& e : entries)
        found |= e.peRed == 200 && e.peGreen == 55 && e.peBlue == 7;
    EXPECT_TRUE(found);
}

TEST(ImagesLoad, CoreHeaderAndShortFilesAndRle4)
{
    // OS/2 core header: 12 bytes, three-byte colour entries.
    Bytes core(36);
    // The 14-byte file header is followed by the 12-byte core header, whose width and height are
    // 16-bit, so the colours start at 26. Two entries of 3 bytes put the pixels at 32, and one
    // padded row of 4 bytes ends the file at 36.
    core[0] = 'B';
    core[1] = 'M';
    put32(core, 10, 26 + 6);
    put32(core, 14, 12);
    put16(core, 18, 2);
    put16(core, 20, 1);
    put16(core, 22, 1);
    put16(core, 24, 1);
    // Six bytes of colours in blue, green, red order, then the row. Entry 1 is 0x40, 0x50, 0x60,
    // and 0x80 sets the left one of the two 1-bit pixels.
    const uint8_t tail[] = { 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x80, 0, 0, 0 };
    memcpy(&core[26], tail, sizeof tail);
    std::string path = tmp_path("core.bmp");
    write_file(path, core);
    {
        Loaded l(path);
        ASSERT_EQ(l.load(), 1);
        const BITMAPINFO* bi = (const BITMAPINFO*)l.block.image->dib_info_bits;
        // The short header comes out as a 40-byte one and the three-byte colours as four-byte
        // RGBQUADs, so users of the image meet a single layout.
        EXPECT_EQ(bi->bmiHeader.biSize, 40u);
        EXPECT_EQ(bi->bmiHeader.biWidth, 2);
        EXPECT_EQ(bi->bmiColors[1].rgbBlue, 0x40);
        EXPECT_EQ(bi->bmiColors[1].rgbRed, 0x60);
        EXPECT_EQ(row_of(l.block.image, 0)[0], 0x80);
    }
    // A truncated bitmap loads with its missing rows zero.
    Bytes cut = bmp24(3, 3, [](int, int) { return RGB(0x77, 0x77, 0x77); });
    // Rows are 12 bytes here, so this drops exactly the last stored row, which is the top of the
    // picture; rows 0 and 1 stay whole.
    cut.resize(cut.size() - 12);
    write_file(path, cut);
    {
        Loaded l(path);
        ASSERT_EQ(l.load(), 1);
        EXPECT_EQ(row_of(l.block.image, 1)[0], 0x77);
        EXPECT_EQ(row_of(l.block.image, 2)[0], 0);
    }
    // RLE4 is not decoded: every pixel is colour index 0.
    write_file(path, bmp_file(4, 1, 4, std::vector<uint32_t>(16, 0xFFFFFF), { 4, 0x12, 0, 1 }, 2));
    {
        Loaded l(path);
        ASSERT_EQ(l.load(), 1);
        // Had the code bytes been copied as pixels, these two would be 4 and 0x12. The load still
        // answers 1, with a blank picture.
        EXPECT_EQ(row_of(l.block.image, 0)[0], 0);
        EXPECT_EQ(row_of(l.block.image, 0)[1], 0);
    }
}

TEST(ImagesLoad, MalformedFilesAreRefused)
{
    Bytes good = bmp24(2, 2, [](int, int) { return RGB(1, 2, 3); });
    // Makes a copy of the good file with one header field overwritten, 32 bits wide unless told
    // otherwise. The depth at 28 needs the narrow form, because a wide write would also clear the
    // low half of the compression field at 30.
    auto with = [&](size_t at, uint32_t v, bool wide = true) {
        Bytes b = good;
        wide ? put32(b, at, v) : put16(b, at, v);
        return b;
    };
    Bytes bad_rle = rle8_file(4, 1, { 5, 1, 0, 1 });   // a run past the row's end
    Bytes bad_abs = rle8_file(4, 1, { 0, 6, 1, 2, 3, 4, 5, 6, 0, 1 });
    Bytes wmf = recorded_wmf();
    // The type, header size and version words are plausible, but the size field claims 0x7FFFFFFF
    // words while the data ends after the 18-byte header.
    Bytes garbage_wmf = { 1, 0, 9, 0, 0, 3, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0, 0, 0, 0, 0 };
    // The header in front, with its checksum, is left intact; the cut takes 10 bytes off the end,
    // so the metafile is shorter than its own size field says.
    Bytes placeable_cut = placeable(wmf, 0, 0, 1440, 720, 1440);
    placeable_cut.resize(placeable_cut.size() - 10);
    // Record type 1 and the signature at offset 40 are enough to look like an EMF, but the other
    // fields, sizes included, are zero.
    Bytes emf_sig(80);
    put32(emf_sig, 0, 1);
    memcpy(&emf_sig[40], " EMF", 4);
    struct Case { const char* name; Bytes bytes; };
    const Case cases[] = {
        { "empty file", {} },
        { "only the signature", { 'B', 'M' } },
        { "unknown signature", Bytes(100, 0x33) },
        { "32 bits per pixel", with(28, 32, false) },
        { "2 bits per pixel", with(28, 2, false) },
        { "header size 20", with(14, 20) },
        { "zero width", with(18, 0) },
        { "top-down height", with(22, (uint32_t)-2) },
        { "huge width", with(18, 0x10000) },
        { "huge height", with(22, 0x7FFFFFFF) },
        { "header past the end", with(14, 4000) },
        { "pixel offset past the end", with(10, 0x7FFFFFF0) },
        { "RLE8 on 24 bits", with(30, BI_RLE8) },
        { "RLE8 run past the row", bad_rle },
        { "RLE8 absolute run past the row", bad_abs },
        { "metafile header of garbage", garbage_wmf },
        { "placeable without units per inch", placeable(wmf, 0, 0, 100, 100, 0) },
        { "placeable metafile cut short", placeable_cut },
        { "placeable metafile of huge size", [&] { Bytes b = placeable(wmf, 0, 0, 9, 9, 96);
                                                    // Offset 28 is the size field of the metafile
                                                    // itself, 22 bytes of placeable header plus 6. The
                                                    // checksum covers just the placeable header, so it
                                                    // still matches and the size is what has to be
                                                    // caught.
                                                    put32(b, 28, 0x7FFFFFFF); return b; }() },
        { "EMF signature without a metafile", emf_sig },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = tmp_path("bad.img");
        write_file(path, c.bytes);
        Loaded l(path);
        EXPECT_EQ(l.load(), 0);
        // A refused file must leave no half-built image in the block, since a non-null image is
        // what marks it as loaded.
        EXPECT_EQ(l.block.image, nullptr);
        // The block still has its name, and drawing it answers 0.
        EXPECT_EQ(qel3d_ops.drawimage(l.g, &l.block, 0, 0, 10, 10, 0, 0, 10, 10), 0);
    }
    Loaded missing(tmp_path("no-such-file.bmp"));
    EXPECT_EQ(missing.load(), 0);
}

TEST(ImagesLoad, MetafilesOfOurOwnContexts)
{
    Bytes wmf = recorded_wmf();
    // A metafile's own header takes 18 bytes, so a longer result means that records were really
    // captured.
    ASSERT_GT(wmf.size(), 18u);
    std::string path = tmp_path("plain.wmf");
    write_file(path, wmf);
    {
        Loaded l(path);
        ASSERT_EQ(l.load(), 1);
        EXPECT_EQ(l.block.image->nType, QEL3D_IMAGE_WMF);
        // A plain metafile carries no physical size, so both dimensions stay 0.
        EXPECT_EQ(l.block.image->nImageWidthInPixels, 0);
        EXPECT_EQ(l.block.image->nImageDepth, 0);
        EXPECT_EQ(l.block.image->lImageSize, (int)wmf.size());
    }
    path = tmp_path("placeable.wmf");
    write_file(path, placeable(wmf, 0, 0, 1440, 720, 1440));
    {
        Loaded l(path);
        ASSERT_EQ(l.load(), 1);
        EXPECT_EQ(l.block.image->nType, QEL3D_IMAGE_PLACEABLE);
        HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
        int dpi = GetDeviceCaps(screen, LOGPIXELSX), dpi_y = GetDeviceCaps(screen, LOGPIXELSY);
        DeleteDC(screen);
        // For metafiles nImageDepth holds the height, not a colour depth. The box of 1440 x 720
        // units at 1440 per inch is 1 x 0.5 inch, which on a 96 dpi screen gives 96 and 48.
        EXPECT_EQ(l.block.image->nImageWidthInPixels, dpi);   // one inch
        EXPECT_EQ(l.block.image->nImageDepth, dpi_y / 2);     // half an inch
        // The 22-byte placeable header is stripped: size and bits are those of the bare metafile.
        EXPECT_EQ(l.block.image->lImageSize, (int)wmf.size());
        EXPECT_EQ(memcmp(l.block.image->data_bits, wmf.data(), wmf.size()), 0);
    }
    path = tmp_path("picture.emf");
    HDC edc = CreateEnhMetaFileA(nullptr, path.c_str(), nullptr, nullptr);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT r = { 5, 5, 25, 15 };
    FillRect(edc, &r, red);
    DeleteObject(red);
    // Closing the recording context completes the file, and deleting the handle of a metafile on
    // disk leaves the file there to be loaded.
    DeleteEnhMetaFile(CloseEnhMetaFile(edc));
    {
        Loaded l(path);
        ASSERT_EQ(l.load(), 1);
        EXPECT_EQ(l.block.image->nType, QEL3D_IMAGE_EMF);
        // The size comes from the drawn bounds, not from the origin: 25 - 5 = 20 across and 15 - 5
        // = 10 down.
        EXPECT_EQ(l.block.image->nImageWidthInPixels, 20);
        EXPECT_EQ(l.block.image->nImageDepth, 10);
        EXPECT_GT(l.block.image->lImageSize, 88);
    }
}

TEST(ImagesLoad, GetSetAndSetFileKeepOrCopyTheContents)
{
    std::string path = tmp_path("entry.bmp");
    write_file(path, bmp24(3, 2, [](int x, int) { return RGB(10 * x, 0, 0); }));
    Qel3dGraph* g = Qel3dCreateGraph();
    Qel3dText* t = Qel3dCreateText(g);
    EXPECT_EQ(Qel3dGetImage(g, nullptr, HEADER_IMAGE), nullptr);   // no file name
    // An unknown selector is refused, and so is TEXT_IMAGE on the next line, because that block
    // lives in a text record and none is given.
    EXPECT_EQ(Qel3dSetImageFile(g, nullptr, 0x1234, path.c_str()), 0);
    EXPECT_EQ(Qel3dSetImageFile(g, nullptr, TEXT_IMAGE, path.c_str()), 0);   // no text record
    ASSERT_EQ(Qel3dSetImageFile(g, nullptr, HEADER_IMAGE, path.c_str()), 1);
    const Qel3dLoadedImage* img = Qel3dGetImage(g, nullptr, HEADER_IMAGE);
    ASSERT_NE(img, nullptr);   // loaded on demand
    EXPECT_EQ(img->nImageWidthInPixels, 3);

    // The copy goes to the label's block; its name is set afterwards and
    // keeps the copied contents.
    ASSERT_EQ(Qel3dSetImage(g, t, TEXT_IMAGE, img), 1);
    // No load is asked for here. Naming the file must not discard the contents just copied, which
    // the comparisons below check against the source.
    ASSERT_EQ(Qel3dSetImageFile(g, t, TEXT_IMAGE, "saved-name.bmp"), 1);
    const Qel3dLoadedImage* copy = Qel3dGetImage(g, t, TEXT_IMAGE);
    ASSERT_NE(copy, nullptr);
    // Different pointers with equal bytes: the label owns its copy and shares no buffer with the
    // graph's header image.
    EXPECT_NE(copy->data, img->data);
    EXPECT_EQ(copy->lImageSize, img->lImageSize);
    EXPECT_EQ(memcmp(copy->data_bits, img->data_bits, (size_t)img->lImageSize), 0);
    EXPECT_EQ(memcmp(copy->dib_info_bits, img->dib_info_bits, 40), 0);

    // Persisted counts that do not describe their blocks are refused.
    Qel3dLoadedImage bad = *img;
    bad.nColours = 7;
    EXPECT_EQ(Qel3dSetImage(g, t, GRAPH_IMAGE, &bad), 0);
    bad = *img;
    bad.lImageSize = -5;
    EXPECT_EQ(Qel3dSetImage(g, t, GRAPH_IMAGE, &bad), 0);
    EXPECT_EQ(g->graph_image.image, nullptr);
    // Counts without blocks copy nothing and promise nothing.
    Qel3dLoadedImage bare = *img;
    // The counts still hold the values of the real image, but with both pointers null the copy
    // must store 0 for them, or a reader would trust sizes with no bytes behind them.
    bare.dib_info_bits = bare.data_bits = nullptr;
    ASSERT_EQ(Qel3dSetImage(g, nullptr, GRAPH_IMAGE, &bare), 1);
    EXPECT_EQ(g->graph_image.image->lImageSize, 0);
    EXPECT_EQ(g->graph_image.image->lDibInfo, 0);
    Qel3dDestroyGraph(g);
}

TEST(ImagesLoad, EnhancedMetafilePaletteJoinsThePaletteColours)
{
    // LOGPALETTE ends in an array of one entry, so the two in more follow it directly in memory
    // and CreatePalette reads three entries in a row.
    struct {
        LOGPALETTE   lp;
        PALETTEENTRY more[2];
    } pal = { { 0x300, 3, { { 11, 22, 33, 0 } } }, { { 44, 55, 66, 0 }, { 77, 88, 99, 0 } } };
    HPALETTE hp = CreatePalette(&pal.lp);
    ASSERT_NE(hp, nullptr);
    std::string path = tmp_path("palette.emf");
    HDC edc = CreateEnhMetaFileA(nullptr, path.c_str(), nullptr, nullptr);
    // The palette must be selected and realized while the context records for its colours to reach
    // the file. The old one is selected back before hp is deleted, since a palette in use should
    // not be destroyed.
    HGDIOBJ old = SelectPalette(edc, hp, FALSE);
    RealizePalette(edc);
    RECT r = { 0, 0, 4, 4 };
    FillRect(edc, &r, (HBRUSH)GetStockObject(BLACK_BRUSH));
    SelectPalette(edc, (HPALETTE)old, FALSE);
    DeleteEnhMetaFile(CloseEnhMetaFile(edc));
    DeleteObject(hp);
    Loaded l(path);
    ASSERT_EQ(l.load(), 1);
    ASSERT_EQ(l.block.image->lPalEntries, 3);
    const PALETTEENTRY* got = (const PALETTEENTRY*)l.block.image->palette_bits;
    EXPECT_EQ(got[2].peBlue, 99);
    // One of the three colours is in the list beforehand, so joining adds two and the total is 3,
    // not 4. The red values 11 + 44 + 77 = 132 confirm which ones are there, whatever their order.
    std::vector<PALETTEENTRY> entries = { { 44, 55, 66, 0 } };   // already present
    add_image_colours(&l.block, entries);
    ASSERT_EQ(entries.size(), 3u);
    int sum = 0;
    for (const PALETTEENTRY& e : entries)
        sum += e.peRed;
    EXPECT_EQ(sum, 11 + 44 + 77);
}
