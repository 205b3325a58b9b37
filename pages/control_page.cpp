// control_page.cpp - CQel3dPropPage, the control's general page: the
// control's own switches, chart files, Reset, and its border, interior
// and image through the shared panels.
//
// The switches are the control's properties, written through its
// dispatch interface as a script writes them; each one then tells the
// property-change sinks what changed, as the control's own puts do not.
// Save adds the chart files' extension only to a name without one, and
// only while the chart-file filter is chosen.
#include "page_classes.h"
#include "tabbed_page.h"

#include "platform/framework/commdlgs.h"

namespace {

using namespace qel_cells;

constexpr UINT kTemplate = 107;
constexpr int kTabsId = 249;
enum Code { kGeneral, kBorder, kInterior, kImage };
constexpr QelTab kTabs[] = {
    { kGeneral, 112, nullptr, 41 },
    { kBorder, 113, nullptr, 42 },
    { kInterior, 114, nullptr, 43 },
    { kImage, 194, nullptr, 45 },
};

// The general panel's controls, and the elements that gate some of them.
constexpr int kGeneralIds[] = { 257, 254, 258, 548, 547, 255, 256, 549 };
constexpr QelGate kGates[] = { { 257, 299 }, { 254, 300 }, { 255, 301 }, { 256, 302 }, { 549, 303 } };
constexpr int kFontRotationType = 83;
constexpr DISPID kDoubleBufferedId = 2;
constexpr DISPID kFontRotationId = 31;
constexpr UINT kResetPrompt = 245;
constexpr UINT kFileError = 188;
constexpr char kChartFilter[] = "Quendravolix Chart 3D Files (*.vk3)|*.vk3|All Files (*.*)|*.*||";

// All four panels start at the top left of the body and share its space; ShowPanelCode shows or
// hides them by tab.
void build_template(QelPageTemplate::Built& out)
{
    RECT body;
    qel_layout_page(out.dialog, out.items, kQelPageWidth, kQelPageHeight, kTabsId, 0, 0, &body);
    int width = body.right - body.left;
    QelLayout(out.items, body.left, body.top, width)
        .row({ check("Is&Batched", 257, 54), check("Is&DoubleBuffered", 254, 80), check("Use&TrueType", 258, 66) })
        .row({ label("&FontRotation:", 548, 52), drop_list(547, 90) })
        .row({ button("&Load...", 255, 44), button("&Save...", 256, 44), button("&Reset", 549, 44) });
    for (QelPanel p : { QelPanel::Border, QelPanel::Interior, QelPanel::Image })
        qel_layout_panel(p, out.items, body.left, body.top, width);
}
QelPageTemplate theTemplate(kTemplate, &build_template);

// The last part of a path has no extension.
bool lacks_extension(const CString& path)
{
    // ReverseFind gives -1 when there is no separator, so a bare name is searched from its start.
    // Taking the later of the two separators keeps a dot in a folder out of it: for C:\a.b\chart
    // the last one is at 6, "chart" is searched, and the result is true.
    int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return path.Mid(slash + 1).Find('.') < 0;
}

// Has no tree, hence the 0 after the tabs' id: the page edits the one control. After a write the
// general tab is read back from the chart, so a switch that was refused returns to its real state.
class CQel3dPropPage : public CQelTabbedPage {
public:
    CQel3dPropPage() : CQelTabbedPage(kTemplate, 100, 1, kTabsId, 0, kTabs) {}

protected:
    void BindObjects() override
    {
        m_border = m_control ? &m_control->m_border : nullptr;
        m_interior = m_control ? &m_control->m_interior : nullptr;
        // The image is part of the interior, so m_interior must be set first; its null also covers
        // the case without a control.
        m_image = m_interior ? &m_interior->m_image : nullptr;
    }

    void ShowPanelCode(int code, bool show) override
    {
        switch (code) {
        case kGeneral: ShowGeneral(show); break;
        case kBorder: ShowPanel(QelPanel::Border, show); break;
        case kInterior: ShowPanel(QelPanel::Interior, show); break;
        case kImage: ShowPanel(QelPanel::Image, show); break;
        }
    }

    bool OnPageCommand(int id, UINT code) override
    {
        if (!m_control)
            return false;
        bool click = code == BN_CLICKED;
        if (click && id == 257) {
            // Read back without marking the page changed, unlike the double-buffer switch below.
            Guard(id, [&] { Chart().put_bool("IsBatched", IsDlgButtonChecked(257) == BST_CHECKED); });
            UpdateGeneral(false);
        } else if (click && id == 254) {
            Guard(id, [&] { Chart().put_bool("IsDoubleBuffered", IsDlgButtonChecked(254) == BST_CHECKED); });
            m_control->BoundPropertyChanged(kDoubleBufferedId);
            UpdateGeneral(true);
        } else if (click && id == 258) {
            Guard(id, [&] { Chart().put_bool("UseTrueType", IsDlgButtonChecked(258) == BST_CHECKED); });
            // DISPID_UNKNOWN names no single property, so the sinks can't take this for a change
            // to one they know by id.
            m_control->BoundPropertyChanged(DISPID_UNKNOWN);
            ChartChanged();
        } else if (code == CBN_SELENDOK && id == 547) {
            // Without a readable choice nothing is written, and the list goes back to the chart's
            // value.
            if (short rotation = 0; ReadEnumChoice(547, Qel3dTypeEnumNames(kFontRotationType), rotation))
                Guard(id, [&] { Chart().put_short("FontRotation", rotation); });
            m_control->BoundPropertyChanged(kFontRotationId);
            ChartChanged();
        } else if (click && id == 549) {
            OnReset();
        } else if (click && id == 255) {
            OnLoad();
        } else if (click && id == 256) {
            OnSave();
        } else {
            return false;
        }
        return true;
    }

private:
    void ShowGeneral(bool show)
    {
        bool present = m_control != nullptr;
        ShowAndEnableControls(kGeneralIds, show, present);
        HideGated(kGates);
        if (show && present) {
            // The list needs its entries before UpdateGeneral can select the current rotation.
            FillEnumBoxById(this, Qel3dTypeEnumNames(kFontRotationType), 547, true);
            UpdateGeneral(false);
        }
    }

    void UpdateGeneral(bool by_user)
    {
        // Does nothing while another tab is shown; SetChanged is then skipped as well, even for
        // by_user.
        if (!m_control || CurrentCode() != kGeneral)
            return;
        QelObject chart = Chart();
        SetEnumChoice(547, Qel3dTypeEnumNames(kFontRotationType), chart.get_long("FontRotation"));
        SetCheck(257, chart.get_bool("IsBatched"));
        SetCheck(254, chart.get_bool("IsDoubleBuffered"));
        bool true_type = chart.get_bool("UseTrueType");
        SetCheck(258, true_type);
        // The font rotation and its label can be used only while TrueType is on.
        EnableControls({ 547, 548 }, true_type);
        if (by_user)
            SetChanged();
    }

    // A change the chart draws: pending while batched, the control
    // marked modified and repainted.
    void ChartChanged()
    {
        if (m_control->GetIsBatched()) {
            m_control->SetPending(TRUE);
            // This is the page's own flag; the call on m_control below sets the control's. They
            // are separate, and the page's is set here only while batched.
            SetModifiedFlag(TRUE);
        }
        SetChanged();
        m_control->SetModifiedFlag(TRUE);
        UpdateGeneral(false);
    }

    void OnReset()
    {
        if (ShowMessageId(kResetPrompt, MB_YESNO) != IDYES)
            return;
        // Batching is ended before the reset, and only after the user has said yes.
        if (m_control->GetIsBatched())
            m_control->SetIsBatched(false);
        m_control->Reset();
        SetChanged();
        UpdateGeneral(false);
    }

    void OnLoad()
    {
        CFileDialog dialog(TRUE, nullptr, "*.vk3", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kChartFilter, GetParent());
        if (DoModalDialog(dialog) != IDOK)
            return;
        if (!m_control->Load(dialog.GetPathName())) {
            ShowMessageId(kFileError, MB_OK);
            return;
        }
        // Reached only after a successful load, so a cancelled or failed one leaves batching as it
        // was.
        if (m_control->GetIsBatched())
            m_control->SetIsBatched(false);
        UpdateGeneral(true);
        // The file may have changed anything on the page, so the whole tab is refreshed, and the
        // sinks below are told of no particular property.
        RefreshCurrentTab();
        m_control->BoundPropertyChanged(DISPID_UNKNOWN);
        SetChanged();
    }

    void OnSave()
    {
        CFileDialog dialog(FALSE, nullptr, "*.vk3", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kChartFilter, GetParent());
        if (DoModalDialog(dialog) != IDOK)
            return;
        CString path = dialog.GetPathName();
        // Filter indexes start at 1, the chart files. With that filter "plot" is saved as
        // "plot.vk3" while "plot.old" keeps its name; with All Files, index 2, "plot" stays as
        // typed. The dialog gets no default extension, so this is where one is added.
        if (dialog.m_ofn.nFilterIndex <= 1 && lacks_extension(path))
            path += ".vk3";
        if (!m_control->Save(path)) {
            ShowMessageId(kFileError, MB_OK);
            return;
        }
        // Saving changes no property, so the switches are only read again and the page is not
        // marked changed.
        UpdateGeneral(false);
    }
};

}  // namespace

AFX_CREATEFN qel_control_page_creator() { return &afx_create_object<CQel3dPropPage>; }
