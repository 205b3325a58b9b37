// clipboard_metafile_test.cpp - the clipboard with metafile data:
// CF_ENHMETAFILE takes an enhanced metafile handle, CF_METAFILEPICT a
// moveable block naming a Windows metafile; both are the clipboard's until
// it is emptied or the format is set again, and readers get the very same
// data back.
#include "metafile_scene.h"
#include "platform/kernel.h"
#include "platform/user.h"

#include <gtest/gtest.h>

namespace {

// Puts metafiles on the clipboard and follows who owns them, by comparing handles and by asking
// whether their bits can still be read. Once set, a handle belongs to the clipboard, so the tests
// delete none themselves. The clipboard outlives a test, so the destructor empties it even when an
// ASSERT has left the test early.
struct ClipboardMetafile : testing::Test {
    ~ClipboardMetafile() override
    {
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
    }
};

HENHMETAFILE small_emf()
{
    // Without a file name the metafile is kept in memory, so the test leaves no file behind.
    HDC mf = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    Rectangle(mf, 0, 0, 10, 10);
    return CloseEnhMetaFile(mf);
}

HGLOBAL pict_of(HMETAFILE mf)
{
    // A moveable block has no fixed address: it is locked to be filled and unlocked before it is
    // handed on.
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(METAFILEPICT));
    auto* p = static_cast<METAFILEPICT*>(GlobalLock(h));
    *p = {MM_ANISOTROPIC, 0, 0, mf};
    GlobalUnlock(h);
    return h;
}

TEST_F(ClipboardMetafile, ReadersGetTheMetafilesBack)
{
    HENHMETAFILE emf = small_emf();
    HDC dc = CreateMetaFileA(nullptr);
    Ellipse(dc, 0, 0, 10, 10);
    HMETAFILE wmf = CloseMetaFile(dc);
    HGLOBAL pict = pict_of(wmf);
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_EQ(SetClipboardData(CF_ENHMETAFILE, emf), emf);
    EXPECT_EQ(SetClipboardData(CF_METAFILEPICT, pict), pict);
    CloseClipboard();

    EXPECT_TRUE(IsClipboardFormatAvailable(CF_ENHMETAFILE));
    ASSERT_TRUE(OpenClipboard(nullptr));
    auto got = static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE));
    EXPECT_EQ(got, emf);
    // A null buffer asks only for the size; 0 would mean that the handle is no longer a metafile.
    EXPECT_GT(GetEnhMetaFileBits(got, 0, nullptr), 0u);
    HGLOBAL gp = GetClipboardData(CF_METAFILEPICT);
    auto* p = static_cast<METAFILEPICT*>(GlobalLock(gp));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->mm, MM_ANISOTROPIC);
    EXPECT_EQ(p->xExt, 0);
    // The block must name the same handle, not a copy of the metafile.
    EXPECT_EQ(p->hMF, wmf);
    EXPECT_GT(GetMetaFileBitsEx(p->hMF, 0, nullptr), 0u);
    GlobalUnlock(gp);
    CloseClipboard();
}

TEST_F(ClipboardMetafile, EmptyingFreesTheMetafiles)
{
    // Counted before anything is created, so the last check catches any object left over.
    int live = platform_live_gdi_objects();
    HENHMETAFILE emf = small_emf();
    HDC dc = CreateMetaFileA(nullptr);
    HMETAFILE wmf = CloseMetaFile(dc);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(CF_ENHMETAFILE, emf);
    SetClipboardData(CF_METAFILEPICT, pict_of(wmf));
    HENHMETAFILE second = small_emf();
    SetClipboardData(CF_ENHMETAFILE, second);   // replaces, and frees, the first
    // Read while the second metafile is still set: the replacement alone has freed the first.
    EXPECT_EQ(GetEnhMetaFileBits(emf, 0, nullptr), 0u);
    EmptyClipboard();
    CloseClipboard();
    EXPECT_EQ(GetEnhMetaFileBits(second, 0, nullptr), 0u);
    // The clipboard was given only the block, yet emptying it must also free the metafile that the
    // block names.
    EXPECT_EQ(GetMetaFileBitsEx(wmf, 0, nullptr), 0u);
    EXPECT_EQ(platform_live_gdi_objects(), live);
}

}  // namespace
