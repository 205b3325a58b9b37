// propframe_test.cpp - the property frame over the test module's two
// pages, worked through the modal driver: the pages made from the
// registry, tab switches that activate the new page before the old one
// goes, Apply enabled by a change, OK applying, Cancel not, Help reaching
// the page (or its help file), a moved frame's place, and a picture of
// the frame showing its page.
#include "common/temp_path.h"
#include "module/test_module.h"
#include "window_test_util.h"

#include "platform/framework/propframe.h"
#include "platform/help.h"
#include "platform/jxcontrols.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>

namespace {

using fwtest::ModalScript;

// Follows the pattern of the module's ids, but its last byte is none of theirs. No such class is
// registered, so creating it fails.
constexpr CLSID kMissingPage = { 0x5D2C7B31, 0x1E4F, 0x4A8B, { 0x9C, 0x11, 0x6A, 0x2B, 0x3C, 0x4D, 0x5E, 0x7F } };

// Calls an exported function that takes no arguments. A module that does not load and a missing
// export both answer E_FAIL.
HRESULT call_export(const char* name)
{
    void* h = dlopen(FRAMEWORK_TEST_MODULE, RTLD_NOW | RTLD_LOCAL);
    if (!h)
        return E_FAIL;
    auto fn = reinterpret_cast<HRESULT (*)()>(dlsym(h, name));
    // The call has to be over before dlclose(), which may unload the code it runs.
    HRESULT hr = fn ? fn() : E_FAIL;
    dlclose(h);
    return hr;
}

// The module's page log (the module is loaded by COM by then).
std::vector<std::string>& page_log()
{
    // RTLD_NOLOAD finds the copy already in the process and fails if there is none, so the log
    // read is the one the pages write to.
    void* h = dlopen(FRAMEWORK_TEST_MODULE, RTLD_NOW | RTLD_NOLOAD);
    EXPECT_TRUE(h);
    auto fn = reinterpret_cast<PageLogFn>(dlsym(h, kPageLogExport));
    std::vector<std::string>* log = fn();
    // Gives back only the reference taken here. The vector lives in the module, so the returned
    // reference is good as long as COM keeps the module loaded; in these tests the fixture's
    // object does that.
    dlclose(h);
    return *log;
}

int position_of(const std::vector<std::string>& v, const std::string& s)
{
    auto it = std::find(v.begin(), v.end(), s);
    // Answers the index of the first match, or -1 when the entry is missing.
    return it == v.end() ? -1 : (int)(it - v.begin());
}

// Reads the property through IDispatch, so the tests see the object's own value and not what a
// page shows. The result is taken as a VT_I4.
LONG value_of(IUnknown* obj)
{
    IDispatch* d = nullptr;
    obj->QueryInterface(IID_IDispatch, (void**)&d);
    VARIANT v = {};
    DISPPARAMS none = {};
    d->Invoke(DISPID_VALUE, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &v, nullptr, nullptr);
    d->Release();
    return v.lVal;
}

void set_value(IUnknown* obj, LONG value)
{
    IDispatch* d = nullptr;
    obj->QueryInterface(IID_IDispatch, (void**)&d);
    VARIANT v = {};
    v.vt = VT_I4;
    v.lVal = value;
    // A property put passes its new value as a named argument with this id, hence one argument and
    // one name.
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS p = { &v, &put, 1, 1 };
    d->Invoke(DISPID_VALUE, IID_NULL, 0, DISPATCH_PROPERTYPUT, &p, nullptr, nullptr, nullptr);
    d->Release();
}

// Types into the focused edit as a person does.
void type_text(HWND edit, const char* text)
{
    SetFocus(edit);
    // Selects the whole text, so the first character typed replaces it.
    SendMessageA(edit, EM_SETSEL, 0, -1);
    for (const char* c = text; *c; c++)
        SendMessageA(edit, WM_CHAR, (WPARAM)(unsigned char)*c, 1);
}

void click_tab(const PlatformPropertyFrame* rec, int tab)
{
    HWND tabs = GetDlgItem(rec->window, PLATFORM_FRAME_TABS);
    RECT rc = {};
    // The control reports the tab's rectangle in its own client coordinates, which are what the
    // injected clicks at its centre use.
    SendMessageA(tabs, JXTABS_GETITEMRECT, (WPARAM)tab, (LPARAM)&rc);
    int x = (rc.left + rc.right) / 2, y = (rc.top + rc.bottom) / 2;
    platform_inject_mouse(tabs, WM_LBUTTONDOWN, x, y, 0, PLATFORM_INJECT_SEND);
    platform_inject_mouse(tabs, WM_LBUTTONUP, x, y, 0, PLATFORM_INJECT_SEND);
}

// The edit of the page Alpha inside the frame.
HWND alpha_edit(const PlatformPropertyFrame* rec)
{
    // page_rect is in the frame's client coordinates. A point just inside its corner lies on the
    // page showing now.
    POINT at = { rec->page_rect.left + 2, rec->page_rect.top + 2 };
    ClientToScreen(rec->window, &at);
    HWND page = WindowFromPoint(at);
    // The point may hit a control on the page, so climb until the window is a direct child of the
    // frame.
    while (page && GetParent(page) != rec->window)
        page = GetParent(page);
    // Null when no page was found, or when the page showing has no control 201.
    return page ? GetDlgItem(page, 201) : nullptr;
}

struct FrameTest : testing::Test {
    void SetUp() override
    {
        // Registration comes first, because CoCreateInstance and the frame find the classes
        // through the registry.
        ASSERT_EQ(call_export("DllRegisterServer"), S_OK);
        // Creating the object also loads the module, which page_log() below depends on.
        ASSERT_EQ(CoCreateInstance(kCounterClsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, (void**)&object), S_OK);
        // The starting value: the edit must show "5", and a cancelled frame must leave it.
        set_value(object, 5);
        owner = CreateWindowExA(0, "STATIC", "owner", WS_POPUP | WS_VISIBLE, 100, 50, 600, 400, nullptr, nullptr,
                                nullptr, nullptr);
        // The log lives in the module and may still hold entries of an earlier test.
        page_log().clear();
        platform_clear_property_frames();
        platform_clear_help_calls();
    }
    void TearDown() override
    {
        // TearDown also runs when an assertion in SetUp failed, so the object may not exist.
        if (object)
            object->Release();
        DestroyWindow(owner);
        platform_clear_property_frames();
        // After the release above, so that COM may find the module unused and unload it.
        CoFreeUnusedLibraries();
    }
    // Does not return until the frame has closed, so a test sets its script's step first. The
    // position is relative to the owner, and the locale 0x0407 is looked for in the record and in
    // Alpha's log.
    HRESULT open(std::initializer_list<CLSID> pages)
    {
        std::vector<CLSID> list(pages);
        return OleCreatePropertyFrame(owner, 10, 20, u"Test Object", 1, &object, (ULONG)list.size(), list.data(),
                                      0x0407, 0, nullptr);
    }
    IUnknown* object = nullptr;
    HWND owner = nullptr;
};

TEST_F(FrameTest, TabsApplyHelpAndOkWorkThePagesInOrder)
{
    ModalScript script;
    RECT moved = {};
    // Runs inside open(), once per round of the frame's loop. The round number picks the action,
    // and most results are looked at one round later, when the frame has handled the input.
    script.step = [&](PlatformModal* m) {
        auto* rec = (const PlatformPropertyFrame*)m->request;
        HWND apply = GetDlgItem(rec->window, PLATFORM_FRAME_APPLY);
        switch (m->round) {
        case 0: {
            EXPECT_EQ(m->kind, PLATFORM_MODAL_FRAME);
            EXPECT_EQ(fwtest::window_text(rec->window), "Test Object Properties");
            RECT rc;
            GetWindowRect(rec->window, &rc);
            EXPECT_EQ(rc.left, 110);   // the owner's client origin + x, y
            EXPECT_EQ(rc.top, 70);
            // Nothing has been changed yet.
            EXPECT_FALSE(IsWindowEnabled(apply));
            HWND edit = alpha_edit(rec);
            EXPECT_EQ(fwtest::window_text(edit), "5");
            type_text(edit, "42");
            break;
        }
        case 1:
            EXPECT_TRUE(IsWindowEnabled(apply));   // the typing made the page dirty
            fwtest::click(apply);
            // The click is handled before it returns, so the object has the value and Apply is
            // disabled again at once.
            EXPECT_EQ(value_of(object), 42);
            EXPECT_FALSE(IsWindowEnabled(apply));
            // Left unapplied on purpose: the tab switch must keep it and OK must store it.
            type_text(alpha_edit(rec), "43");
            break;
        case 2:
            click_tab(rec, 1);
            break;
        case 3:
            // Beta is tab 1 although it was third in the request, because the missing page gets no
            // tab.
            EXPECT_EQ(rec->current, 1);
            EXPECT_TRUE(IsWindowEnabled(apply));   // Alpha, gone, is dirty still
            fwtest::click(GetDlgItem(rec->window, PLATFORM_FRAME_HELP));
            // The new place must turn up in the record's last_place after the frame has closed.
            MoveWindow(rec->window, 300, 200, 400, 300, TRUE);
            GetWindowRect(rec->window, &moved);
            break;
        case 4:
            fwtest::click(GetDlgItem(rec->window, IDOK));
            break;
        }
        return TRUE;
    };
    // One page that cannot be made does not fail the frame as long as others can.
    EXPECT_EQ(open({ kAlphaPageClsid, kMissingPage, kBetaPageClsid }), S_OK);

    ASSERT_EQ(platform_property_frames().size(), 1u);
    const PlatformPropertyFrame& rec = platform_property_frames()[0];
    EXPECT_EQ(rec.caption, "Test Object");
    EXPECT_EQ(rec.owner, owner);
    EXPECT_EQ(rec.lcid, (LCID)0x0407);
    EXPECT_EQ(rec.asked.size(), 3u);
    ASSERT_EQ(rec.created.size(), 2u);   // the missing page is left out
    EXPECT_TRUE(IsEqualGUID(rec.created[0], kAlphaPageClsid));
    EXPECT_TRUE(IsEqualGUID(rec.created[1], kBetaPageClsid));
    EXPECT_EQ(rec.result, IDOK);
    EXPECT_EQ(rec.last_place.left, 300);
    EXPECT_EQ(rec.last_place.top, 200);
    EXPECT_EQ(value_of(object), 43);   // OK applied what was typed on the page left

    // the frame: the new page comes before the old one goes
    const std::vector<std::string> calls = { "activate 0", "show 0", "apply 0", "activate 1", "show 1", "hide 0",
                                             "deactivate 0", "help 1", "apply 0", "hide 1", "deactivate 1" };
    // The first "apply 0" is the Apply button, with 42. The tab click gives the four calls from
    // "activate 1" to "deactivate 0". The second "apply 0" is OK storing 43 on the hidden page;
    // Beta was not changed, so there is no "apply 1".
    EXPECT_EQ(rec.calls, calls);
    // the pages: Beta's dialog exists before Alpha's goes
    const std::vector<std::string>& log = page_log();
    EXPECT_NE(position_of(log, "Alpha site 0407"), -1);
    EXPECT_NE(position_of(log, "Alpha objects 1"), -1);
    EXPECT_LT(position_of(log, "Beta init"), position_of(log, "Alpha destroy"));
    // Once each: 42 through Apply and 43 through OK. OK must not store again what Apply already
    // did.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Alpha apply 42"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Alpha apply 43"), 1);
    // Beta has no help of its own: the frame opens its page information's file
    ASSERT_EQ(platform_help_calls().size(), 1u);
    EXPECT_EQ(platform_help_calls()[0].api, "WinHelp");
    EXPECT_EQ(platform_help_calls()[0].file, "beta.hlp");
    EXPECT_EQ(platform_help_calls()[0].command, (UINT)HELP_CONTEXT);
    EXPECT_EQ(platform_help_calls()[0].data, 77u);
}

TEST_F(FrameTest, CancelAppliesNothingAndABadValueKeepsItsPage)
{
    ModalScript script;
    script.step = [&](PlatformModal* m) {
        auto* rec = (const PlatformPropertyFrame*)m->request;
        switch (m->round) {
        case 0:
            fwtest::click(GetDlgItem(rec->window, PLATFORM_FRAME_HELP));   // Alpha's own help
            // Not an integer, so Alpha cannot turn it into a Value.
            type_text(alpha_edit(rec), "x");
            break;
        case 1:
            click_tab(rec, 1);   // Alpha cannot keep "x": it stays
            break;
        case 2:
            EXPECT_EQ(rec->current, 0);
            // The script's driver answered the box itself and kept its text. One entry means the
            // refusal was reported once.
            EXPECT_EQ(script.boxes, std::vector<std::string>{ "Enter an integer." });
            // The focus is back in the edit, ready for the text to be corrected.
            EXPECT_EQ(GetFocus(), alpha_edit(rec));
            // A valid entry, so that the unchanged 5 at the end is due to Cancel and not to a
            // refused text.
            type_text(alpha_edit(rec), "77");
            break;
        case 3:
            fwtest::click(GetDlgItem(rec->window, IDCANCEL));
            break;
        }
        return TRUE;
    };
    EXPECT_EQ(open({ kAlphaPageClsid, kBetaPageClsid }), S_OK);
    const PlatformPropertyFrame& rec = platform_property_frames().at(0);
    EXPECT_EQ(rec.result, IDCANCEL);
    EXPECT_EQ(value_of(object), 5);
    const std::vector<std::string>& log = page_log();
    // rfind with position 0 matches only at the start, so this counts an apply with whatever
    // value.
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& s) { return s.rfind("Alpha apply", 0) == 0; }), 0);
    EXPECT_NE(position_of(log, "Alpha help "), -1);
    // Alpha dealt with the help request itself, so the frame opened no help file.
    EXPECT_TRUE(platform_help_calls().empty());
    EXPECT_EQ(std::count(rec.calls.begin(), rec.calls.end(), "activate 1"), 1);   // tried, then let go
    // The refused switch left page 0 the current one, so it is the last to go.
    EXPECT_EQ(rec.calls.back(), "deactivate 0");
}

TEST_F(FrameTest, AButtonMakesAPageDirtyUnlessIgnoredAndNoDriverCancels)
{
    ModalScript script;
    std::vector<bool> enabled;
    script.step = [&](PlatformModal* m) {
        auto* rec = (const PlatformPropertyFrame*)m->request;
        HWND apply = GetDlgItem(rec->window, PLATFORM_FRAME_APPLY);
        POINT at = { rec->page_rect.left + 2, rec->page_rect.top + 2 };
        ClientToScreen(rec->window, &at);
        HWND page = WindowFromPoint(at);
        // Climbs to the page as alpha_edit() does, but keeps the page itself, since two of its
        // controls are needed.
        while (page && GetParent(page) != rec->window)
            page = GetParent(page);
        switch (m->round) {
        case 0:
            fwtest::click(GetDlgItem(page, 303));   // ignored
            break;
        case 1:
            // Looked at a round after the check box was clicked: Apply must still be disabled.
            enabled.push_back(IsWindowEnabled(apply));
            fwtest::click(GetDlgItem(page, 302));
            break;
        case 2:
            enabled.push_back(IsWindowEnabled(apply));
            return FALSE;   // the driver gives up: the frame ends cancelled
        }
        return TRUE;
    };
    EXPECT_EQ(open({ kBetaPageClsid }), S_OK);
    EXPECT_EQ(enabled, (std::vector<bool>{ false, true }));
    EXPECT_EQ(platform_property_frames().at(0).result, IDCANCEL);
    EXPECT_NE(position_of(page_log(), "Beta pick"), -1);
    EXPECT_NE(position_of(page_log(), "Beta destroy"), -1);
    // The record outlives the frame, and its window is cleared once that is gone.
    EXPECT_EQ(platform_property_frames().at(0).window, nullptr);
}

TEST_F(FrameTest, BadRequestsAndPagesThatCannotBeMadeFail)
{
    // Has no step, so a frame that did open would be ended in its first round and counted in
    // rounds.
    ModalScript script;
    // With no page left to show the class error comes back, unlike the first test, where the other
    // pages carried the frame.
    EXPECT_EQ(open({ kMissingPage }), REGDB_E_CLASSNOTREG);
    // One object is announced but no array given; the next call has no pages.
    EXPECT_EQ(OleCreatePropertyFrame(owner, 0, 0, u"x", 1, nullptr, 1, &kAlphaPageClsid, 0, 0, nullptr), E_INVALIDARG);
    EXPECT_EQ(OleCreatePropertyFrame(owner, 0, 0, u"x", 1, &object, 0, nullptr, 0, 0, nullptr), E_INVALIDARG);
    EXPECT_EQ(OleCreatePropertyFrameIndirect(nullptr), E_INVALIDARG);
    EXPECT_EQ(script.rounds, 0);
}

// More pages than the widest page has room for: the frame grows so that
// every tab shows and the last one is reached by a click.
TEST_F(FrameTest, EveryTabFitsTheStripAndTheLastIsReachedByAClick)
{
    ModalScript script;
    RECT strip = {}, last = {};
    int chosen = -1;
    script.step = [&](PlatformModal* m) {
        auto* rec = (const PlatformPropertyFrame*)m->request;
        HWND tabs = GetDlgItem(rec->window, PLATFORM_FRAME_TABS);
        // Must match the number of entries in `many` below.
        const int count = 12;
        if (m->round == 0) {
            GetClientRect(tabs, &strip);
            // Measured before the click, while the frame is still open; the checks after open()
            // use the copies.
            SendMessageA(tabs, JXTABS_GETITEMRECT, (WPARAM)(count - 1), (LPARAM)&last);
            click_tab(rec, count - 1);
            return TRUE;
        }
        // The second round reads which tab the click chose, then ends the frame.
        chosen = (int)SendMessageA(tabs, JXTABS_GETCUR, 0, 0);
        return FALSE;
    };
    std::initializer_list<CLSID> many = { kAlphaPageClsid, kBetaPageClsid, kAlphaPageClsid, kBetaPageClsid,
                                          kAlphaPageClsid, kBetaPageClsid, kAlphaPageClsid, kBetaPageClsid,
                                          kAlphaPageClsid, kBetaPageClsid, kAlphaPageClsid, kBetaPageClsid };
    EXPECT_EQ(open(many), S_OK);
    EXPECT_GT(last.right, last.left);
    // The whole last tab lies inside the strip, so nothing is cut off at the right.
    EXPECT_LE(last.right, strip.right);
    EXPECT_EQ(chosen, 11);
}

// Pixels inside `rc` (0x00RRGGBB as the surface holds them) that `match` takes.
int count_pixels(HBITMAP bmp, const RECT& rc, bool (*match)(DWORD))
{
    // Gives the bitmap's size, row length and address of its pixels, which are read directly
    // below.
    BITMAP b = {};
    GetObjectA(bmp, sizeof b, &b);
    int n = 0;
    // Clamping to the bitmap lets a rectangle reach past its edges without reading outside the
    // pixels.
    for (int y = std::max(0L, (long)rc.top); y < std::min((long)b.bmHeight, (long)rc.bottom); y++)
        for (int x = std::max(0L, (long)rc.left); x < std::min((long)b.bmWidth, (long)rc.right); x++) {
            const BYTE* row = (const BYTE*)b.bmBits + (size_t)y * b.bmWidthBytes;
            // Four bytes a pixel; the mask drops the top byte, so `match` sees the colour alone.
            DWORD px = *(const DWORD*)(row + 4 * x) & 0xFFFFFF;
            n += match(px) ? 1 : 0;
        }
    return n;
}

TEST_F(FrameTest, APictureShowsThePageInsideTheFrameAndTheTabCaptions)
{
    ModalScript script;
    std::string path = test_temp_path("frame.png");
    HBITMAP picture = nullptr;
    RECT page = {}, tabs = {};
    int caption_bar = GetSystemMetrics(SM_CYCAPTION);
    script.step = [&](PlatformModal* m) {
        auto* rec = (const PlatformPropertyFrame*)m->request;
        if (m->round == 0) {
            click_tab(rec, 1);   // Beta: its black rectangle marks the page
            return TRUE;
        }
        EXPECT_TRUE(platform_save_window_png(rec->window, path.c_str()));
        // Taken while the frame is open, because its window is gone once the step answers FALSE.
        picture = platform_window_picture(rec->window);
        page = rec->page_rect;
        GetWindowRect(GetDlgItem(rec->window, PLATFORM_FRAME_TABS), &tabs);
        // The tab strip's rectangle came in screen coordinates; subtracting the client origin puts
        // it in the same terms as page_rect.
        POINT origin = { 0, 0 };
        ClientToScreen(rec->window, &origin);
        OffsetRect(&tabs, -origin.x, -origin.y);
        return FALSE;
    };
    EXPECT_EQ(open({ kAlphaPageClsid, kBetaPageClsid }), S_OK);
    ASSERT_TRUE(picture);
    // The picture includes the caption bar above the client area, so both client rectangles move
    // down by its height.
    OffsetRect(&page, 0, caption_bar);
    OffsetRect(&tabs, 0, caption_bar);
    // Dark means that each of the three colour channels is at most 0x70.
    auto dark = [](DWORD px) { return (px & 0xFF) <= 0x70 && ((px >> 8) & 0xFF) <= 0x70 && ((px >> 16) & 0xFF) <= 0x70; };
    // the page's dark rectangle (and its button texts) inside the page rectangle
    int inside = count_pixels(picture, page, dark);
    EXPECT_GT(inside, 1000);
    // From the top of the strip to just above the page, so the page's own dark pixels do not
    // count.
    RECT row = { tabs.left, tabs.top, tabs.right, page.top - 1 };
    EXPECT_GT(count_pixels(picture, row, dark), 20);   // the tab captions' text
    RECT caption = { 0, 0, 400, caption_bar };
    // Counts dark and white pixels together, so the caption's text may be either.
    EXPECT_GT(count_pixels(picture, caption, dark) + count_pixels(picture, caption, [](DWORD px) { return px == 0xFFFFFF; }), 20);
    DeleteObject(picture);
    FILE* f = fopen(path.c_str(), "rb");
    ASSERT_TRUE(f);
    unsigned char sig[8] = {};
    EXPECT_EQ(fread(sig, 1, 8, f), 8u);
    fclose(f);
    // A PNG file's signature has the letters PNG from its second byte on.
    EXPECT_EQ(sig[1], 'P');
}

}  // namespace
