// pages_test_util.cpp - the test server, the hosted control and the
// frame's step driver.
#include "pages_test_util.h"

#include "platform/controls.h"

#include <algorithm>

namespace pagetest {

namespace {

// The driver's state for the frame being run.
struct FrameRun {
    std::vector<Step>* steps = nullptr;
    size_t next = 0;
    Nested* nested = nullptr;
    std::vector<PlatformMessageBox>* boxes = nullptr;
};
FrameRun g_run;

BOOL driver(PlatformModal* m, void*)
{
    if (m->kind == PLATFORM_MODAL_FRAME && m->depth == 1) {
        if (g_run.next >= g_run.steps->size())
            return FALSE;
        Frame f;
        f.window = m->window;
        (*g_run.steps)[g_run.next++](f);
        return TRUE;
    }
    if (m->kind == PLATFORM_MODAL_MESSAGE_BOX && m->round == 0 && g_run.boxes)
        g_run.boxes->push_back(*(const PlatformMessageBox*)m->request);
    return *g_run.nested ? (*g_run.nested)(m) : FALSE;
}

void click_at(HWND w, int x, int y)
{
    platform_inject_mouse(w, WM_LBUTTONDOWN, x, y, 0);
    platform_inject_mouse(w, WM_LBUTTONUP, x, y, 0);
}

}  // namespace

void click_centre(HWND w)
{
    RECT rc;
    GetClientRect(w, &rc);
    click_at(w, rc.right / 2, rc.bottom / 2);
}

void click_tab(HWND tabs, int tab)
{
    RECT r = {};
    SendMessageA(tabs, JXTABS_GETITEMRECT, (WPARAM)tab, (LPARAM)&r);
    click_at(tabs, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

void click_tree_item(HWND tree, int item)
{
    RECT r = {};
    SendMessageA(tree, JXTREE_GETITEMRECT, (WPARAM)item, (LPARAM)&r);
    click_at(tree, r.left + 30, (r.top + r.bottom) / 2);
}

Dispatch walk(const Dispatch& from, const std::string& path)
{
    Dispatch d = from;
    size_t start = 0;
    while (start < path.size()) {
        size_t dot = path.find('.', start);
        std::string name = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        d = Dispatch::from(d.get(name));
        start = dot == std::string::npos ? path.size() : dot + 1;
    }
    return d;
}

RECT location_box(const Dispatch& chart, const std::string& part)
{
    auto side = [&](const char* s) { return walk(chart, part + ".Location." + s).get("Value").as_i4(); };
    LONG l = side("Left"), t = side("Top");
    return RECT{ l, t, l + side("Width"), t + side("Height") };
}

int count_of(const ctltest::Picture& p, RECT r, uint32_t rgb)
{
    int n = 0;
    for (int y = std::max<int>(r.top, 0); y < std::min<int>(r.bottom, p.height); y++)
        for (int x = std::max<int>(r.left, 0); x < std::min<int>(r.right, p.width); x++)
            n += p.at(x, y) == rgb;
    return n;
}

HWND Frame::page() const
{
    for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        char cls[16] = {};
        GetClassNameA(c, cls, sizeof cls);
        if (!strcmp(cls, "#32770") && IsWindowVisible(c))
            return c;
    }
    return nullptr;
}

void Frame::click(HWND w) const { click_centre(w); }

void Frame::focus(int id) const { SetFocus(item(id)); }

void Frame::key(UINT vk, UINT mod) const
{
    if (mod)
        platform_inject_key(nullptr, mod, TRUE);
    platform_inject_key(nullptr, vk, TRUE);
    platform_inject_key(nullptr, vk, FALSE);
    if (mod)
        platform_inject_key(nullptr, mod, FALSE);
}

void Frame::type(const std::string& text) const
{
    // each character as the keyboard's translation delivers it
    HWND focus = GetFocus();
    for (char c : text)
        PostMessageA(focus, WM_CHAR, (WPARAM)(unsigned char)c, 1);
}

void Frame::retype(int id, const std::string& text) const
{
    // the focus moves in (an editable combo passes it to its edit), all
    // of the text selected, and the new text typed over it
    SetFocus(item(id));
    HWND w = GetFocus();
    SendMessageA(w, EM_SETSEL, 0, -1);
    for (char c : text)
        PostMessageA(w, WM_CHAR, (WPARAM)(unsigned char)c, 1);
    if (text.empty())
        PostMessageA(w, WM_CHAR, VK_BACK, 1);
}

void Frame::set_text(int id, const std::string& text) const
{
    SetFocus(item(id));
    HWND w = GetFocus();
    SetWindowTextA(w, text.c_str());
    SendMessageA(w, EM_SETMODIFY, TRUE, 0);
}

std::string Frame::text_of(int id) const
{
    char buf[512] = {};
    GetWindowTextA(item(id), buf, sizeof buf);
    return buf;
}

void Frame::choose_tab(int tab) const { click_tab(item(kTestPageTabs), tab); }

void Frame::choose_tree_item(int i) const { click_tree_item(item(kTestPageTree), i); }

namespace {
PaintCounter* g_counter = nullptr;   // the one counting
}  // namespace

PaintCounter::PaintCounter(HWND window) : window_(window)
{
    g_counter = this;
    previous_ = (WNDPROC)SetWindowLongPtrA(window, GWLP_WNDPROC, (LONG_PTR)&proc);
}

PaintCounter::~PaintCounter()
{
    SetWindowLongPtrA(window_, GWLP_WNDPROC, (LONG_PTR)previous_);
    g_counter = nullptr;
}

LRESULT CALLBACK PaintCounter::proc(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_PAINT)
        g_counter->paints_++;
    return CallWindowProcA(g_counter->previous_, w, msg, wp, lp);
}

void PagesTest::SetUp()
{
    ControlTest::SetUp();
    if (std::string server = server_library(); !server.empty()) {
        std::string out;
        ASSERT_EQ(ctltest::run_regsvr(registry_, "/design " + server, &out), 0) << out;
    }
    platform_clear_property_frames();
    platform_clear_common_dialogs();
    container_ = std::make_unique<host::Container>(400, 300);
    chart_ = container_->create(QEL3D_CONTROL_PROGID);
    host::pump_messages();
}

void PagesTest::TearDown()
{
    platform_set_modal_driver(nullptr, nullptr);
    chart_ = Dispatch();
    container_.reset();
    platform_clear_property_frames();
    platform_clear_common_dialogs();
    host::pump_messages();
    ControlTest::TearDown();
}

void PagesTest::run_steps(std::vector<Step> steps, const std::function<void()>& open)
{
    g_run = FrameRun{ &steps, 0, &nested_, &boxes_ };
    platform_set_modal_driver(&driver, nullptr);
    open();
    platform_set_modal_driver(nullptr, nullptr);
    EXPECT_EQ(g_run.next, steps.size()) << "the frame ended before its last step";
    g_run = FrameRun{};
    host::pump_messages();
}

HRESULT PagesTest::run_frame(std::vector<Step> steps, std::vector<CLSID> pages, IUnknown* shown)
{
    HRESULT hr = E_FAIL;
    run_steps(std::move(steps), [&] {
        IUnknown* object = shown ? shown : container_->control();
        hr = OleCreatePropertyFrame(container_->window(), 0, 0, u"Chart", 1, &object, (ULONG)pages.size(),
                                    pages.data(), 0x0409, 0, nullptr);
    });
    return hr;
}

}  // namespace pagetest
