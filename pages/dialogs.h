// dialogs.h - the small modal dialogs the pages open to ask for a new
// entry's values or a chart label's attach method.
//
// The opening page makes the dialog with its own parent window, fills the
// public members, runs it through its DoModalDialog and, unless it was
// cancelled, reads the members back and makes the change itself. Members
// move to and from the controls by dialog data exchange, so a number that
// does not read is refused with the framework's prompt and the dialog
// stays open. Each dialog's template is built from a row layout and
// registered with the pages' templates.
#pragma once

#include "platform/framework/dialog.h"
#include "platform/ole.h"

#include <climits>

class CQelOlePropertyPage;
struct Qel3dGraph;

// Template ids.
constexpr UINT kQelAddBarColorDialog = 213;
constexpr UINT kQelAddLabelDialog = 218;
constexpr UINT kQelAddContourLevelDialog = 206;
constexpr UINT kQelAddOneLineLabelDialog = 205;
constexpr UINT kQelAddValueLabelDialog = 212;
constexpr UINT kQelSelectAttachMethodDialog = 219;

// {==== the bar colour dialog
// Row, column and a colour, shown in the chart's palette while open: the
// sample's palette entry goes again (and the palette is rebuilt) when the
// dialog closes, however it closes.
class CAddBarColorDialog : public CDialog {
public:
    explicit CAddBarColorDialog(CWnd* parent = nullptr) : CDialog(kQelAddBarColorDialog, parent) {}
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    int m_nRow = 0;                          // 421, 0 (every row) to m_nMaxRow
    int m_nColumn = 0;                       // 423, 0 (every column) to m_nMaxColumn
    int m_nMaxRow = INT_MAX;                 // the data's RowCount, set by the caller
    int m_nMaxColumn = INT_MAX;              // the data's ColumnCount
    OLE_COLOR m_color = 0xFFFFFF;            // the colour chosen (an RGB value)
    Qel3dGraph* m_pGraph = nullptr;          // the chart's graph; borrowed, set by the caller
    CQelOlePropertyPage* m_pPage = nullptr;  // the opening page (readers, chooser, button); borrowed

    void OnDestroy();
    void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
    void OnChooser();
    void OnNameKillFocus();
    void OnNameChosen();
    void OnRgbKillFocus();
    DECLARE_MESSAGE_MAP()

private:
    void ShowColor();   // into the palette, the RGB edit, the name box and the button
};
// }====

// {==== the text and number dialogs
class CAddLabelDialog : public CDialog {
public:
    explicit CAddLabelDialog(CWnd* parent = nullptr) : CDialog(kQelAddLabelDialog, parent) {}
    void DoDataExchange(CDataExchange* dx) override;
    CString m_strText;   // 453, several lines
};

class CAddContourLevelDialog : public CDialog {
public:
    explicit CAddContourLevelDialog(CWnd* parent = nullptr) : CDialog(kQelAddContourLevelDialog, parent) {}
    void DoDataExchange(CDataExchange* dx) override;
    double m_dValue = 0;   // 381
};

class CAddOneLineLabelDialog : public CDialog {
public:
    explicit CAddOneLineLabelDialog(CWnd* parent = nullptr) : CDialog(kQelAddOneLineLabelDialog, parent) {}
    void DoDataExchange(CDataExchange* dx) override;
    CString m_strText;   // 379
};

class CAddValueLabelDialog : public CDialog {
public:
    explicit CAddValueLabelDialog(CWnd* parent = nullptr) : CDialog(kQelAddValueLabelDialog, parent) {}
    void DoDataExchange(CDataExchange* dx) override;
    CString m_strText;     // 417
    double  m_dValue = 0;  // 415
};
// }====

// {==== the attach method dialog
// Methods: 0 by data index, 1 by pixel coordinates, 2 by data coordinates.
class CSelectAttachMethodDialog : public CDialog {
public:
    explicit CSelectAttachMethodDialog(CWnd* parent = nullptr) : CDialog(kQelSelectAttachMethodDialog, parent) {}
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    int    m_nPixelX = 0, m_nPixelY = 0;               // 458, 460
    double m_dDataX = 0, m_dDataY = 0, m_dDataZ = 0;   // 462, 464, 466
    int    m_nRow = 0, m_nColumn = 0;                  // 468, 470
    int    m_nAttachMethod = 0;                        // any other value is taken as 0

    void OnMethod(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    void Choose(int radio);   // the radio checked, its group enabled, the method set
};
// }====
