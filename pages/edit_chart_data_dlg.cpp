// edit_chart_data_dlg.cpp - the chart data editing dialog: its template,
// the grid over a private copy, the five-button layout, Apply and the
// finish with or without it.
#include "edit_chart_data_dlg.h"

#include "control_module.h"
#include "ctrl.h"
#include "model/data.h"
#include "page_base.h"
#include "page_kit.h"
#include "platform/framework/app.h"

#include <algorithm>
#include <cstring>

namespace {

// Both limits apply to the whole window, caption and frame included, because the
// WM_WINDOWPOSCHANGING case below compares them with outer sizes.
constexpr int kMinWidth = 350;    // [pixels] the dialog is never made smaller
constexpr int kMinHeight = 200;
// This table and kTopics are indexed by mode - 1, after the mode has been clamped to 1..3.
constexpr UINT kTitles[] = {195, 196, 197};        // by mode
constexpr DWORD kTopics[] = {344, 345, 346};       // by mode
constexpr UINT kRowPrefix = 198, kColumnHeader = 199, kRowDelta = 200, kColumnDelta = 201;
constexpr UINT kNoMemory = 61706;                  // "Insufficient memory to perform operation."

void build_template(QelPageTemplate::Built& out)
{
    out.dialog.caption = "";
    out.dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
    out.dialog.cx = 300;
    out.dialog.cy = 120;
    out.dialog.font_face = "MS Sans Serif";
    out.dialog.font_points = 8;
    struct Button {
        int         id;
        const char* text;
    };
    // None of the five is a default button and none uses IDOK or IDCANCEL. The dialog manager
    // therefore reports Enter as IDOK and Esc as IDCANCEL, and OnWndMsg can treat those keys
    // differently from a click on OK or Cancel.
    const Button buttons[] = {
        {kQelEditDataOk, "&OK"},     {kQelEditDataCancel, "&Cancel"}, {kQelEditDataApply, "&Apply"},
        {kQelEditDataFill, "&Fill"}, {kQelEditDataHelp, "&Help"},
    };
    // placed at run time; a row along the bottom until then
    int x = 7;
    // In dialog units the buttons start at 7, 65, 123, 181 and 239, so the last one ends at 277,
    // inside the width of 300.
    for (const Button& b : buttons) {
        out.items.push_back({"BUTTON", b.text, b.id, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, x, 100, 38, 14});
        x += 58;
    }
}
QelPageTemplate theTemplate(kQelEditDataTemplate, &build_template);

std::string text_of(UINT id)
{
    CString s = LoadText(id);
    return std::string((LPCTSTR)s);
}

}  // namespace

CEditChartDataDlg::CEditChartDataDlg(CWnd* parent) : CDialog(kQelEditDataTemplate, parent)
{
    JXGridRegister(AfxGetResourceHandle());
}

CEditChartDataDlg::~CEditChartDataDlg() { FreeCopies(); }

// Runs after a failed start, from Finish and again from the destructor, so each handle and pointer
// is cleared once released. The grid window goes first because its row pointers lead into the
// copy, the points and the deltas freed after it. IsWindow covers a grid already destroyed along
// with the dialog.
void CEditChartDataDlg::FreeCopies()
{
    if (m_hGrid && IsWindow(m_hGrid))
        ::DestroyWindow(m_hGrid);
    m_hGrid = nullptr;
    Qel3dDataFree(m_pCopy, 1);
    m_pCopy = nullptr;
    m_points.clear();
    m_rows.clear();
    m_deltas.clear();
}

// {==== the grid
bool CEditChartDataDlg::BuildValueGrid()
{
    m_pCopy = m_pData->CopySet();
    if (!m_pCopy)
        return false;
    m_column.width = 10;
    m_column.offset = 8;
    m_column.type = JXGRID_DOUBLE;
    m_column.format = "%.14lg";
    static std::string prefix, header;   // the texts outlive every grid
    prefix = text_of(kRowPrefix);
    header = text_of(kColumnHeader);
    int rows = 0, columns = 0;
    switch (m_pCopy->kind) {
    case QEL3D_DATA_GRID:
    case QEL3D_DATA_IRGRID: {
        // Both layouts hold one array of doubles per row. The row pointers lead straight into the
        // copy, so a committed cell changes m_pCopy with no write-back step.
        bool grid = m_pCopy->kind == QEL3D_DATA_GRID;
        rows = grid ? m_pCopy->grid.nx : m_pCopy->irgrid.nx;
        columns = grid ? m_pCopy->grid.ny : m_pCopy->irgrid.ny;
        double** values = grid ? m_pCopy->grid.values : m_pCopy->irgrid.values;
        for (int r = 0; r < rows; r++)
            m_rows.push_back(values[r]);
        m_column.prefix = prefix.c_str();
        m_column.header = header.c_str();
        break;
    }
    case QEL3D_POINT: {
        const Qel3dPointData& p = m_pCopy->point;
        // a missing or empty series leaves nothing to edit
        if (m_nSeries < 0 || m_nSeries >= p.nseries || p.series[m_nSeries].npoints < 1)
            return false;
        const Qel3dSeries& s = p.series[m_nSeries];
        m_points.assign(s.points, s.points + s.npoints);
        // The addresses are taken after assign has given m_points its final size. Growing the
        // vector while the grid lives would leave the grid with dangling rows.
        for (Qel3dTriple& t : m_points)
            m_rows.push_back(&t);
        rows = (int)m_points.size();
        columns = 3;
        m_column.prefix = m_column.header = "";
        break;
    }
    default: return false;
    }
    return CreateGrid(5, rows, columns);
}

// Shows the deltas as one grid row with a column per delta. A regular grid has a single delta; an
// irregular one has one per gap, so 10 rows give 9 row deltas. Other layouts, and an irregular
// grid with a single row or column, have none, and the dialog then closes as cancelled.
bool CEditChartDataDlg::BuildDeltaGrid()
{
    bool rows = m_nMode == 2;
    LONG count = 1;
    if (m_pData->GetLayout() == QEL3D_DATA_IRGRID)
        count = (rows ? m_pData->GetRowCount() : m_pData->GetColumnCount()) - 1;
    else if (m_pData->GetLayout() != QEL3D_DATA_GRID)
        count = 0;
    if (count < 1)
        return false;   // no deltas to edit
    m_deltas.resize((size_t)count);
    // The data object counts deltas from 1 and the array from 0: m_deltas[0] holds delta 1.
    // HandOver applies the same shift when it writes them back.
    for (LONG i = 0; i < count; i++)
        m_deltas[(size_t)i] = rows ? m_pData->GetRowDelta(i + 1) : m_pData->GetColumnDelta(i + 1);
    m_rows.assign(1, m_deltas.data());
    static std::string row_prefix, column_prefix;
    row_prefix = text_of(kRowDelta);
    column_prefix = text_of(kColumnDelta);
    m_column.width = 20;
    m_column.offset = 8;
    m_column.type = JXGRID_DOUBLE;
    m_column.format = "%.14lg";
    m_column.prefix = rows ? row_prefix.c_str() : column_prefix.c_str();
    m_column.header = " ";
    return CreateGrid(4, 1, (int)count);
}

// The grid is given pointers to m_rows and m_column, both members, so neither may be resized or
// replaced while its window exists. The 200 by 200 size lasts until Layout runs.
bool CEditChartDataDlg::CreateGrid(int layout, int rows, int columns)
{
    JXGridCreateInfo info = {};
    info.layout = layout;
    info.rows = m_rows.data();
    info.rowCount = rows;
    info.columns = &m_column;
    info.columnCount = columns;
    m_hGrid = JXGridCreate(AfxGetResourceHandle(), m_hWnd, 0, 0, 200, 200, &info);
    return m_hGrid != nullptr;
}

bool CEditChartDataDlg::BuildGrid()
{
    if (!m_pData)
        return false;
    return m_nMode == 1 ? BuildValueGrid() : BuildDeltaGrid();
}
// }====

BOOL CEditChartDataDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    int mode = std::clamp(m_nMode, 1, 3);
    SetWindowText(LoadText(kTitles[mode - 1]));
    // With nothing to edit the dialog ends as IDCANCEL, so the opener sees the same result as when
    // the user cancels.
    if (!BuildGrid()) {
        FreeCopies();
        EndDialog(IDCANCEL);
        return FALSE;
    }
    JXGridSetCurrentCell(m_hGrid, 0, 0);
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    Layout(rc.right, rc.bottom);
    ::SetFocus(m_hGrid);
    ::EnableWindow(::GetDlgItem(m_hWnd, kQelEditDataApply), FALSE);
    ::EnableWindow(::GetDlgItem(m_hWnd, kQelEditDataFill), FALSE);
    // FALSE tells the dialog manager that the focus has been set here; TRUE would move it from the
    // grid to the first tab stop.
    return FALSE;
}

// Splits the width into five equal slots and centres a button in each. With w = 400 and buttons 60
// wide, a slot is 80 and o is 10, so the buttons start at 10, 90, 170, 250 and 330. WM_SIZE can
// arrive before the grid or the buttons exist, hence the handle tests, and the max calls keep a
// tiny client area from giving negative sizes.
void CEditChartDataDlg::Layout(int w, int h)
{
    if (m_hGrid)
        ::MoveWindow(m_hGrid, 5, 5, std::max(0, w - 10), std::max(0, h - 50), FALSE);
    RECT apply;
    HWND a = ::GetDlgItem(m_hWnd, kQelEditDataApply);
    if (!a || !::GetWindowRect(a, &apply))
        return;
    int b = apply.right - apply.left, bh = apply.bottom - apply.top;
    int o = (w / 5 - b) / 2;
    const int ids[] = {kQelEditDataOk, kQelEditDataCancel, kQelEditDataApply, kQelEditDataFill, kQelEditDataHelp};
    for (int i = 0; i < 5; i++)
        if (HWND button = ::GetDlgItem(m_hWnd, ids[i])) {
            ::MoveWindow(button, i * w / 5 + o, h - 30, b, bh, FALSE);
            ::ShowWindow(button, SW_SHOW);
        }
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

bool CEditChartDataDlg::Busy() const
{
    return m_hGrid && (JXGridIsEditing(m_hGrid) || JXGridGetModified(m_hGrid));
}

// Esc or Ctrl+Break during an edit goes to the grid. The base class would otherwise turn Esc into
// IDCANCEL before the grid saw the key.
BOOL CEditChartDataDlg::PreTranslateMessage(MSG* msg)
{
    bool stop = msg->message == WM_KEYDOWN &&
                (msg->wParam == VK_ESCAPE || (msg->wParam == VK_CANCEL && GetKeyState(VK_CONTROL) < 0));
    if (stop && Busy()) {
        ::SendMessageA(m_hGrid, WM_KEYDOWN, msg->wParam, msg->lParam);
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

// {==== apply and finish
void CEditChartDataDlg::CommitGrid()
{
    // Setting the current cell to the place it already has makes the grid commit the text in its
    // edit without moving.
    int row = 0, column = 0;
    JXGridGetCurrentCell(m_hGrid, &row, &column);
    JXGridSetCurrentCell(m_hGrid, row, column);
    if (m_nMode == 1 && m_pCopy && m_pCopy->kind == QEL3D_POINT) {
        Qel3dSeries& s = m_pCopy->point.series[m_nSeries];
        // Point rows were edited in m_points, so they are copied back into the set here. The
        // smaller of the two counts bounds the copy.
        std::copy(m_points.begin(), m_points.begin() + std::min<size_t>(m_points.size(), (size_t)s.npoints),
                  s.points);
    }
}

// Apply passes false, so the data object receives a deep copy and the dialog goes on editing its
// own. Finish passes true and gives its own set away, which needs no further memory.
bool CEditChartDataDlg::HandOver(bool adopt_copy)
{
    if (m_nMode == 1) {
        // the data object lets go of its data only once what it takes exists
        Qel3dData* set = adopt_copy ? m_pCopy : Qel3dDataCopy(m_pCopy);
        if (!set) {
            AfxMessageBox(LoadText(kNoMemory), MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        // The set now belongs to the data object; clearing the pointer keeps FreeCopies from
        // freeing it.
        if (adopt_copy)
            m_pCopy = nullptr;
        m_pData->AdoptSet(set);
        return true;
    }
    bool rows = m_nMode == 2;
    // The batched state is saved, switched on for the loop and put back, so the object's own
    // setting survives. The one rebuild is requested after that, not once per delta.
    bool batched = m_pData->GetIsBatched();
    m_pData->SetIsBatched(true);
    for (size_t i = 0; i < m_deltas.size(); i++) {
        if (rows)
            m_pData->SetRowDelta((LONG)i + 1, m_deltas[i]);
        else
            m_pData->SetColumnDelta((LONG)i + 1, m_deltas[i]);
    }
    m_pData->SetIsBatched(batched);
    m_pData->RebuildUnbatched(true);
    return true;
}

void CEditChartDataDlg::Apply()
{
    CommitGrid();
    // On failure the modified mark stays, so the edits are still pending and can be applied again.
    if (!HandOver(false))
        return;
    if (CQel3dCtrl* control = m_pData->GetControl())
        control->Refresh();
    ::SetFocus(m_hGrid);
    JXGridSetModified(m_hGrid, FALSE);
    if (m_pPage)
        m_pPage->SetChanged();
}

void CEditChartDataDlg::Finish(bool apply)
{
    if (apply && m_hGrid)
        CommitGrid();
    // The grid goes before the hand-over, because its rows may point into the set the data object
    // is about to own. The commit above has to come earlier still, while the grid's edit exists.
    if (m_hGrid && IsWindow(m_hGrid))
        ::DestroyWindow(m_hGrid);
    m_hGrid = nullptr;
    // HandOver is evaluated before m_pPage, so the data is handed over even when there is no page
    // to notify.
    if (apply && m_pData && (m_pCopy || m_nMode != 1) && HandOver(true) && m_pPage)
        m_pPage->SetChanged();
    FreeCopies();
}

void CEditChartDataDlg::OnOK()
{
    Finish(true);
    CDialog::OnOK();
}

void CEditChartDataDlg::OnCancel()
{
    Finish(false);
    CDialog::OnCancel();
}
// }====

void CEditChartDataDlg::Help()
{
    CWinApp* app = AfxGetApp();
    std::string dir = app && app->m_pszHelpFilePath ? app->m_pszHelpFilePath : "";
    size_t cut = dir.find_last_of("\\/");
    // Keeps the folder part: "C:\app\x.hlp" gives "C:\app", and a path without a separator gives
    // an empty string.
    dir = cut == std::string::npos ? std::string() : dir.substr(0, cut);
    QelOpenHelp(m_hWnd, m_pData ? m_pData->GetControl() : nullptr, dir.c_str(),
                kTopics[std::clamp(m_nMode, 1, 3) - 1]);
}

BOOL CEditChartDataDlg::OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result)
{
    switch (msg) {
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case kQelEditDataOk: OnOK(); return TRUE;
        case kQelEditDataCancel: OnCancel(); return TRUE;
        case kQelEditDataApply: Apply(); return TRUE;
        case kQelEditDataFill:
            JXGridFillDown(m_hGrid);
            ::SetFocus(m_hGrid);
            return TRUE;
        case kQelEditDataHelp: Help(); return TRUE;
        case IDOK:
            // Enter commits the cell; the dialog stays
            if (m_hGrid)
                ::SendMessageA(m_hGrid, WM_KEYDOWN, VK_RETURN, 0);
            return TRUE;
        // Esc first drops a pending cell edit; once the grid is no longer busy, it closes the
        // dialog.
        case IDCANCEL:
            if (Busy())
                ::SendMessageA(m_hGrid, WM_KEYDOWN, VK_ESCAPE, 0);
            else
                OnCancel();
            return TRUE;
        }
        break;
    case JXGRID_NOTICE_MODIFIED:
        ::EnableWindow(::GetDlgItem(m_hWnd, kQelEditDataApply), wp != 0);
        *result = 0;
        return TRUE;
    case JXGRID_NOTICE_SELECTION:
        ::EnableWindow(::GetDlgItem(m_hWnd, kQelEditDataFill), wp != 0);
        *result = 0;
        return TRUE;
    case WM_SIZE:
        Layout(LOWORD(lp), HIWORD(lp));
        *result = 0;
        return TRUE;
    case WM_WINDOWPOSCHANGING: {
        auto* pos = (WINDOWPOS*)lp;
        // With SWP_NOSIZE set, cx and cy carry no meaning. Otherwise they are raised before
        // Windows applies them, so a drag to 300 by 150 stops at 350 by 200.
        if (!(pos->flags & SWP_NOSIZE)) {
            pos->cx = std::max(pos->cx, kMinWidth);
            pos->cy = std::max(pos->cy, kMinHeight);
        }
        *result = 0;
        return TRUE;
    }
    }
    return CDialog::OnWndMsg(msg, wp, lp, result);
}
