// data_entry_dialogs.cpp - Enter Data, Enter Series Data and Smooth Data:
// their templates, the edits read when they lose the focus, the up-down
// controls that step them, and the hole value's change under one batch.
//
// The data object is batched only while the hole value changes, so that
// the replaced values, the new hole value and the end of the batch make
// one rebuild; a guard ends the batch on every path, a refused value or a
// failed update included.
//
// [SECTION] templates   [SECTION] the shared part   [SECTION] Enter Data
// [SECTION] Enter Series Data   [SECTION] Smooth Data
#include "data_entry_dialogs.h"

#include "model/data.h"
#include "page_helpers.h"
#include "page_kit.h"
#include "page_layout.h"
#include "platform/framework/app.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

using namespace qel_cells;

// {==== [SECTION] templates
constexpr int kMargin = kQelDialogMargin;

void build_enter_data(QelPageTemplate::Built& out)
{
    int w = 0;
    qel_layout_dialog(out.dialog, out.items, "Enter Data", 200, 142, QelDialogButtons::OkRight, &w);
    constexpr int kLabel = 54;
    QelLayout(out.items, kMargin, kMargin, w)
        .row({ label("&Hole Value:", -1, kLabel), edit(347, 0) })
        .row({ label("Row &Origin:", -1, kLabel), edit(348, 0) })
        .row({ label("Column Or&igin:", -1, kLabel), edit(352, 0) })
        .row({ label("Row &Delta:", -1, kLabel), edit(354, 0) })
        .row({ label("Column D&elta:", -1, kLabel), edit(356, 0) })
        .row({ label("&Value:", -1, kLabel), edit(358, 0) })
        .row({ label("&Row:", -1, kLabel), edit(360, 40), up_down(362) })
        .row({ label("&Column:", -1, kLabel), edit(363, 40), up_down(364) });
    qel_show_all(out.items);
}

void build_enter_series_data(QelPageTemplate::Built& out)
{
    int w = 0;
    qel_layout_dialog(out.dialog, out.items, "Enter Series Data", 208, 158, QelDialogButtons::OkRight, &w);
    constexpr int kLabel = 62;
    QelLayout(out.items, kMargin, kMargin, w)
        .group_begin(-1, "Series")
        .row({ label("&Series:", -1, kLabel), edit(526, 40), up_down(528) })
        .row({ label("&Number of Points:", -1, kLabel), edit(530, 0) })
        .row({ label("&Hole Value:", -1, kLabel), edit(532, 0) })
        .group_end()
        .group_begin(-1, "Points")
        .row({ label("&Point:", -1, kLabel), edit(527, 40), up_down(529) })
        .row({ label("&X:", -1, kLabel), edit(535, 0) })
        .row({ label("&Y:", -1, kLabel), edit(534, 0) })
        .row({ label("&Z:", -1, kLabel), edit(533, 0) })
        .group_end();
    qel_show_all(out.items);
}

void build_smooth_data(QelPageTemplate::Built& out)
{
    int w = 0;
    qel_layout_dialog(out.dialog, out.items, "Smooth Data", 165, 50, QelDialogButtons::OkCancelRight, &w);
    QelLayout(out.items, kMargin, kMargin, w).row({ label("Weight:", -1, 28), edit(346, 0) });
    qel_show_all(out.items);
}

QelPageTemplate theEnterDataTemplate(kQelEnterDataTemplate, &build_enter_data);
QelPageTemplate theEnterSeriesDataTemplate(kQelEnterSeriesDataTemplate, &build_enter_series_data);
QelPageTemplate theSmoothDataTemplate(kQelSmoothDataTemplate, &build_smooth_data);
// }====

// Batches the data object for its lifetime; Close ends the batch (its
// rebuild may throw), the destructor ends it quietly when Close was not
// reached.
class BatchGuard {
public:
    explicit BatchGuard(CData* data) : m_data(data), m_was(data->GetIsBatched()) { m_data->SetIsBatched(true); }
    ~BatchGuard()
    {
        if (!m_data)
            return;
        try {
            m_data->SetIsBatched(m_was);
        } catch (...) {
            // already unwinding: the failure that got us here is the one reported
        }
    }
    void Close()
    {
        CData* data = m_data;
        m_data = nullptr;
        data->SetIsBatched(m_was);
    }
    BatchGuard(const BatchGuard&) = delete;
    BatchGuard& operator=(const BatchGuard&) = delete;

private:
    CData* m_data;   // borrowed; null once closed
    bool   m_was;    // the batching before
};

}  // namespace

// {==== [SECTION] the shared part
BEGIN_MESSAGE_MAP(CDataEntryDialog, CDialog)
    ON_CONTROL_RANGE(EN_KILLFOCUS, 347, 535, &CDataEntryDialog::OnEditKillFocus)
    ON_NOTIFY_RANGE(UDN_DELTAPOS, 362, 529, &CDataEntryDialog::OnSpin)
END_MESSAGE_MAP()

bool CDataEntryDialog::ParseNumber(LPCTSTR text, Kind kind, double* value)
{
    if (kind == Kind::Integer) {
        long long v = 0;
        using Limits = std::numeric_limits<LONG>;
        if (AfxParseInteger(text, Limits::min(), Limits::max(), &v) != afxNumberOk) {
            AfxMessageBox(AFX_IDP_PARSE_INT);
            return false;
        }
        *value = (double)v;
        return true;
    }
    if (AfxParseReal(text, DBL_MAX, value) != afxNumberOk) {
        AfxMessageBox(AFX_IDP_PARSE_REAL);
        return false;
    }
    return true;
}

bool CDataEntryDialog::RunEdit(int id)
{
    Kind kind;
    HWND c = ::GetDlgItem(m_hWnd, id);
    if (!m_pData || !EditKind(id, &kind) || !c || !::SendMessageA(c, EM_GETMODIFY, 0, 0))
        return true;
    // read once: a prompt that takes the focus away must not read it again
    ::SendMessageA(c, EM_SETMODIFY, FALSE, 0);
    CString text;
    GetDlgItemText(id, text);
    double v = 0;
    bool accepted = ParseNumber(text, kind, &v) && Put(id, v);
    // the edits show the data's values again whatever came of it
    Refresh();
    return accepted && !m_bEnded;
}

void CDataEntryDialog::OnEditKillFocus(UINT id) { RunEdit((int)id); }

bool CDataEntryDialog::RunFocusedEdit()
{
    HWND focus = ::GetFocus();
    return !focus || ::GetParent(focus) != m_hWnd || RunEdit(::GetDlgCtrlID(focus));
}

bool CDataEntryDialog::ReadyToClose()
{
    if (!RunFocusedEdit() || m_bEnded)
        return false;
    Finish();
    return true;
}

void CDataEntryDialog::OnOK()
{
    if (ReadyToClose())
        CDialog::OnOK();
}

void CDataEntryDialog::OnCancel()
{
    if (ReadyToClose())
        CDialog::OnCancel();
}

void CDataEntryDialog::ShowReal(int id, double value)
{
    char buf[64];
    snprintf(buf, sizeof buf, "%lg", value);
    SetDlgItemText(id, buf);
    ::SendMessageA(::GetDlgItem(m_hWnd, id), EM_SETMODIFY, FALSE, 0);
}

void CDataEntryDialog::ShowLong(int id, LONG value)
{
    char buf[32];
    snprintf(buf, sizeof buf, "%ld", (long)value);
    SetDlgItemText(id, buf);
    ::SendMessageA(::GetDlgItem(m_hWnd, id), EM_SETMODIFY, FALSE, 0);
}

void CDataEntryDialog::SetSpinRange(Spin& spin, LONG lower, LONG upper)
{
    spin.lower = lower;
    spin.upper = upper;
    HWND c = ::GetDlgItem(m_hWnd, spin.id);
    // the short range for the old message, the full one for the new
    ::SendMessageA(c, UDM_SETRANGE, 0, MAKELPARAM((short)std::min<LONG>(upper, SHRT_MAX), (short)lower));
    ::SendMessageA(c, UDM_SETRANGE32, (WPARAM)lower, (LPARAM)upper);
}

void CDataEntryDialog::OnSpin(UINT id, NMHDR* hdr, LRESULT* result)
{
    *result = 1;   // the control never moves by itself: the edit's handler moves it
    Spin* spin = FindSpin((int)id);
    if (!spin)
        return;
    auto* nm = reinterpret_cast<NMUPDOWN*>(hdr);
    long long pos = (long long)nm->iPos + nm->iDelta;
    if (pos < spin->lower || pos > spin->upper)
        return;
    ShowLong(spin->edit, (LONG)pos);
    ::SendMessageA(::GetDlgItem(m_hWnd, spin->edit), EM_SETMODIFY, TRUE, 0);
    RunEdit(spin->edit);
}

void CDataEntryDialog::ChangeHoleValue(double hole)
{
    double old = m_pData->GetHoleValue();
    BatchGuard batch(m_pData);
    CString prompt = FormatText(kQelHolePrompt,
                                "Do you also wish to change all existing hole values in the data from <%lg> to <%lg>?",
                                { old, hole });
    if (AfxMessageBox(prompt, MB_YESNO | MB_ICONQUESTION) == IDYES) {
        LONG count = 0;
        {
            CWaitCursor wait;
            count = m_pData->UpdateDataValue(old, hole);
        }
        CString report = count
                             ? FormatText(kQelHolesUpdated, "%ld items updated.", { (long)count })
                             : FormatText(kQelNoHolesFound, "No items with the value <%lg> found to update.", { old });
        AfxMessageBox(report, MB_OK | MB_ICONINFORMATION);
    }
    m_pData->SetHoleValue(hole);
    batch.Close();
}

CDataEntryDialog::Spin* CDataEntryDialog::FindSpin(int id)
{
    for (Spin& s : m_spins)
        if (s.id == id)
            return &s;
    return nullptr;
}

void CDataEntryDialog::CancelAtOnce()
{
    m_bEnded = true;
    EndDialog(IDCANCEL);
}
// }====

// {==== [SECTION] Enter Data
CEnterDataDialog::CEnterDataDialog(CWnd* parent) : CDataEntryDialog(kQelEnterDataTemplate, parent)
{
    m_spins[0] = { 362, 360, 1, 1 };   // rows
    m_spins[1] = { 364, 363, 1, 1 };   // columns
}

BOOL CEnterDataDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_pData || !HasCell()) {
        CancelAtOnce();
        return FALSE;
    }
    m_nRow = m_nColumn = 1;
    Refresh();
    return TRUE;
}

bool CEnterDataDialog::EditKind(int id, Kind* kind) const
{
    switch (id) {
    case 347: case 348: case 352: case 354: case 356: case 358: *kind = Kind::Real; return true;
    case 360: case 363: *kind = Kind::Integer; return true;
    }
    return false;
}

bool CEnterDataDialog::HasCell()
{
    return m_pData->GetLayout() != QEL3D_POINT && m_pData->GetRowCount() >= 1 && m_pData->GetColumnCount() >= 1;
}

bool CEnterDataDialog::TakeCell()
{
    if (!HasCell())
        return false;
    bool inside = m_nRow <= m_pData->GetRowCount() && m_nColumn <= m_pData->GetColumnCount();
    if (m_nRow > m_pData->GetRowCount())
        m_nRow = 1;
    if (m_nColumn > m_pData->GetColumnCount())
        m_nColumn = 1;
    return inside;
}

bool CEnterDataDialog::Put(int id, double v)
{
    // a value typed for a cell that automation took away goes nowhere (the
    // dialog shows the cell it now edits); the other edits do not depend on it
    bool there = TakeCell();
    if (!HasCell() || (!there && (id == 354 || id == 356 || id == 358)))
        return false;
    switch (id) {
    case 347: ChangeHoleValue(v); break;
    case 348: m_pData->SetRowOrigin(v); break;
    case 352: m_pData->SetColumnOrigin(v); break;
    case 354: m_pData->SetRowDelta(m_nRow, v); break;
    case 356: m_pData->SetColumnDelta(m_nColumn, v); break;
    case 358: m_pData->SetValue(m_nRow, m_nColumn, v); break;
    case 360: m_nRow = v >= 1 && v <= m_pData->GetRowCount() ? (LONG)v : 1; break;
    case 363: m_nColumn = v >= 1 && v <= m_pData->GetColumnCount() ? (LONG)v : 1; break;
    }
    return true;
}

void CEnterDataDialog::ShowDelta(int id, bool rows)
{
    // a grid has one delta each way, an irregular grid one between each two
    bool grid = m_pData->GetLayout() == QEL3D_DATA_GRID;
    LONG index = rows ? m_nRow : m_nColumn;
    LONG limit = grid ? 2 : rows ? m_pData->GetRowCount() : m_pData->GetColumnCount();
    bool enable = index < limit;
    if (enable)
        ShowReal(id, rows ? m_pData->GetRowDelta(index) : m_pData->GetColumnDelta(index));
    else
        SetDlgItemText(id, "");
    ::EnableWindow(::GetDlgItem(m_hWnd, id), enable);
}

void CEnterDataDialog::Refresh()
{
    if (!HasCell()) {
        CancelAtOnce();
        return;
    }
    TakeCell();
    ShowReal(347, m_pData->GetHoleValue());
    ShowReal(348, m_pData->GetRowOrigin());
    ShowReal(352, m_pData->GetColumnOrigin());
    ShowDelta(354, true);
    ShowDelta(356, false);
    ShowReal(358, m_pData->GetValue(m_nRow, m_nColumn));
    ShowLong(360, m_nRow);
    ShowLong(363, m_nColumn);
    SetSpinRange(m_spins[0], 1, m_pData->GetRowCount());
    SetSpinRange(m_spins[1], 1, m_pData->GetColumnCount());
}
// }====

// {==== [SECTION] Enter Series Data
CEnterSeriesDataDialog::CEnterSeriesDataDialog(CWnd* parent) : CDataEntryDialog(kQelEnterSeriesDataTemplate, parent)
{
    m_spins[0] = { 528, 526, 1, 1 };   // series
    m_spins[1] = { 529, 527, 1, 1 };   // points
}

BOOL CEnterSeriesDataDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_pData || !HasSeries()) {
        CancelAtOnce();
        return FALSE;
    }
    // the opener's current series, else the first
    if (m_nSeries < 1 || m_nSeries > m_pData->GetNumSeries())
        m_nSeries = 1;
    m_nPoint = 1;
    TakeSeries();
    ShowReal(532, m_pData->GetHoleValue());
    Refresh();
    return TRUE;
}

void CEnterSeriesDataDialog::Finish() { m_pData->RebuildUnbatched(true); }

bool CEnterSeriesDataDialog::HasSeries()
{
    return m_pData->GetLayout() == QEL3D_POINT && m_pData->GetNumSeries() >= 1;
}

bool CEnterSeriesDataDialog::TakeCurrent()
{
    if (!HasSeries())
        return false;
    bool series_there = m_nSeries <= m_pData->GetNumSeries() &&
                        m_pData->GetSeriesCollection(m_nSeries - 1) == m_pSeries;
    bool point_there = series_there && (size_t)m_nPoint <= m_pSeries->size() &&
                       m_pSeries->at((size_t)m_nPoint - 1) == m_pPoint;
    if (point_there)
        return true;
    if (m_nSeries > m_pData->GetNumSeries())
        m_nSeries = 1;
    TakeSeries();
    return false;
}

void CEnterSeriesDataDialog::TakeSeries()
{
    m_pSeries = m_pData->GetSeriesCollection(m_nSeries - 1);
    m_seriesRef = QelObject(m_pSeries->GetIDispatch(FALSE));
    if (m_pSeries->size() == 0) {
        double hole = m_pData->GetHoleValue();
        m_pSeries->Append(hole, hole, hole);
    }
    TakePoint();
}

void CEnterSeriesDataDialog::TakePoint()
{
    LONG count = (LONG)m_pSeries->size();
    if (m_nPoint > count)
        m_nPoint = count;
    m_pPoint = m_pSeries->at((size_t)m_nPoint - 1);
    m_pointRef = QelObject(m_pPoint->GetIDispatch(FALSE));
    m_x = m_pPoint->GetX();
    m_y = m_pPoint->GetY();
    m_z = m_pPoint->GetZ();
}

bool CEnterSeriesDataDialog::EditKind(int id, Kind* kind) const
{
    switch (id) {
    case 530: case 532: case 533: case 534: case 535: *kind = Kind::Real; return true;
    case 526: case 527: *kind = Kind::Integer; return true;
    }
    return false;
}

bool CEnterSeriesDataDialog::Put(int id, double v)
{
    // a value typed for a point or series that automation took away goes
    // nowhere (the dialog shows the one it now edits); the series and
    // point numbers and the hole value do not depend on them
    bool there = TakeCurrent();
    if (!HasSeries() || (!there && id != 526 && id != 527 && id != 532))
        return false;
    switch (id) {
    case 526:
        m_nSeries = v >= 1 && v <= m_pData->GetNumSeries() ? (LONG)v : 1;
        TakeSeries();
        break;
    case 527:
        m_nPoint = v >= 1 && v <= (double)m_pSeries->size() ? (LONG)v : 1;
        TakePoint();
        break;
    case 530: return PutPointCount(v);
    case 532: ChangeHoleValue(v); break;
    case 535: m_pPoint->SetX(m_x = v); break;
    case 534: m_pPoint->SetY(m_y = v); break;
    case 533: m_pPoint->SetZ(m_z = v); break;
    }
    return true;
}

bool CEnterSeriesDataDialog::PutPointCount(double v)
{
    double count = (double)m_pSeries->size();
    if (!(v > 0) || v == count)
        return true;
    if (!m_pData->CanHoldPoints(std::ceil(v))) {
        AfxMessageBox(AFX_IDP_PARSE_REAL);
        return false;
    }
    double hole = m_pData->GetHoleValue();
    // growing rounds a fraction up, shrinking down (never below one point:
    // the dialog always shows one)
    if (v > count) {
        while ((double)m_pSeries->size() < v)
            m_pSeries->Append(hole, hole, hole);
    } else {
        m_pSeries->Truncate((size_t)std::max(1.0, std::floor(v)));
    }
    TakePoint();
    return true;
}

void CEnterSeriesDataDialog::Refresh()
{
    if (!HasSeries()) {
        CancelAtOnce();
        return;
    }
    TakeCurrent();
    m_pData->RebuildUnbatched(true);
    ShowLong(526, m_nSeries);
    ShowLong(530, (LONG)m_pSeries->size());
    ShowLong(527, m_nPoint);
    ShowReal(535, m_x);
    ShowReal(534, m_y);
    ShowReal(533, m_z);
    SetSpinRange(m_spins[0], 1, m_pData->GetNumSeries());
    SetSpinRange(m_spins[1], 1, (LONG)m_pSeries->size());
}
// }====

// {==== [SECTION] Smooth Data
CSmoothDataDialog::CSmoothDataDialog(CWnd* parent) : CDialog(kQelSmoothDataTemplate, parent) {}

void CSmoothDataDialog::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, 346, m_Weight);
    DDV_MinMaxDouble(dx, m_Weight, 0, 1);
}
// }====
