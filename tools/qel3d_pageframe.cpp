// qel3d_pageframe.cpp - the design-time frame: makes the chart control by
// CoCreateInstance in a container, opens the property frame with the
// control's twelve pages and writes every tab of every page the server
// builds as a PNG, then the pages' dialogs: the add and select dialogs,
// the data-entry dialogs and the chart data editing dialog.
//
//     QEL3D_REGISTRY=registry.txt qel3d_pageframe --out DIR
//
// The control must be registered (qel3d_regsvr /design). The frame is
// worked through the platform's modal driver as a user works it: a click
// on a page's tab in the frame, then on each of the page's own tabs, one
// picture per tab. The dialogs live inside the pages, which open them only
// for a chart that needs them, so they are shown here from the pages'
// library with the control's strings; each picture is checked by the
// layout rules, and a fault is reported and makes the run fail.
#include "data_entry_dialogs.h"
#include "dialogs.h"
#include "edit_chart_data_dlg.h"
#include "model/data.h"
#include "page_kit.h"

#include "host/container.h"
#include "host/dispatch.h"
#include "platform/dialogs.h"
#include "platform/framework/app.h"
#include "platform/framework/propframe.h"
#include "platform/jxcontrols.h"
#include "platform/kernel.h"
#include "qel3d/automation.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

const CLSID kAllPages[] = {
#define QEL_PAGE_ID(name, ...) CLSID_##name,
    QEL3D_PROPERTY_PAGES(QEL_PAGE_ID)
#undef QEL_PAGE_ID
};

// {==== pictures
int g_faults = 0;   // layout faults and pictures not written

// A file name of a caption: letters and digits, the rest as "_".
std::string file_part(const std::string& caption)
{
    std::string s;
    for (char c : caption)
        if (c != '&')
            s.push_back(isalnum((unsigned char)c) ? (char)tolower((unsigned char)c) : '_');
    return s;
}

void save(HWND window, HWND checked, const std::string& path)
{
    for (const PlatformLayoutProblem& p : platform_check_dialog_layout(checked)) {
        std::fprintf(stderr, "qel3d_pageframe: %s: control %d %s %d %s\n", path.c_str(), p.id, p.what.c_str(),
                     p.other, p.detail.c_str());
        g_faults++;
    }
    if (!platform_save_window_png(window, path.c_str())) {
        std::fprintf(stderr, "qel3d_pageframe: cannot write %s\n", path.c_str());
        g_faults++;
    }
}

HWND child_of_class(HWND parent, const char* cls, bool visible)
{
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        char name[32] = {};
        GetClassNameA(c, name, sizeof name);
        if (!strcmp(name, cls) && (!visible || IsWindowVisible(c)))
            return c;
    }
    return nullptr;
}

int tab_count(HWND tabs)
{
    JXTABS_INFO info = {};
    info.size = sizeof info;
    return tabs && SendMessageA(tabs, JXTABS_GETINFO, 0, (LPARAM)&info) ? info.count : 0;
}

std::string tab_caption(HWND tabs, int tab)
{
    char buf[64] = {};
    JXTABS_ITEM item = {};
    item.mask = JXTABS_ITEM_TEXT;
    item.text = buf;
    item.text_max = sizeof buf;
    SendMessageA(tabs, JXTABS_GETITEM, (WPARAM)tab, (LPARAM)&item);
    return buf;
}

void click_tab(HWND tabs, int tab)
{
    RECT r = {};
    SendMessageA(tabs, JXTABS_GETITEMRECT, (WPARAM)tab, (LPARAM)&r);
    platform_inject_mouse(tabs, WM_LBUTTONDOWN, (r.left + r.right) / 2, (r.top + r.bottom) / 2, 0);
    platform_inject_mouse(tabs, WM_LBUTTONUP, (r.left + r.right) / 2, (r.top + r.bottom) / 2, 0);
}
// }====

// {==== the frame
// The walk over the frame: page by page, tab by tab, one step a round.
struct Walk {
    std::string out;
    int  page = -1, tab = 0;
    bool saving = false;   // the tab was chosen: its picture next
    int  pictures = 0;
    std::set<std::string>* written = nullptr;   // the pictures of every walk; one already there is skipped
};

BOOL frame_driver(PlatformModal* m, void* user)
{
    auto* w = (Walk*)user;
    if (m->kind != PLATFORM_MODAL_FRAME || m->depth != 1)
        return FALSE;   // anything a page opens is cancelled
    HWND strip = GetDlgItem(m->window, PLATFORM_FRAME_TABS);
    HWND page = child_of_class(m->window, "#32770", true);
    HWND tabs = child_of_class(page, JXTABS_CLASSA, false);
    if (w->page < 0 || (!w->saving && w->tab >= tab_count(tabs))) {
        if (++w->page >= tab_count(strip)) {
            HWND cancel = GetDlgItem(m->window, IDCANCEL);
            platform_inject_mouse(cancel, WM_LBUTTONDOWN, 2, 2, 0);
            platform_inject_mouse(cancel, WM_LBUTTONUP, 2, 2, 0);
            return TRUE;
        }
        click_tab(strip, w->page);
        w->tab = 0;
        w->saving = false;
        return TRUE;
    }
    if (!w->saving) {
        click_tab(tabs, w->tab);
        w->saving = true;
        return TRUE;
    }
    std::string name = file_part(tab_caption(strip, w->page)) + "-" + std::to_string(w->tab + 1) + "-" +
                       file_part(tab_caption(tabs, w->tab)) + ".png";
    if (w->written->insert(name).second) {
        save(m->window, page, w->out + "/" + name);
        w->pictures++;
    }
    w->tab++;
    w->saving = false;
    return TRUE;
}

// A chart with something on its titles and legend, so the pages show it,
// of the chart type `type` (the chart group page's last tabs are the
// type's own), in a frame of `pages`.
bool run_frame(const std::string& out, short type, const std::vector<CLSID>& pages, std::set<std::string>* written)
{
    host::Container container(480, 360);
    host::Dispatch chart;
    try {
        chart = container.create(QEL3D_CONTROL_PROGID);
        host::Dispatch::from(host::Dispatch::from(chart.get("Header")).get("Text"))
            .put("Text", host::Variant::from_utf8("Design-time frame"));
        host::Dispatch labels = host::Dispatch::from(host::Dispatch::from(chart.get("Legend")).get("Labels"));
        for (const char* text : { "Shallow", "Deep" })
            labels.call("Add", { host::Variant::from_utf8(text) });
        host::Dispatch::from(host::Dispatch::from(chart.get("ChartGroups")).call("Item", { host::Variant::from_i4(1) }))
            .put("ChartType", host::Variant::from_i2(type));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qel3d_pageframe: no control (is it registered?): %s\n", e.what());
        return false;
    }
    host::pump_messages();
    Walk w;
    w.out = out;
    w.written = written;
    platform_set_modal_driver(&frame_driver, &w);
    IUnknown* object = container.control();
    HRESULT hr = OleCreatePropertyFrame(container.window(), 0, 0, u"Chart", 1, &object, (ULONG)pages.size(),
                                        const_cast<CLSID*>(pages.data()), 0x0409, 0, nullptr);
    platform_set_modal_driver(nullptr, nullptr);
    host::pump_messages();
    std::printf("qel3d_pageframe: %d pages, %d tabs\n", w.page, w.pictures);
    return SUCCEEDED(hr) && w.pictures > 0;
}
// }====

// {==== the dialogs
bool run_dialogs(const std::string& out)
{
    HINSTANCE resources = LoadLibraryA(QEL3D_CONTROL_RESOURCES);
    if (!resources) {
        std::fprintf(stderr, "qel3d_pageframe: no control strings at %s\n", QEL3D_CONTROL_RESOURCES);
        return false;
    }
    AfxSetResourceHandle(resources);
    bool ok = QelPageTemplate::RegisterAll(resources);
    // the data dialogs edit a data object: free-standing ones of each layout
    CData* grid = new CData;
    grid->SetDefaultData();
    CData* points = new CData;
    points->SetLayout(QEL3D_POINT);
    points->SetNumSeries(2);
    auto on = [](auto* dialog, CData* data) {
        dialog->m_pData = data;
        return dialog;
    };
    struct Shot {
        std::function<CDialog*()> make;
        const char* name;
    };
    const Shot shots[] = {
        { [&] { return on(new CEnterDataDialog, grid); }, "enter_data" },
        { [&] { return on(new CEnterSeriesDataDialog, points); }, "enter_series_data" },
        { [] { return new CSmoothDataDialog; }, "smooth_data" },
        { [&] { return on(new CEditChartDataDlg, grid); }, "edit_chart_data" },
        { [] { return new CAddBarColorDialog; }, "add_bar_color" },
        { [] { return new CAddLabelDialog; }, "add_label" },
        { [] { return new CAddContourLevelDialog; }, "add_contour_level" },
        { [] { return new CAddOneLineLabelDialog; }, "add_one_line_label" },
        { [] { return new CAddValueLabelDialog; }, "add_value_label" },
        { [] { return new CSelectAttachMethodDialog; }, "select_attach_method" },
    };
    for (const Shot& s : shots) {
        std::unique_ptr<CDialog> d(s.make());
        std::string path = out + "/dialog-" + s.name + ".png";
        platform_set_modal_driver(
            [](PlatformModal* m, void* user) -> BOOL {
                if (m->kind == PLATFORM_MODAL_DIALOG) {
                    save(m->window, m->window, *(std::string*)user);
                    platform_end_modal(m, IDCANCEL);
                }
                return FALSE;
            },
            &path);
        ok = d->DoModal() == IDCANCEL && ok;
        platform_set_modal_driver(nullptr, nullptr);
    }
    grid->InternalRelease();
    points->InternalRelease();
    QelPageTemplate::UnregisterAll(resources);
    AfxSetResourceHandle(nullptr);
    FreeLibrary(resources);
    return ok;
}
// }====

}  // namespace

int main(int argc, char** argv)
{
    std::string out = "out/pages";
    for (int i = 1; i < argc; i++) {
        if (!strcmp(argv[i], "--out") && i + 1 < argc) {
            out = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--out FOLDER]\n", argv[0]);
            return 2;
        }
    }
    mkdir(out.c_str(), 0755);
    if (FAILED(CoInitialize(nullptr)))
        return 1;
    // every page of a surface chart, then the chart group page of a
    // scatter and a bar chart for the tabs of those types
    std::set<std::string> written;
    bool ok = run_frame(out, 0, std::vector<CLSID>(std::begin(kAllPages), std::end(kAllPages)), &written);
    for (short type : { 2, 1 })
        ok = run_frame(out, type, { CLSID_ChartGroupPage }, &written) && ok;
    ok = run_dialogs(out) && ok;
    CoUninitialize();
    if (g_faults)
        std::fprintf(stderr, "qel3d_pageframe: %d faults\n", g_faults);
    return ok && !g_faults ? 0 : 1;
}
