// metafile_malformed_test.cpp - malformed metafile bits: refused when their
// framing is broken, played as far as they are sound when only records are,
// never read out of bounds (the sanitizer build runs these too).
#include "gdi_canvas.h"
#include "metafile_scene.h"

#include <cstring>
#include <functional>
#include <random>
#include <vector>

namespace {

std::vector<uint8_t> emf_scene_bits()
{
    HDC mf = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    draw_scene(mf);
    HENHMETAFILE h = CloseEnhMetaFile(mf);
    std::vector<uint8_t> b(GetEnhMetaFileBits(h, 0, nullptr));
    GetEnhMetaFileBits(h, (UINT)b.size(), b.data());
    DeleteEnhMetaFile(h);
    return b;
}

std::vector<uint8_t> wmf_scene_bits()
{
    HDC mf = CreateMetaFileA(nullptr);
    draw_scene(mf, true);
    HMETAFILE h = CloseMetaFile(mf);
    std::vector<uint8_t> b(GetMetaFileBitsEx(h, 0, nullptr));
    GetMetaFileBitsEx(h, (UINT)b.size(), b.data());
    DeleteMetaFile(h);
    return b;
}

uint32_t get32(const std::vector<uint8_t>& b, size_t at)
{
    uint32_t v;
    std::memcpy(&v, &b[at], 4);
    return v;
}
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); }

// Offset of the first EMF record of `type` (0 when none).
size_t emf_find(const std::vector<uint8_t>& b, uint32_t type)
{
    for (size_t at = 0; at + 8 <= b.size(); at += get32(b, at + 4))
        if (get32(b, at) == type)
            return at;
    return 0;
}

// Offset of the first WMF record of `function` (0 when none).
size_t wmf_find(const std::vector<uint8_t>& b, uint16_t function)
{
    for (size_t at = 18; at + 6 <= b.size(); at += 2 * (size_t)get32(b, at)) {
        uint16_t f = (uint16_t)(b[at + 4] | b[at + 5] << 8);
        if (f == function)
            return at;
    }
    return 0;
}

// Plays whatever the bits make in a canvas; answers whether they were taken.
bool play_emf(const std::vector<uint8_t>& b)
{
    HENHMETAFILE h = SetEnhMetaFileBits((UINT)b.size(), b.data());
    if (!h)
        return false;
    GdiCanvas c(kSceneW, kSceneH);
    RECT r = {0, 0, kSceneW, kSceneH};
    PlayEnhMetaFile(c.dc, h, &r);
    DeleteEnhMetaFile(h);
    return true;
}

bool play_wmf(const std::vector<uint8_t>& b)
{
    HMETAFILE h = SetMetaFileBitsEx((UINT)b.size(), b.data());
    if (!h)
        return false;
    GdiCanvas c(kSceneW, kSceneH);
    PlayMetaFile(c.dc, h);
    HENHMETAFILE e = SetWinMetaFileBits((UINT)b.size(), b.data(), nullptr, nullptr);
    DeleteEnhMetaFile(e);
    DeleteMetaFile(h);
    return true;
}

struct Damage {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> apply;
    bool accepted;   // the framing survives: the bits are taken and played
};

TEST(MetafileMalformed, EnhancedBitsAreRefusedOrPlayedSafely)
{
    const std::vector<uint8_t> good = emf_scene_bits();
    const Damage cases[] = {
        {"empty", [](auto& b) { b.clear(); }, false},
        {"header only half", [](auto& b) { b.resize(60); }, false},
        {"truncated mid-record", [](auto& b) { b.resize(b.size() / 2 + 2); }, false},
        {"end record cut", [](auto& b) { b.resize(b.size() - 4); }, false},
        {"bad signature", [](auto& b) { put32(b, 40, 0x12345678); }, false},
        {"zero-size record", [](auto& b) { put32(b, get32(b, 4) + 4, 0); }, false},
        {"record size past the end", [](auto& b) { put32(b, get32(b, 4) + 4, 0x7FFFFFF0); }, false},
        {"unaligned record size", [](auto& b) { put32(b, get32(b, 4) + 4, get32(b, get32(b, 4) + 4) + 2); }, false},
        {"huge point count", [](auto& b) { put32(b, emf_find(b, 4) + 24, 0x0FFFFFFF); }, true},    // polyline
        {"polygon counts disagree", [](auto& b) { put32(b, emf_find(b, 3) + 24, 0xFFFFFF); }, true},
        {"select of a missing object", [](auto& b) { put32(b, emf_find(b, 37) + 8, 0x7FFF); }, true},
        {"delete of a missing object", [](auto& b) { put32(b, emf_find(b, 40) + 8, 0xFFFFFF); }, true},
        {"create into slot 0", [](auto& b) { put32(b, emf_find(b, 38) + 8, 0); }, true},
        {"no handles in the header", [](auto& b) { b[56] = b[57] = 0; }, true},
        {"text longer than its record", [](auto& b) { put32(b, emf_find(b, 84) + 44, 0x00FFFFFF); }, true},
        {"text string outside", [](auto& b) { put32(b, emf_find(b, 84) + 48, 0x7FFFFFFF); }, true},
        // stretch-DIB record: offBmiSrc at 48, cbBitsSrc at 60
        {"DIB bits shorter than rows", [](auto& b) { put32(b, emf_find(b, 81) + 60, 4); }, true},
        {"DIB header outside", [](auto& b) { put32(b, emf_find(b, 81) + 48, 0x7FFFFFF0); }, true},
        {"DIB of huge width", [](auto& b) { put32(b, emf_find(b, 81) + get32(b, emf_find(b, 81) + 48) + 4, 0x7FFFFFFF); }, true},
        {"end palette count beyond", [](auto& b) { put32(b, b.size() - 12, 0x7FFFFFFF); }, true},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> b = good;
        c.apply(b);
        EXPECT_EQ(play_emf(b), c.accepted);
    }
}

TEST(MetafileMalformed, WindowsBitsAreRefusedOrPlayedSafely)
{
    const std::vector<uint8_t> good = wmf_scene_bits();
    const Damage cases[] = {
        {"empty", [](auto& b) { b.clear(); }, false},
        {"header cut", [](auto& b) { b.resize(10); }, false},
        {"truncated", [](auto& b) { b.resize(b.size() / 2); }, false},
        {"end record missing", [](auto& b) { b.resize(b.size() - 6); }, false},
        {"bad header size", [](auto& b) { b[2] = 7; }, false},
        {"zero-size record", [](auto& b) { put32(b, 18, 0); }, false},
        {"record past the end", [](auto& b) { put32(b, 18, 0x7FFFFFF0); }, false},
        {"placeable key, nothing after", [](auto& b) { b = {0xD7, 0xCD, 0xC6, 0x9A, 0, 0}; }, false},
        {"huge polyline count", [](auto& b) { b[wmf_find(b, 0x0325) + 6] = 0xFF, b[wmf_find(b, 0x0325) + 7] = 0x7F; }, true},
        {"select of a missing object", [](auto& b) { b[wmf_find(b, 0x012D) + 6] = 0xF0; }, true},
        {"delete of a missing object", [](auto& b) { b[wmf_find(b, 0x01F0) + 7] = 0x70; }, true},
        {"text longer than its record", [](auto& b) { b[wmf_find(b, 0x0A32) + 10] = 0xFF, b[wmf_find(b, 0x0A32) + 11] = 0x7F; }, true},
        {"DIB header too large", [](auto& b) { put32(b, wmf_find(b, 0x0F43) + 28, 0x00FFFFFF); }, true},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> b = good;
        c.apply(b);
        EXPECT_EQ(play_wmf(b), c.accepted);
    }
}

// Random damage inside the records, keeping their framing: each input is
// either refused or played; the seed and round name a failure.
TEST(MetafileMalformed, RandomlyDamagedRecordsNeverBreakThePlayer)
{
    const std::vector<uint8_t> emf = emf_scene_bits(), wmf = wmf_scene_bits();
    std::mt19937 rng(20261231);
    for (int round = 0; round < 300; round++) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        for (bool enhanced : {true, false}) {
            std::vector<uint8_t> b = enhanced ? emf : wmf;
            size_t first = enhanced ? 108 : 18;
            int flips = 1 + (int)(rng() % 8);
            for (int i = 0; i < flips; i++)
                b[first + rng() % (b.size() - first)] = (uint8_t)rng();
            enhanced ? play_emf(b) : play_wmf(b);
        }
    }
}

TEST(MetafileMalformed, StaleAndWrongHandlesFail)
{
    HDC mf = CreateMetaFileA(nullptr);
    EXPECT_EQ(CloseEnhMetaFile(mf), nullptr);   // not an enhanced recording
    HMETAFILE w = CloseMetaFile(mf);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(CloseMetaFile(mf), nullptr);      // closed already
    GdiCanvas c(8, 8);
    RECT r = {0, 0, 8, 8};
    EXPECT_FALSE(PlayEnhMetaFile(c.dc, reinterpret_cast<HENHMETAFILE>(w), &r));
    EXPECT_TRUE(DeleteMetaFile(w));
    EXPECT_FALSE(PlayMetaFile(c.dc, w));
    EXPECT_EQ(GetMetaFileBitsEx(w, 0, nullptr), 0u);
    EXPECT_EQ(GetEnhMetaFileA("/nonexistent/picture.emf"), nullptr);
    EXPECT_EQ(GetMetaFileA("/dev/zero"), nullptr);   // not a regular file
    std::vector<uint8_t> b = wmf_scene_bits();
    std::vector<uint8_t> small(4);
    HMETAFILE h = SetMetaFileBitsEx((UINT)b.size(), b.data());
    EXPECT_EQ(GetMetaFileBitsEx(h, 4, small.data()), 0u);   // too small a buffer
    DeleteMetaFile(h);
}

}  // namespace

namespace {

// A played pen can be far wider than the target with a fine pattern: the
// stroke stays bounded (it would outline millions of dashes) and covers
// the target as the wide pen does.
TEST(MetafileMalformed, WideFinelyDashedPenStaysBounded)
{
    GdiCanvas c(32, 32);
    LOGBRUSH lb = {BS_SOLID, RGB(200, 0, 0), 0};
    DWORD dashes[2] = {1, 1};
    HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, 1000000, &lb, 2, dashes);
    ASSERT_NE(pen, nullptr);
    HGDIOBJ old = SelectObject(c.dc, pen);
    MoveToEx(c.dc, -20000000, 16, nullptr);
    EXPECT_TRUE(LineTo(c.dc, 20000000, 16));
    SelectObject(c.dc, old);
    DeleteObject(pen);
    EXPECT_EQ(c.at(16, 16), RGB(200, 0, 0));
}

}  // namespace

namespace {

// Round joins of a huge pen along a big ellipse stay within a memory
// budget; the inside is still filled.
TEST(MetafileMalformed, HugePenOnAHugeEllipseStaysBounded)
{
    GdiCanvas c(32, 32);
    LOGBRUSH lb = {BS_SOLID, RGB(200, 0, 0), 0};
    HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_JOIN_ROUND, 2000000, &lb, 0, nullptr);
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 200));
    HGDIOBJ op = SelectObject(c.dc, pen), ob = SelectObject(c.dc, brush);
    EXPECT_TRUE(Ellipse(c.dc, -100000000, -100000000, 100000000, 100000000));
    SelectObject(c.dc, op);
    SelectObject(c.dc, ob);
    DeleteObject(pen);
    DeleteObject(brush);
    EXPECT_EQ(c.at(16, 16), RGB(0, 0, 200));
}

}  // namespace

namespace {

// Each handle creation failing in turn: recording, closing and playing
// answer NULL or FALSE, and nothing stays allocated.
TEST(MetafileMalformed, FailedHandleCreationLeaksNothing)
{
    int live = platform_live_gdi_objects();
    for (int n = 1; n < 40; n++) {
        SCOPED_TRACE(testing::Message() << "failing handle " << n);
        platform_fail_nth_handle(n);
        HDC mf = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
        if (mf) {
            draw_scene(mf);
            if (HENHMETAFILE h = CloseEnhMetaFile(mf))
                DeleteEnhMetaFile(h);
        }
        HDC wmf = CreateMetaFileA(nullptr);
        if (wmf) {
            draw_scene(wmf, true);
            if (HMETAFILE h = CloseMetaFile(wmf))
                DeleteMetaFile(h);
        }
        platform_fail_nth_handle(0);
        EXPECT_EQ(platform_live_gdi_objects(), live);
    }
}

TEST(MetafileMalformed, UnwritableFileFailsAtCreation)
{
    EXPECT_EQ(CreateEnhMetaFileA(nullptr, "/nonexistent-dir/x.emf", nullptr, nullptr), nullptr);
    EXPECT_EQ(CreateMetaFileA("/nonexistent-dir/x.wmf"), nullptr);
    EXPECT_EQ(CreateMetaFileA(""), nullptr);
}

}  // namespace
