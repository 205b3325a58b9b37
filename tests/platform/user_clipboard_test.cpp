// user_clipboard_test.cpp - opening rules and ownership of clipboard data.
#include "user_test_util.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace usertest;

namespace {

// The clipboard is shared between tests, so the destructor leaves it empty for the next one.
// EmptyClipboard works only while the clipboard is open, hence the check on OpenClipboard first.
struct UserClipboardTest : testing::Test, Fixture {
    ~UserClipboardTest() override
    {
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
    }
};

// Returns an unlocked moveable block holding a copy of n bytes; for text, n must count the
// terminator, as in ("x", 2). The caller owns the block until SetClipboardData accepts it.
HGLOBAL block_with(const void* bytes, size_t n)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, n);
    memcpy(GlobalLock(h), bytes, n);
    GlobalUnlock(h);
    return h;
}

}  // namespace

TEST_F(UserClipboardTest, NothingWorksUntilOpenedAndOnlyOneOpener)
{
    HGLOBAL h = block_with("x", 2);
    // A refused call takes no ownership, so h is still the test's and is offered again once the
    // clipboard is open.
    EXPECT_EQ(SetClipboardData(CF_TEXT, h), nullptr);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_CLIPBOARD_NOT_OPEN);
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_FALSE(CloseClipboard());
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    const char* cls = recording_class("UserClipboardOwner");
    HWND w = make(cls, 0, 0, 0, 5, 5);
    ASSERT_TRUE(OpenClipboard(w));
    EXPECT_FALSE(OpenClipboard(nullptr));   // someone has it open
    // Ownership passes to the window that opened the clipboard when it is emptied, so the owner is
    // checked after this call.
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_EQ(GetClipboardOwner(), w);
    EXPECT_EQ(SetClipboardData(CF_TEXT, h), h);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));

    ASSERT_TRUE(OpenClipboard(nullptr));
    HGLOBAL got = GetClipboardData(CF_TEXT);
    // The very handle comes back, not a copy. It still belongs to the clipboard, so the test
    // unlocks it but does not free it.
    ASSERT_EQ(got, h);
    EXPECT_STREQ((const char*)GlobalLock(got), "x");
    GlobalUnlock(got);
    CloseClipboard();
    EXPECT_FALSE(OpenClipboard((HWND)(uintptr_t)0x40000000));   // no such window
}

TEST_F(UserClipboardTest, TheClipboardFreesWhatItWasGiven)
{
    ReleaseDC(nullptr, GetDC(nullptr));   // the screen surface stays; count after it exists
    int before = platform_live_gdi_objects();
    PALETTEENTRY e = {10, 20, 30, 0};
    // Laid out like a LOGPALETTE with room for its single entry, which lets the cast below work
    // without a heap block.
    struct {
        WORD version, count;
        PALETTEENTRY entry;
    } lp = {0x300, 1, e};
    HPALETTE pal = CreatePalette((const LOGPALETTE*)&lp);
    ASSERT_TRUE(pal);
    HDC screen = GetDC(nullptr);
    HBITMAP bm = CreateCompatibleBitmap(screen, 4, 4);
    ReleaseDC(nullptr, screen);
    METAFILEPICT pict = {MM_ANISOTROPIC, 0, 0, nullptr};
    HGLOBAL pict_block = block_with(&pict, sizeof pict);
    HGLOBAL dib = block_with("dib", 4);
    HGLOBAL dib2 = block_with("dib2", 5);

    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(CF_PALETTE, pal);
    SetClipboardData(CF_BITMAP, bm);
    SetClipboardData(CF_METAFILEPICT, pict_block);
    SetClipboardData(CF_DIB, dib);
    SetClipboardData(CF_DIB, dib2);   // replaces, freeing the first
    EXPECT_EQ(GlobalSize(dib), 0u);
    // Five calls but four formats, since CF_DIB was set twice.
    EXPECT_EQ(CountClipboardFormats(), 4);
    auto* held = (METAFILEPICT*)GlobalLock(GetClipboardData(CF_METAFILEPICT));
    ASSERT_TRUE(held);
    EXPECT_EQ(held->mm, MM_ANISOTROPIC);
    EXPECT_EQ(held->xExt, 0);
    GlobalUnlock(pict_block);
    EXPECT_TRUE(EmptyClipboard());
    CloseClipboard();
    EXPECT_EQ(CountClipboardFormats(), 0);
    // A size or object type of zero shows that the handle is no longer valid.
    EXPECT_EQ(GlobalSize(dib2), 0u);
    EXPECT_EQ(GlobalSize(pict_block), 0u);
    EXPECT_EQ(GetObjectType(pal), 0u);
    EXPECT_EQ(GetObjectType(bm), 0u);
    EXPECT_EQ(platform_live_gdi_objects(), before);
}
