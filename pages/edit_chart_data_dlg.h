// edit_chart_data_dlg.h - CEditChartDataDlg, the modal dialog that edits a
// chart data object's values (mode 1), row deltas (2) or column deltas (3)
// in a data grid.
//
// The dialog edits a private copy: mode 1 an engine data set copied from
// the data object (point data: the series' points as records of three
// doubles), modes 2 and 3 the delta array. Apply and OK hand a further
// copy over, made before the data object lets go of anything, so a copy
// that cannot be made leaves the data as it was. Cancel drops the copy.
// The grid lives from OnInitDialog to the finish.
#pragma once

#include "engine/qel3d_data.h"
#include "grid/jxgrid.h"
#include "platform/framework/dialog.h"

#include <vector>

class CData;
class CQelOlePropertyPage;

constexpr UINT kQelEditDataTemplate = 154;
constexpr int  kQelEditDataOk = 485;
constexpr int  kQelEditDataCancel = 486;
constexpr int  kQelEditDataApply = 487;
constexpr int  kQelEditDataFill = 488;
constexpr int  kQelEditDataHelp = 489;

class CEditChartDataDlg : public CDialog {
public:
    explicit CEditChartDataDlg(CWnd* parent = nullptr);
    ~CEditChartDataDlg() override;

    CData*               m_pData = nullptr;   // the object edited (the opener's reference)
    int                  m_nMode = 1;         // 1 values, 2 row deltas, 3 column deltas
    int                  m_nSeries = 0;       // point data: 0-based series edited
    CQelOlePropertyPage* m_pPage = nullptr;   // told of applied changes; may be null
    HWND                 m_hGrid = nullptr;   // the grid, null until built and after the finish

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;

private:
    bool BuildGrid();
    bool BuildValueGrid();
    bool BuildDeltaGrid();
    // The grid over m_rows with the one descriptor m_column.
    bool CreateGrid(int layout, int rows, int columns);
    void Layout(int width, int height);
    // Commits the grid's cell and writes the points back into the copy.
    void CommitGrid();
    // Hands the edits to the data object; false (a message shown, the
    // data kept) when the copy it needs cannot be made.
    bool HandOver(bool adopt_copy);
    void Apply();
    void Finish(bool apply);
    void FreeCopies();
    bool Busy() const;
    void Help();

    Qel3dData*               m_pCopy = nullptr;     // mode 1: the edited set (Qel3dDataFree, deep)
    JXGridColumn             m_column = {};         // the grid's one descriptor
    std::vector<Qel3dTriple> m_points;              // point data: the series' points
    std::vector<void*>       m_rows;                // the grid's row pointers
    std::vector<double>      m_deltas;              // modes 2 and 3: the edited deltas
};
