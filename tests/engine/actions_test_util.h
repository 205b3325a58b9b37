// actions_test_util.h - a headless host for user-action tests: a host
// window that records the interaction notices (copying their records,
// which live only during the message) and can answer them, and an engine
// window with a drawn grid chart.
#pragma once

#include "core/graph.h"
#include "engine/qel3d.h"
#include "engine/qel3d_data.h"

#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/user.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace actiontest {

// One notice the host received, with its record copied.
struct Notice {
    UINT   message;
    WPARAM window;
    double values[3];   // VIEW3D rotations or VIEWPORT scale, x and y translation
    int    x, y;        // PROPERTIES
};

// What the host saw and how it answers: `answer` may edit the record of
// a MODIFY_START, VIEW3D or VIEWPORT notice (and clear its allow).
struct HostLog {
    std::vector<Notice> notices;
    std::function<void(UINT message, void* record)> answer;

    std::vector<UINT> messages() const
    {
        std::vector<UINT> m;
        for (const Notice& n : notices)
            m.push_back(n.message);
        return m;
    }
    int count(UINT message) const
    {
        int c = 0;
        for (const Notice& n : notices)
            c += n.message == message;
        return c;
    }
    const Notice* last(UINT message) const
    {
        for (auto it = notices.rbegin(); it != notices.rend(); ++it)
            if (it->message == message)
                return &*it;
        return nullptr;
    }
};
inline HostLog host_log;

inline LRESULT CALLBACK action_host_proc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    if (m < QEL3D_MSG_MODIFY_START || m > QEL3D_MSG_PROPERTIES) {
        if (m == QEL3D_MSG_PAINTED)
            host_log.notices.push_back({ m, wp, {}, 0, 0 });
        return DefWindowProcA(w, m, wp, lp);
    }
    Notice n = { m, wp, {}, 0, 0 };
    void* record = (void*)lp;
    if (m == QEL3D_MSG_VIEW3D) {
        const Qel3dView3dInfo* v = (const Qel3dView3dInfo*)lp;
        n.values[0] = v->xrotation, n.values[1] = v->yrotation, n.values[2] = v->zrotation;
    } else if (m == QEL3D_MSG_VIEWPORT) {
        const Qel3dViewportInfo* v = (const Qel3dViewportInfo*)lp;
        n.values[0] = v->scale, n.values[1] = v->xtranslate, n.values[2] = v->ytranslate;
    } else if (m == QEL3D_MSG_PROPERTIES) {
        const Qel3dPropertiesInfo* p = (const Qel3dPropertiesInfo*)lp;
        n.x = p->x, n.y = p->y;
    }
    host_log.notices.push_back(n);
    if (host_log.answer && record)
        host_log.answer(m, record);
    return 0;
}

// A 320 x 200 engine window in a host, showing a 12 x 10 grid surface.
class ActionsWindow : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(Qel3dInitialize(GetModuleHandleA(nullptr)), 1);
        WNDCLASSA wc = {};
        wc.lpfnWndProc = action_host_proc;
        wc.lpszClassName = "ActionTestHost";
        RegisterClassA(&wc);
        host = CreateWindowExA(0, "ActionTestHost", "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                               0, 600, 500, nullptr, nullptr, nullptr, nullptr);
        chart = CreateWindowExA(0, "QvVirez3US8", "Actions", WS_CHILD | WS_VISIBLE, 0, 0, 320,
                                200, host, nullptr, nullptr, nullptr);
        ASSERT_TRUE(host && chart);
        g = Qel3dCreateGraph();
        ASSERT_NE(g, nullptr);
        Qel3dHoldRepaint(g, 1);
        ASSERT_EQ(Qel3dAttachWindow(g, chart), 1);
        Qel3dSetNotifyWindow(g, host);
        g->graph_rect = { 10, 20, 300, 160 };
        data = Qel3dDataCreateGrid(12, 10, -999, 1, 1, 0, 0, 1);
        ASSERT_NE(data, nullptr);
        for (int i = 0; i < 12; i++)
            for (int j = 0; j < 10; j++)
                data->grid.values[i][j] = (i - 5.5) * (j - 4.5) * 0.1;
        Qel3dSetValues(g, SURFACE_DATA, data, 0);
        host_log = HostLog();
    }
    void TearDown() override
    {
        release_all();
        Qel3dDestroyGraph(g);
        Qel3dDataFree(data, 1);
        DestroyWindow(host);
        host_log = HostLog();
    }
    void paint_now()
    {
        InvalidateRect(chart, nullptr, FALSE);
        UpdateWindow(chart);
    }
    // The first picture; the notices it caused are forgotten.
    void first_paint()
    {
        paint_now();
        host_log.notices.clear();
    }
    // Lets go of every button and modifier key without sending anything.
    void release_all()
    {
        platform_inject_mouse(chart, WM_MOUSEMOVE, 0, 0, 0);
        MSG msg;
        while (PeekMessageA(&msg, chart, 0, 0, PM_REMOVE))
            ;
    }
    // Presses are kept apart in time, so none of them is a double click.
    void mouse(UINT message, int x, int y, WPARAM keys)
    {
        if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN)
            platform_advance_clock(GetDoubleClickTime() + 1);
        ASSERT_TRUE(platform_inject_mouse(chart, message, x, y, keys, PLATFORM_INJECT_SEND));
    }
    void key(UINT vk, bool down)
    {
        ASSERT_TRUE(platform_inject_key(chart, vk, down, 1, PLATFORM_INJECT_SEND));
    }
    POINT centre() const
    {
        return { g->graph_rect.x + g->graph_rect.width / 2,
                 g->graph_rect.y + g->graph_rect.height / 2 };
    }

    HWND        host = nullptr;
    HWND        chart = nullptr;
    Qel3dGraph* g = nullptr;
    Qel3dData*  data = nullptr;
};

}  // namespace actiontest
