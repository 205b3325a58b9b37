// app_test.cpp - module states and the wait cursor: handles follow the
// state in use and come back when it ends; nested wait cursors give the
// cursor back only when the last one goes.
#include "platform/framework/app.h"
#include "platform/framework/module.h"
#include "platform/user.h"

#include <gtest/gtest.h>

TEST(ModuleState, HandlesFollowTheStateInUse)
{
    AFX_MODULE_STATE* outer = AfxGetModuleState();
    HINSTANCE before = AfxGetResourceHandle();
    AFX_MODULE_STATE mine;
    mine.m_hCurrentResourceHandle = (HINSTANCE)(ULONG_PTR)0x1235;
    {
        AFX_MANAGE_STATE(&mine);
        EXPECT_EQ(AfxGetModuleState(), &mine);
        EXPECT_EQ(AfxGetResourceHandle(), (HINSTANCE)(ULONG_PTR)0x1235);
        AfxSetResourceHandle((HINSTANCE)(ULONG_PTR)0x4567);   // changes the state in use only
        {
            AFX_MANAGE_STATE(outer);
            EXPECT_EQ(AfxGetResourceHandle(), before);
        }
        EXPECT_EQ(AfxGetResourceHandle(), (HINSTANCE)(ULONG_PTR)0x4567);
        EXPECT_EQ(AfxGetApp(), nullptr);
        EXPECT_STREQ(AfxGetAppName(), "");
    }
    EXPECT_EQ(AfxGetModuleState(), outer);
    EXPECT_EQ(AfxGetResourceHandle(), before);

    // Locks keep a module: its count goes up and down.
    LONG n = AfxGetModuleState()->m_nObjectCount;
    AfxOleLockApp();
    EXPECT_EQ(AfxGetModuleState()->m_nObjectCount, n + 1);
    AfxOleUnlockApp();
    EXPECT_EQ(AfxGetModuleState()->m_nObjectCount, n);
}

TEST(WaitCursor, NestedCursorsRestoreTheOneBefore)
{
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    HCURSOR wait = LoadCursorA(nullptr, IDC_WAIT);
    SetCursor(arrow);
    {
        CWaitCursor outer;
        EXPECT_EQ(GetCursor(), wait);
        {
            CWaitCursor inner;
            EXPECT_EQ(framework_wait_cursor_depth(), 2);
            SetCursor(arrow);   // a dialog changed it
            inner.Restore();
            EXPECT_EQ(GetCursor(), wait);
        }
        EXPECT_EQ(GetCursor(), wait);   // the outer one still shows
        EXPECT_EQ(framework_wait_cursor_depth(), 1);
    }
    EXPECT_EQ(GetCursor(), arrow);
    EXPECT_EQ(framework_wait_cursor_depth(), 0);
}
