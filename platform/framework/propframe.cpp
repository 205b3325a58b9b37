// propframe.cpp - OleCreatePropertyFrame: the modal property frame over
// the pages of a set of objects.
//
// The frame is a dialog of the platform (no framework object behind it)
// whose dialog procedure is the frame's own. Its pages are COM objects
// made from the registry; each gets a site of its own, a counted object
// that outlives the frame if a page keeps it (it then answers as a site
// without a frame). Exactly one page is active (has its dialog) at a
// time, except during a tab switch, when the new one is activated and
// shown before the old one is hidden and deactivated: a page that counts
// its open fellows then sees none only when the frame closes. The pages
// are deactivated while the frame still stands where the user left it,
// before it is hidden and destroyed.
#include "platform/framework/propframe.h"

#include "platform/framework/cstring.h"
#include "platform/help.h"
#include "platform/jxcontrols.h"
#include "platform/registry.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::deque<PlatformPropertyFrame>& records()
{
    static std::deque<PlatformPropertyFrame> r;
    return r;
}

// The frame's own instance: its tab strip class is registered for it
// alone, so no module's registration of the same class name meets it.
HINSTANCE frame_instance()
{
    static char token;
    static const bool registered = JXControlsRegister((HINSTANCE)&token) != FALSE;
    (void)registered;
    return (HINSTANCE)&token;
}

// Space between the tab strip's body edge and the page [pixels].
constexpr int kInset = 4;

std::string narrow(LPCOLESTR s)
{
    if (!s)
        return std::string();
    int n = WideCharToMultiByte(CP_ACP, 0, (LPCWSTR)s, -1, nullptr, 0, nullptr, nullptr);
    std::string out((size_t)std::max(n, 1), '\0');
    WideCharToMultiByte(CP_ACP, 0, (LPCWSTR)s, -1, out.data(), n, nullptr, nullptr);
    out.resize(out.size() - 1);
    return out;
}

std::u16string widen(const std::string& s)
{
    int n = MultiByteToWideChar(CP_ACP, 0, s.c_str(), (int)s.size(), nullptr, 0);
    std::u16string out((size_t)n, u'\0');
    MultiByteToWideChar(CP_ACP, 0, s.c_str(), (int)s.size(), (LPWSTR)out.data(), n);
    return out;
}

void free_info(PROPPAGEINFO& info)
{
    CoTaskMemFree(info.pszTitle);
    CoTaskMemFree(info.pszDocString);
    CoTaskMemFree(info.pszHelpFile);
    info = PROPPAGEINFO{};
}

struct Frame;

struct PageSite final : IPropertyPageSite {
    explicit PageSite(Frame* f) : frame(f) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IPropertyPageSite)) {
            *ppv = static_cast<IPropertyPageSite*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return (ULONG)++refs; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        LONG n = --refs;
        if (n == 0)
            delete this;
        return (ULONG)n;
    }
    HRESULT STDMETHODCALLTYPE OnStatusChange(DWORD flags) override;
    HRESULT STDMETHODCALLTYPE GetLocaleID(LCID* lcid) override;
    HRESULT STDMETHODCALLTYPE GetPageContainer(IUnknown** out) override
    {
        if (out)
            *out = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE TranslateAccelerator(MSG*) override { return S_FALSE; }

    LONG   refs = 1;    // the frame's, and each page's that keeps the site
    Frame* frame;       // NULL once the frame is gone
};

struct FramePage {
    CLSID          clsid = {};
    IPropertyPage* page = nullptr;   // one reference
    PageSite*      site = nullptr;   // one reference
    std::string    title;
    SIZE           size = {};        // [pixels]
};

struct Frame {
    PlatformPropertyFrame* rec = nullptr;   // the record of this frame (in records())
    OCPFIPARAMS params = {};
    HWND wnd = nullptr;
    HWND tabs = nullptr;
    HWND apply = nullptr;
    std::vector<FramePage> pages;
    int  current = -1;
    bool closed = false;

    void call(const char* what, int i) { rec->calls.push_back(std::string(what) + " " + std::to_string(i)); }

    bool activate(int i)
    {
        call("activate", i);
        if (FAILED(pages[(size_t)i].page->Activate(wnd, &rec->page_rect, TRUE)))
            return false;
        call("show", i);
        pages[(size_t)i].page->Show(SW_SHOW);
        return true;
    }

    // Hidden, then deactivated; false (and shown again) when the page refuses.
    bool deactivate(int i)
    {
        IPropertyPage* p = pages[(size_t)i].page;
        call("hide", i);
        p->Show(SW_HIDE);
        call("deactivate", i);
        if (SUCCEEDED(p->Deactivate()))
            return true;
        p->Show(SW_SHOW);
        return false;
    }

    void status_changed()
    {
        if (!IsWindow(apply))
            return;
        bool dirty = std::any_of(pages.begin(), pages.end(), [](const FramePage& p) {
            return p.page->IsPageDirty() == S_OK;
        });
        EnableWindow(apply, dirty);
    }

    void switch_to(int i)
    {
        if (closed || i < 0 || i >= (int)pages.size() || i == current)
            return;
        int old = current;
        if (!activate(i)) {
            SendMessageA(tabs, JXTABS_SETCUR, (WPARAM)old, 0);   // the old page stays
            return;
        }
        if (old >= 0 && !deactivate(old)) {
            // the old page keeps what it holds: back to it
            deactivate(i);
            SendMessageA(tabs, JXTABS_SETCUR, (WPARAM)old, 0);
            return;
        }
        current = rec->current = i;
    }

    // The dirty pages applied in tab order; false at the first that fails.
    bool apply_all()
    {
        for (size_t i = 0; i < pages.size(); i++) {
            if (pages[i].page->IsPageDirty() != S_OK)
                continue;
            call("apply", (int)i);
            if (FAILED(pages[i].page->Apply())) {
                status_changed();
                return false;
            }
        }
        status_changed();
        return true;
    }

    // The help directory of the objects' type library, "" when unknown.
    std::u16string help_dir() const
    {
        std::string dir;
        IProvideClassInfo* pci = nullptr;
        if (params.cObjects && params.lplpUnk[0] &&
            SUCCEEDED(params.lplpUnk[0]->QueryInterface(IID_IProvideClassInfo, (void**)&pci)) && pci) {
            ITypeInfo* ti = nullptr;
            ITypeLib* lib = nullptr;
            UINT index = 0;
            TLIBATTR* attr = nullptr;
            if (SUCCEEDED(pci->GetClassInfo(&ti)) && ti && SUCCEEDED(ti->GetContainingTypeLib(&lib, &index)) && lib &&
                SUCCEEDED(lib->GetLibAttr(&attr)) && attr) {
                char16_t g[40];
                StringFromGUID2(attr->guid, g, 40);
                char v[32];
                snprintf(v, sizeof v, "\\%x.%x\\HELPDIR", attr->wMajorVerNum, attr->wMinorVerNum);
                std::string key = "TypeLib\\" + narrow(g) + v;
                char buf[1024];
                LONG size = sizeof buf;
                if (RegQueryValueA(HKEY_CLASSES_ROOT, key.c_str(), buf, &size) == ERROR_SUCCESS && size > 0)
                    dir.assign(buf, strnlen(buf, (size_t)size));
                lib->ReleaseTLibAttr(attr);
            }
            if (lib)
                lib->Release();
            if (ti)
                ti->Release();
            pci->Release();
        }
        return widen(dir);
    }

    // Help: the page's own, else the help file its info names.
    void help()
    {
        if (current < 0)
            return;
        IPropertyPage* p = pages[(size_t)current].page;
        call("help", current);
        std::u16string dir = help_dir();
        if (SUCCEEDED(p->Help(dir.c_str())))
            return;
        PROPPAGEINFO info = {};
        info.cb = sizeof info;
        if (SUCCEEDED(p->GetPageInfo(&info)) && info.pszHelpFile) {
            std::string file = narrow(info.pszHelpFile);
            DWORD ctx = info.dwHelpContext;
            bool chm = file.size() >= 4 && CString(file.substr(file.size() - 4)).CompareNoCase(".chm") == 0;
            if (chm)
                HtmlHelpA(wnd, file.c_str(), ctx ? HH_HELP_CONTEXT : HH_DISPLAY_TOPIC, ctx);
            else
                WinHelpA(wnd, file.c_str(), HELP_CONTEXT, ctx);
        }
        free_info(info);
    }

    // Deactivates the page shown while the frame still stands; once.
    void close_pages(INT_PTR result)
    {
        if (closed)
            return;
        closed = true;
        GetWindowRect(wnd, &rec->last_place);
        rec->result = result;
        // a page that refuses is destroyed with the frame all the same
        if (current >= 0)
            deactivate(current);
    }

    void close(INT_PTR result)
    {
        close_pages(result);
        EndDialog(wnd, result);
    }
};

HRESULT PageSite::OnStatusChange(DWORD)
{
    if (frame)
        frame->status_changed();
    return S_OK;
}

HRESULT PageSite::GetLocaleID(LCID* lcid)
{
    if (!lcid)
        return E_POINTER;
    if (!frame)
        return E_UNEXPECTED;
    *lcid = frame->params.lcid;
    return S_OK;
}

INT_PTR CALLBACK frame_proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_INITDIALOG) {
        SetWindowLongPtrA(wnd, DWLP_USER, lp);
        return FALSE;
    }
    auto* f = (Frame*)GetWindowLongPtrA(wnd, DWLP_USER);
    if (!f)
        return FALSE;
    try {
        switch (msg) {
        case WM_COMMAND:
            switch (LOWORD(wp)) {
            case IDOK:
                if (f->apply_all())
                    f->close(IDOK);
                return TRUE;
            case IDCANCEL:
                f->close(IDCANCEL);
                return TRUE;
            case PLATFORM_FRAME_APPLY:
                f->apply_all();
                return TRUE;
            case PLATFORM_FRAME_HELP:
                f->help();
                return TRUE;
            }
            break;
        case WM_NOTIFY: {
            auto* h = (NMHDR*)lp;
            if (h && h->idFrom == PLATFORM_FRAME_TABS && h->code == TCN_SELCHANGE) {
                f->switch_to((int)SendMessageA(f->tabs, JXTABS_GETCUR, 0, 0));
                return TRUE;
            }
            break;
        }
        case WM_DESTROY:
            f->close_pages(IDCANCEL);   // ended by force: the pages go first
            break;
        }
    } catch (...) {
        // nothing crosses into the window system; the frame stays as it is
    }
    return FALSE;
}

HWND make_child(Frame& f, LPCSTR cls, LPCSTR text, DWORD style, int id, const RECT& r)
{
    HWND c = CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                             r.bottom - r.top, f.wnd, (HMENU)(INT_PTR)id, frame_instance(), nullptr);
    if (c)
        SendMessageA(c, WM_SETFONT, SendMessageA(f.wnd, WM_GETFONT, 0, 0), FALSE);
    return c;
}

// The frame's window, its tab strip and buttons, sized to the largest page.
bool build_window(Frame& f)
{
    std::string caption = f.rec->caption + " Properties";
    DialogTemplate t = {};
    t.caption = caption.c_str();
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_ABSALIGN;
    f.wnd = CreateDialogIndirectParamA(frame_instance(), &t, f.params.hWndOwner, &frame_proc, (LPARAM)&f);
    if (!f.wnd)
        return false;
    // dialog units of the frame's font: margins 7, buttons 50 x 14, gaps 4
    RECT m = { 7, 7, 50, 14 }, g = { 4, 4, 0, 0 };
    MapDialogRect(f.wnd, &m);
    MapDialogRect(f.wnd, &g);
    int w = 1, h = 1;
    for (const FramePage& p : f.pages) {
        w = std::max(w, (int)p.size.cx);
        h = std::max(h, (int)p.size.cy);
    }
    f.tabs = make_child(f, JXTABS_CLASSA, "", WS_TABSTOP, PLATFORM_FRAME_TABS, RECT{ 0, 0, 1, 1 });
    if (!f.tabs)
        return false;
    for (const FramePage& p : f.pages)
        SendMessageA(f.tabs, JXTABS_ADDTAB, (WPARAM)-1, (LPARAM)p.title.c_str());
    RECT row = {}, last = {};
    SendMessageA(f.tabs, JXTABS_GETITEMRECT, 0, (LPARAM)&row);
    // The strip is one row that does not scroll: the frame grows to show
    // every page's tab, or the last ones could not be reached by a click.
    if (SendMessageA(f.tabs, JXTABS_GETITEMRECT, (WPARAM)(f.pages.size() - 1), (LPARAM)&last))
        w = std::max(w, (int)last.right + 2 - 2 * kInset);
    int tabs_w = w + 2 * kInset, tabs_h = row.bottom + h + 2 * kInset;
    MoveWindow(f.tabs, m.left, m.top, tabs_w, tabs_h, FALSE);
    f.rec->page_rect = RECT{ m.left + kInset, m.top + row.bottom + kInset, m.left + kInset + w,
                             m.top + row.bottom + kInset + h };

    struct Button {
        int id;
        const char* text;
        DWORD style;
    };
    const Button buttons[] = {
        { IDOK, "OK", BS_DEFPUSHBUTTON },
        { IDCANCEL, "Cancel", BS_PUSHBUTTON },
        { PLATFORM_FRAME_APPLY, "&Apply", BS_PUSHBUTTON | WS_DISABLED },
        { PLATFORM_FRAME_HELP, "Help", BS_PUSHBUTTON },
    };
    int n = (int)std::size(buttons);
    int client_w = std::max(tabs_w, n * m.right + (n - 1) * g.left) + 2 * m.left;
    int y = m.top + tabs_h + g.top + g.top;
    int x = client_w - m.left - n * m.right - (n - 1) * g.left;
    for (const Button& b : buttons) {
        HWND c = make_child(f, "BUTTON", b.text, WS_TABSTOP | b.style, b.id, RECT{ x, y, x + m.right, y + m.bottom });
        if (!c)
            return false;
        if (b.id == PLATFORM_FRAME_APPLY)
            f.apply = c;
        x += m.right + g.left;
    }
    SendMessageA(f.wnd, DM_SETDEFID, IDOK, 0);
    POINT at = { f.params.x, f.params.y };
    if (f.params.hWndOwner)
        ClientToScreen(f.params.hWndOwner, &at);
    SetWindowPos(f.wnd, nullptr, at.x, at.y, client_w, y + m.bottom + m.top, SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

// The first page: the one that takes the initial property, else the first
// that activates.
bool show_first_page(Frame& f)
{
    DISPID want = f.params.dispidInitialProperty;
    for (int pass = want != DISPID_UNKNOWN ? 0 : 1; pass < 2; pass++) {
        for (int i = 0; i < (int)f.pages.size(); i++) {
            if (!f.activate(i))
                continue;
            bool keep = pass == 1;
            if (!keep) {
                IPropertyPage2* p2 = nullptr;
                if (SUCCEEDED(f.pages[(size_t)i].page->QueryInterface(IID_IPropertyPage2, (void**)&p2)) && p2) {
                    keep = p2->EditProperty(want) == S_OK;
                    p2->Release();
                }
            }
            if (keep) {
                f.current = f.rec->current = i;
                SendMessageA(f.tabs, JXTABS_SETCUR, (WPARAM)i, 0);
                return true;
            }
            f.deactivate(i);
        }
    }
    return false;
}

HRESULT run_frame(const OCPFIPARAMS& p)
{
    if (p.cbStructSize < sizeof(OCPFIPARAMS) || (p.cObjects && !p.lplpUnk) || !p.cPages || !p.lpPages ||
        (p.hWndOwner && !IsWindow(p.hWndOwner)))
        return E_INVALIDARG;
    for (ULONG i = 0; i < p.cObjects; i++)
        if (!p.lplpUnk[i])
            return E_INVALIDARG;

    records().emplace_back();
    Frame f;
    f.rec = &records().back();
    f.params = p;
    f.rec->owner = p.hWndOwner;
    f.rec->x = p.x;
    f.rec->y = p.y;
    f.rec->caption = narrow(p.lpszCaption);
    f.rec->lcid = p.lcid;
    f.rec->objects = p.cObjects;
    f.rec->asked.assign(p.lpPages, p.lpPages + p.cPages);

    HRESULT first_failure = S_OK;
    for (ULONG i = 0; i < p.cPages; i++) {
        FramePage fp;
        fp.clsid = p.lpPages[i];
        HRESULT hr = CoCreateInstance(fp.clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IPropertyPage, (void**)&fp.page);
        if (SUCCEEDED(hr) && !fp.page)
            hr = E_NOINTERFACE;
        if (SUCCEEDED(hr)) {
            fp.site = new PageSite(&f);
            fp.page->SetPageSite(fp.site);
            hr = fp.page->SetObjects(p.cObjects, p.lplpUnk);
            PROPPAGEINFO info = {};
            info.cb = sizeof info;
            if (SUCCEEDED(hr))
                hr = fp.page->GetPageInfo(&info);
            fp.title = narrow(info.pszTitle);
            fp.size = info.size;
            free_info(info);
            if (FAILED(hr)) {
                fp.page->SetPageSite(nullptr);
                fp.page->Release();
                fp.site->frame = nullptr;
                fp.site->Release();
            }
        }
        if (FAILED(hr)) {
            if (first_failure == S_OK)
                first_failure = hr;
            continue;
        }
        f.rec->created.push_back(fp.clsid);
        f.pages.push_back(fp);
    }

    HRESULT result = S_OK;
    if (f.pages.empty()) {
        result = FAILED(first_failure) ? first_failure : E_FAIL;
    } else if (!build_window(f) || !show_first_page(f)) {
        if (f.wnd) {
            f.close_pages(IDCANCEL);
            DestroyWindow(f.wnd);
        }
        result = E_FAIL;
    } else {
        f.rec->window = f.wnd;
        platform_run_modal(f.wnd, PLATFORM_MODAL_FRAME, f.rec);
    }
    if (IsWindow(f.wnd))
        DestroyWindow(f.wnd);
    f.rec->window = nullptr;
    for (FramePage& fp : f.pages) {
        fp.page->SetObjects(0, nullptr);
        fp.page->SetPageSite(nullptr);
        fp.page->Release();
        fp.site->frame = nullptr;
        fp.site->Release();
    }
    return result;
}

}  // namespace

HRESULT OleCreatePropertyFrameIndirect(LPOCPFIPARAMS params)
{
    if (!params)
        return E_INVALIDARG;
    try {
        return run_frame(*params);
    } catch (...) {
        return E_OUTOFMEMORY;   // what the frame itself can meet: memory
    }
}

HRESULT OleCreatePropertyFrame(HWND owner, UINT x, UINT y, LPCOLESTR caption, ULONG object_count, LPUNKNOWN* objects,
                               ULONG page_count, const CLSID* pages, LCID lcid, DWORD, LPVOID)
{
    OCPFIPARAMS p = {};
    p.cbStructSize = sizeof p;
    p.hWndOwner = owner;
    p.x = (int)x;
    p.y = (int)y;
    p.lpszCaption = caption;
    p.cObjects = object_count;
    p.lplpUnk = objects;
    p.cPages = page_count;
    p.lpPages = pages;
    p.lcid = lcid;
    p.dispidInitialProperty = DISPID_UNKNOWN;
    return OleCreatePropertyFrameIndirect(&p);
}

const std::deque<PlatformPropertyFrame>& platform_property_frames() { return records(); }
void platform_clear_property_frames() { records().clear(); }
