// The BMP, PNG and JPEG encoders on DIBs made to order: independent
// decoders read back what they wrote, the memory protocol, the options,
// refused DIBs, and files that fail without harming what was there.
#include "output_test_util.h"

#include "render/image_export.h"

#include <gtest/gtest.h>

using namespace outtest;

namespace {

enum class Kind { Bmp, Png, PngInterlaced, Jpeg };

const char* kind_name(Kind k)
{
    switch (k) {
    case Kind::Bmp: return "bmp";
    case Kind::Png: return "png";
    case Kind::PngInterlaced: return "png-interlaced";
    default: return "jpeg";
    }
}

const Qel3dJpegOptions default_jpeg = { 90, 0, 0, 0 };

// The encoded bytes of d in memory: size query, then fill.
Bytes encode(const Bytes& dib, Kind k, const Qel3dJpegOptions& jpeg = default_jpeg)
{
    size_t n = 0;
    Bytes out;
    switch (k) {
    case Kind::Bmp:
        n = bmp_size(dib.data(), dib.size());
        out.resize(n);
        if (n)
            bmp_fill(dib.data(), dib.size(), out.data());
        return out;
    case Kind::Png:
    case Kind::PngInterlaced: {
        int il = k == Kind::PngInterlaced;
        n = png_to_memory(dib.data(), dib.size(), il, nullptr, 0);
        out.resize(n);
        if (n && png_to_memory(dib.data(), dib.size(), il, out.data(), n) != n)
            out.clear();
        return out;
    }
    case Kind::Jpeg:
        n = jpeg_to_memory(dib.data(), dib.size(), &jpeg, nullptr, 0);
        out.resize(n);
        if (n && jpeg_to_memory(dib.data(), dib.size(), &jpeg, out.data(), n) != n)
            out.clear();
        return out;
    }
    return out;
}

int encode_file(const Bytes& dib, Kind k, const std::string& path,
                const Qel3dJpegOptions& jpeg = default_jpeg)
{
    switch (k) {
    case Kind::Bmp: {
        Bytes b = encode(dib, k);
        Qel3dBytes piece = { b.data(), b.size() };
        return !b.empty() && output_file_write(path.c_str(), &piece, 1);
    }
    case Kind::Png:
    case Kind::PngInterlaced:
        return png_to_file(dib.data(), dib.size(), k == Kind::PngInterlaced, path.c_str());
    default:
        return jpeg_to_file(dib.data(), dib.size(), &jpeg, path.c_str());
    }
}

}  // namespace

// {==== decoders read what was written

TEST(OutputImageDecode, PillowReadsLosslessFormatsExactly) {
    OUTTEST_NEED_PILLOW();
    const Kind kinds[] = { Kind::Bmp, Kind::Png, Kind::PngInterlaced };
    for (int bits : { 8, 16, 24, 32 }) {
        // An odd width exercises row padding.
        TestDib d = make_dib(37, 23, bits);
        for (Kind k : kinds) {
            SCOPED_TRACE(testing::Message() << kind_name(k) << " bits=" << bits);
            std::string path = tmp_path(kind_name(k));
            ASSERT_EQ(encode_file(d.block, k, path), 1);
            Decoded got;
            ASSERT_TRUE(pillow_decode(path, &got));
            EXPECT_EQ(got.width, d.width);
            EXPECT_EQ(got.height, d.height);
            EXPECT_TRUE(got.rgb == d.rgb);
            if (k != Kind::Bmp) {
                // 8-bit charts are palette images; deeper ones plain RGB.
                EXPECT_EQ(got.mode, bits == 8 ? "P" : "RGB");
                EXPECT_EQ(got.palette, bits == 8 ? 256 : 0);
            }
            std::remove(path.c_str());
        }
    }
}

TEST(OutputImageDecode, PillowReadsJpegAboveAPsnrFloor) {
    OUTTEST_NEED_PILLOW();
    for (int bits : { 8, 16, 24, 32 }) {
        SCOPED_TRACE(testing::Message() << "bits=" << bits);
        TestDib d = make_dib(64, 48, bits);
        std::string path = tmp_path("q90.jpg");
        ASSERT_EQ(encode_file(d.block, Kind::Jpeg, path), 1);
        Decoded got;
        ASSERT_TRUE(pillow_decode(path, &got));
        EXPECT_EQ(got.format, "JPEG");
        EXPECT_EQ(got.width, 64);
        EXPECT_EQ(got.height, 48);
        // Hard blue edges under chroma subsampling keep this near 28 dB;
        // swapped channels or rows fall far below.
        EXPECT_GT(psnr(got.rgb, d.rgb), 25.0);
        std::remove(path.c_str());
    }
}

TEST(OutputImageDecode, PngcheckPassesEveryPng) {
    OUTTEST_NEED_TOOL(have_tool("pngcheck"), "pngcheck");
    for (int bits : { 8, 16, 32 }) {
        for (Kind k : { Kind::Png, Kind::PngInterlaced }) {
            SCOPED_TRACE(testing::Message() << kind_name(k) << " bits=" << bits);
            std::string path = tmp_path("check.png");
            ASSERT_EQ(encode_file(make_dib(50, 30, bits).block, k, path), 1);
            std::string report = output_of("pngcheck -v '" + path + "' 2>&1");
            EXPECT_EQ(run("pngcheck -q '" + path + "' >/dev/null 2>&1"), 0) << report;
            if (k == Kind::PngInterlaced) {
                EXPECT_NE(report.find("interlaced"), std::string::npos) << report;
            }
            std::remove(path.c_str());
        }
    }
}

TEST(OutputImageDecode, DjpegDecodesEveryJpegOption) {
    OUTTEST_NEED_TOOL(have_tool("djpeg"), "djpeg (libjpeg-turbo-progs)");
    struct Case { Qel3dJpegOptions o; const char* magic; };
    const Case cases[] = {
        { { 75, 0, 0, 0 }, "P6" },    // baseline
        { { 75, 0, 1, 0 }, "P6" },    // optimised Huffman tables
        { { 75, 0, 0, 1 }, "P6" },    // progressive
        { { 75, -1, -1, -1 }, "P5" }, // automation true: grey, optimised, progressive
    };
    TestDib d = make_dib(40, 20, 24);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "grey=" << c.o.grayscale << " opt=" << c.o.optimize
                                        << " prog=" << c.o.progressive);
        std::string path = tmp_path("opt.jpg");
        ASSERT_EQ(encode_file(d.block, Kind::Jpeg, path, c.o), 1);
        std::istringstream pnm(output_of("djpeg -pnm '" + path + "' 2>/dev/null"));
        std::string magic;
        int w = 0, h = 0;
        pnm >> magic >> w >> h;
        EXPECT_EQ(magic, c.magic);
        EXPECT_EQ(w, 40);
        EXPECT_EQ(h, 20);
        Bytes b = read_file(path);
        bool progressive = false;   // a SOF2 marker
        for (size_t i = 0; i + 1 < b.size(); i++)
            progressive |= b[i] == 0xFF && b[i + 1] == 0xC2;
        EXPECT_EQ(progressive, c.o.progressive != 0);
        std::remove(path.c_str());
    }
}

TEST(OutputImageDecode, GreyJpegOfAPaletteDibIsTheLumaOfItsColours) {
    OUTTEST_NEED_PILLOW();
    TestDib d = make_dib(48, 32, 8);
    Qel3dJpegOptions grey = { 95, 1, 0, 0 };
    std::string path = tmp_path("grey.jpg");
    ASSERT_EQ(encode_file(d.block, Kind::Jpeg, path, grey), 1);
    Decoded got;
    ASSERT_TRUE(pillow_decode(path, &got));
    EXPECT_EQ(got.mode, "L");
    // The colour map comes first, then the library's RGB to grey.
    Bytes luma;
    for (size_t i = 0; i < d.rgb.size(); i += 3) {
        double y = 0.299 * d.rgb[i] + 0.587 * d.rgb[i + 1] + 0.114 * d.rgb[i + 2];
        uint8_t v = (uint8_t)std::lround(y);
        luma.insert(luma.end(), { v, v, v });
    }
    EXPECT_GT(psnr(got.rgb, luma), 30.0);
    std::remove(path.c_str());
}

TEST(OutputImageDecode, SixteenBitPixelsExpandFiveBitChannels) {
    OUTTEST_NEED_PILLOW();
    struct Case { uint16_t v; uint8_t r, g, b; };
    const Case cases[] = {
        { 0x7FFF, 255, 255, 255 },
        { 0x001F, 0, 0, 255 },
        { 0x7C00, 255, 0, 0 },
        { 0x03E0, 0, 255, 0 },
        { 0x4210, 131, 131, 131 },   // 16 * 255 / 31, truncated
        { 0x8000, 0, 0, 0 },         // the unused top bit
    };
    TestDib d = make_dib(6, 1, 16);
    uint8_t* row = d.block.data() + 40;
    for (int i = 0; i < 6; i++) {
        row[2 * i] = (uint8_t)cases[i].v;
        row[2 * i + 1] = (uint8_t)(cases[i].v >> 8);
    }
    std::string path = tmp_path("555.png");
    ASSERT_EQ(encode_file(d.block, Kind::Png, path), 1);
    Decoded got;
    ASSERT_TRUE(pillow_decode(path, &got));
    for (int i = 0; i < 6; i++) {
        SCOPED_TRACE(testing::Message() << std::hex << "v=0x" << cases[i].v);
        EXPECT_EQ(got.rgb[3 * i], cases[i].r);
        EXPECT_EQ(got.rgb[3 * i + 1], cases[i].g);
        EXPECT_EQ(got.rgb[3 * i + 2], cases[i].b);
    }
    std::remove(path.c_str());
}

TEST(OutputImageDecode, IndexesPastTheColourTableReadBlack) {
    OUTTEST_NEED_PILLOW();
    // Four colours in the table, pixels using indexes up to 255.
    TestDib d = make_dib(16, 4, 8);
    header_of(d)->biClrUsed = 4;
    Bytes block(d.block.begin(), d.block.begin() + 40 + 16);
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 16; x++)
            block.push_back((uint8_t)(x < 4 ? x : 250 + x % 6));
    for (Kind k : { Kind::Png, Kind::Jpeg }) {
        SCOPED_TRACE(kind_name(k));
        std::string path = tmp_path("past.img");
        ASSERT_EQ(encode_file(block, k, path), 1);
        Decoded got;
        ASSERT_TRUE(pillow_decode(path, &got));
        const uint8_t* table = block.data() + 40;
        for (int x = 0; x < 16; x++) {
            const uint8_t* px = &got.rgb[(size_t)(2 * 16 + x) * 3];
            if (k == Kind::Png) {
                Bytes want = { 0, 0, 0 };
                if (x < 4)
                    want = { table[4 * x + 2], table[4 * x + 1], table[4 * x] };
                EXPECT_EQ(Bytes(px, px + 3), want) << "x=" << x;
            } else if (x >= 8) {   // a block of its own, away from the coloured edge
                EXPECT_LE(px[0] + px[1] + px[2], 30) << "x=" << x;
            }
        }
        if (k == Kind::Png && have_tool("pngcheck")) {
            EXPECT_EQ(run("pngcheck -q '" + path + "' >/dev/null 2>&1"), 0);
        }
        std::remove(path.c_str());
    }
}
// }====

// {==== the memory protocol

TEST(OutputImageMemory, SizeQueryThenExactBufferThenOneByteShort) {
    for (Kind k : { Kind::Png, Kind::PngInterlaced, Kind::Jpeg }) {
        for (int bits : { 8, 32 }) {
            SCOPED_TRACE(testing::Message() << kind_name(k) << " bits=" << bits);
            TestDib d = make_dib(33, 17, bits);
            const BYTE* p = d.block.data();
            size_t s = d.block.size();
            int il = k == Kind::PngInterlaced;
            auto call = [&](BYTE* buf, size_t cap) {
                return k == Kind::Jpeg ? jpeg_to_memory(p, s, &default_jpeg, buf, cap)
                                       : png_to_memory(p, s, il, buf, cap);
            };
            size_t need = call(nullptr, 0);
            ASSERT_GT(need, 0u);
            // A buffer with size 0 is a size query too.
            Bytes none(16, 0xAB);
            EXPECT_EQ(call(none.data(), 0), need);
            EXPECT_EQ(none, Bytes(16, 0xAB));
            // Exactly the size asked for is enough, and nothing spills over.
            Bytes exact(need + 8, 0xCD);
            EXPECT_EQ(call(exact.data(), need), need);
            EXPECT_EQ(Bytes(exact.begin() + need, exact.end()), Bytes(8, 0xCD));
            // One byte less fails, still without writing past the end.
            Bytes shorter(need + 8, 0xCD);
            EXPECT_EQ(call(shorter.data(), need - 1), 0u);
            EXPECT_EQ(Bytes(shorter.begin() + need - 1, shorter.end()), Bytes(9, 0xCD));
            // A larger buffer answers the bytes written.
            Bytes larger(need + 100);
            EXPECT_EQ(call(larger.data(), larger.size()), need);
            EXPECT_TRUE(std::equal(exact.begin(), exact.begin() + need, larger.begin()));
        }
    }
}

TEST(OutputImageMemory, FileAndByteFormsAreIdentical) {
    const Qel3dJpegOptions options[] = { { 75, 0, 0, 0 }, { 40, 1, 1, 1 } };
    for (int bits : { 8, 16, 24, 32 }) {
        TestDib d = make_dib(29, 31, bits);
        for (Kind k : { Kind::Bmp, Kind::Png, Kind::PngInterlaced, Kind::Jpeg }) {
            for (const Qel3dJpegOptions& o : options) {
                SCOPED_TRACE(testing::Message() << kind_name(k) << " bits=" << bits
                                                << " quality=" << o.quality);
                std::string path = tmp_path("same");
                ASSERT_EQ(encode_file(d.block, k, path, o), 1);
                Bytes bytes = encode(d.block, k, o);
                EXPECT_FALSE(bytes.empty());
                EXPECT_TRUE(read_file(path) == bytes);
                std::remove(path.c_str());
            }
        }
    }
}

TEST(OutputImageMemory, JpegQualityIsLimitedToOneThroughHundred) {
    TestDib d = make_dib(32, 32, 24);
    struct Case { int given, same_as; };
    const Case cases[] = { { 0, 1 }, { -20, 1 }, { 150, 100 }, { 1000, 100 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "quality=" << c.given);
        Qel3dJpegOptions a = { c.given, 0, 0, 0 }, b = { c.same_as, 0, 0, 0 };
        EXPECT_TRUE(encode(d.block, Kind::Jpeg, a) == encode(d.block, Kind::Jpeg, b));
    }
    Qel3dJpegOptions low = { 5, 0, 0, 0 }, high = { 95, 0, 0, 0 };
    EXPECT_LT(encode(d.block, Kind::Jpeg, low).size(), encode(d.block, Kind::Jpeg, high).size());
}

TEST(OutputImageMemory, BmpBytesAreTheFileHeaderAndTheWholeBlock) {
    struct Case { int bits; uint32_t offset; };
    const Case cases[] = { { 32, 54 }, { 24, 54 }, { 8, 1078 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bits=" << c.bits);
        TestDib d = make_dib(10, 3, c.bits);
        Bytes b = encode(d.block, Kind::Bmp);
        ASSERT_EQ(b.size(), d.block.size() + 14);
        EXPECT_EQ(b[0], 'B');
        EXPECT_EQ(b[1], 'M');
        uint32_t size, zero, offset;
        std::memcpy(&size, &b[2], 4);
        std::memcpy(&zero, &b[6], 4);
        std::memcpy(&offset, &b[10], 4);
        EXPECT_EQ(size, b.size());
        EXPECT_EQ(zero, 0u);
        EXPECT_EQ(offset, c.offset);
        EXPECT_TRUE(std::equal(d.block.begin(), d.block.end(), b.begin() + 14));
    }
}
// }====

// {==== refused DIBs and failed files

TEST(OutputImageRefusal, DibsTheEncodersCannotTakeGiveZero) {
    struct Case { const char* what; int bits, planes, compression, clr_used; size_t cut; };
    const Case cases[] = {
        { "1 bit", 1, 1, 0, 0, 0 },
        { "4 bits", 4, 1, 0, 0, 0 },
        { "2 planes", 24, 2, 0, 0, 0 },
        { "RLE8", 8, 1, BI_RLE8, 0, 0 },
        { "bitfields", 32, 1, BI_BITFIELDS, 0, 0 },
        { "300 colours", 8, 1, 0, 300, 0 },
        { "rows cut short", 24, 1, 0, 0, 7 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int bits = c.bits < 8 ? 8 : c.bits;
        TestDib d = make_dib(12, 5, bits);
        BITMAPINFOHEADER* h = header_of(d);
        h->biBitCount = (WORD)c.bits;
        h->biPlanes = (WORD)c.planes;
        h->biCompression = (DWORD)c.compression;
        h->biClrUsed = (DWORD)c.clr_used;
        d.block.resize(d.block.size() - c.cut + (c.clr_used ? 4 * c.clr_used : 0));
        const BYTE* p = d.block.data();
        size_t s = d.block.size();
        EXPECT_EQ(png_to_memory(p, s, 0, nullptr, 0), 0u);
        EXPECT_EQ(jpeg_to_memory(p, s, &default_jpeg, nullptr, 0), 0u);
        std::string path = tmp_path("refused.png");
        EXPECT_EQ(png_to_file(p, s, 0, path.c_str()), 0);
        EXPECT_EQ(jpeg_to_file(p, s, &default_jpeg, path.c_str()), 0);
        EXPECT_EQ(files_starting_with(path), 0);
    }
}

TEST(OutputImageRefusal, MalformedHeadersAreRefusedBeforeReading) {
    TestDib good = make_dib(8, 8, 24);
    struct Case { const char* what; uint32_t offset, value; };
    const Case cases[] = {
        { "header size 20", 0, 20 },
        { "header size past the block", 0, 1u << 30 },
        { "zero width", 4, 0 },
        { "negative width", 4, (uint32_t)-8 },
        { "huge width", 4, 0x7FFFFFFF },
        { "zero height", 8, 0 },
        { "huge height", 8, 0x80000001 },
        { "17 bits", 14, 17 },
        { "colours past the block", 32, 0x40000000 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes b = good.block;
        if (c.offset == 14)
            std::memcpy(&b[c.offset], &c.value, 2);
        else
            std::memcpy(&b[c.offset], &c.value, 4);
        Qel3dDibLayout layout;
        EXPECT_EQ(dib_layout(b.data(), b.size(), &layout), 0);
        EXPECT_EQ(bmp_size(b.data(), b.size()), 0u);
        EXPECT_EQ(png_to_memory(b.data(), b.size(), 0, nullptr, 0), 0u);
        EXPECT_EQ(jpeg_to_memory(b.data(), b.size(), &default_jpeg, nullptr, 0), 0u);
    }
    EXPECT_EQ(dib_layout(nullptr, 100, nullptr), 0);
    EXPECT_EQ(dib_layout(good.block.data(), 11, nullptr), 0);
}

TEST(OutputImageRefusal, TopDownAndCoreHeaderDibsReadInPictureOrder) {
    OUTTEST_NEED_PILLOW();
    TestDib d = make_dib(9, 6, 24);
    // The same rows stored top row first.
    Bytes top_down = d.block;
    int32_t negative = -6;
    std::memcpy(&top_down[8], &negative, 4);
    size_t stride = 28;
    for (int y = 0; y < 6; y++)
        std::memcpy(&top_down[40 + y * stride], &d.block[40 + (5 - y) * stride], stride);
    // And behind a 12-byte core header.
    Bytes core(12, 0);
    uint32_t twelve = 12;
    uint16_t w = 9, h = 6, planes = 1, bits = 24;
    std::memcpy(&core[0], &twelve, 4);
    std::memcpy(&core[4], &w, 2);
    std::memcpy(&core[6], &h, 2);
    std::memcpy(&core[8], &planes, 2);
    std::memcpy(&core[10], &bits, 2);
    core.insert(core.end(), d.block.begin() + 40, d.block.end());
    for (const Bytes* b : { &top_down, &core }) {
        std::string path = tmp_path("order.png");
        ASSERT_EQ(png_to_file(b->data(), b->size(), 0, path.c_str()), 1);
        Decoded got;
        ASSERT_TRUE(pillow_decode(path, &got));
        EXPECT_TRUE(got.rgb == d.rgb);
        std::remove(path.c_str());
    }
}

TEST(OutputImageRefusal, AFailedExportKeepsTheOldFileAndLeavesNoTemporary) {
    std::string path = tmp_path("keep.png");
    write_file(path, Bytes{ 'o', 'l', 'd' });
    TestDib bad = make_dib(5, 5, 24);
    header_of(bad)->biBitCount = 4;
    EXPECT_EQ(png_to_file(bad.block.data(), bad.block.size(), 0, path.c_str()), 0);
    EXPECT_EQ(jpeg_to_file(bad.block.data(), bad.block.size(), &default_jpeg, path.c_str()), 0);
    EXPECT_EQ(read_file(path), (Bytes{ 'o', 'l', 'd' }));
    EXPECT_EQ(files_starting_with(path), 1);
    // A good export replaces it whole.
    TestDib good = make_dib(5, 5, 24);
    EXPECT_EQ(png_to_file(good.block.data(), good.block.size(), 0, path.c_str()), 1);
    EXPECT_EQ(read_file(path), encode(good.block, Kind::Png));
    EXPECT_EQ(files_starting_with(path), 1);
    std::remove(path.c_str());
}

TEST(OutputImageRefusal, TargetsThatCannotBeWrittenGiveZero) {
    TestDib d = make_dib(5, 5, 32);
    std::string dir = tmp_path("a-folder");
    ASSERT_EQ(run("mkdir -p '" + dir + "'"), 0);
    const std::string names[] = { "", dir, tmp_path("no-such-folder") + "/x.png",
                                  std::string(5000, 'n') };
    for (const std::string& name : names) {
        SCOPED_TRACE(name.substr(0, 80));
        EXPECT_EQ(png_to_file(d.block.data(), d.block.size(), 0, name.c_str()), 0);
        EXPECT_EQ(jpeg_to_file(d.block.data(), d.block.size(), &default_jpeg, name.c_str()), 0);
        Bytes b = encode(d.block, Kind::Bmp);
        Qel3dBytes piece = { b.data(), b.size() };
        EXPECT_EQ(output_file_write(name.c_str(), &piece, 1), 0);
    }
    EXPECT_EQ(png_to_file(d.block.data(), d.block.size(), 0, nullptr), 0);
    // The folder that stood in the way is still there, with nothing beside it.
    EXPECT_EQ(run("test -d '" + dir + "'"), 0);
    EXPECT_EQ(files_starting_with(dir), 1);
    run("rmdir '" + dir + "'");
}
// }====
