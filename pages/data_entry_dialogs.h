// data_entry_dialogs.h - the dialogs the chart group page opens on the
// data object it has chosen: Enter Data (grid header values and one cell
// at a time), Enter Series Data (point data, series by series and point by
// point) and Smooth Data (the weight of Smooth).
//
// The first two apply each change to the data object at once, when the
// edit that holds it loses the focus (or OK is pressed in it); there is
// nothing to cancel. An edit is read only when the user modified it, by
// the framework's one number reader, and a text that does not read is
// refused with the framework's prompt and applies nothing. A dialog opened
// on data without a cell (Enter Data) or without a series (Enter Series
// Data) ends cancelled at once and touches nothing, and so does one whose
// data automation left so meanwhile. The data object is the opener's: the
// dialogs hold no reference on it. Enter Series Data holds its current
// series and point, and takes them again when automation removed them.
//
// [SECTION] the shared part   [SECTION] Enter Data   [SECTION] Enter Series Data
// [SECTION] Smooth Data
#pragma once

#include "page_dispatch.h"
#include "platform/controls.h"
#include "platform/framework/dialog.h"

class CData;
class CDataCoord;
class CDataCoordCollection;

constexpr UINT kQelEnterDataTemplate = 202, kQelSmoothDataTemplate = 201, kQelEnterSeriesDataTemplate = 234;

// String ids of the hole value's prompt and reports.
constexpr UINT kQelHolePrompt = 203;      // "... from <%lg> to <%lg>?"
constexpr UINT kQelHolesUpdated = 204;    // "%ld items updated."
constexpr UINT kQelNoHolesFound = 205;    // "No items with the value <%lg> found to update."

// {==== [SECTION] the shared part
// The edits of a data dialog, read when they lose the focus, and the
// up-down controls that step them.
class CDataEntryDialog : public CDialog {
public:
    using CDialog::CDialog;
    CData* m_pData = nullptr;   // the opener's reference

    // Both run the handler of the edit holding the focus first, so a value
    // typed and not yet left is entered however the dialog closes (there
    // is no cancel); they stay open when it is refused.
    void OnOK() override;
    void OnCancel() override;

protected:
    // How an edit's text is read.
    enum class Kind { Real, Integer };
    // An up-down control, the edit it steps and its range.
    struct Spin {
        int  id;
        int  edit;
        LONG lower, upper;
    };
    // Whether `id` is one of the dialog's edits, and how it reads.
    virtual bool EditKind(int id, Kind* kind) const = 0;
    // The value read from edit `id` put where it belongs; false when it
    // is refused after all (its prompt shown).
    virtual bool Put(int id, double value) = 0;
    // Shows the current values in the controls; ends the dialog when
    // automation left the data without anything to edit.
    virtual void Refresh() = 0;
    // What closing does before the dialog ends (nothing here).
    virtual void Finish() {}
    // The up-down `id`, or null.
    Spin* FindSpin(int id);

    // The edit `id`, when modified, read and put, then the values shown
    // again; false when its text or value was refused (nothing applied).
    bool RunEdit(int id);
    // RunEdit of the edit holding the focus, if it is one of ours.
    bool RunFocusedEdit();
    // An edit's text as a number; one that does not read (or is out of
    // range) shows "Enter a number." or "Enter an integer." and answers false.
    static bool ParseNumber(LPCTSTR text, Kind kind, double* value);
    void ShowReal(int id, double value);   // as "%lg", not modified
    void ShowLong(int id, LONG value);
    // The range of `spin`, told to its control.
    void SetSpinRange(Spin& spin, LONG lower, LONG upper);
    // The hole value changed to `hole`, the user asked whether the values
    // holding the old one follow; one batch of the data object, one rebuild.
    void ChangeHoleValue(double hole);
    // The dialog ends cancelled (it has nothing to edit).
    void CancelAtOnce();
    // The focused edit's handler, then Finish; false when the edit was
    // refused or the dialog has ended already.
    bool ReadyToClose();

    void OnEditKillFocus(UINT id);
    void OnSpin(UINT id, NMHDR* hdr, LRESULT* result);
    DECLARE_MESSAGE_MAP()

    Spin m_spins[2] = {};   // the dialog's two up-downs (set by the dialog)
    bool m_bEnded = false;  // CancelAtOnce ran: nothing more is read or shown
};
// }====

// {==== [SECTION] Enter Data
// Edits: hole value 347, row origin 348, column origin 352, row delta 354,
// column delta 356, value 358, row 360 (up-down 362), column 363 (364).
class CEnterDataDialog : public CDataEntryDialog {
public:
    explicit CEnterDataDialog(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;

    LONG m_nRow = 1;      // the current cell, 1-based
    LONG m_nColumn = 1;

protected:
    bool EditKind(int id, Kind* kind) const override;
    bool Put(int id, double value) override;
    void Refresh() override;

private:
    // Whether the data still has a cell to edit (automation may change it
    // while the dialog is open).
    bool HasCell();
    // The current cell brought within the data as it now is (outside: 1,
    // as when typed); false when it had to move or there is no cell.
    bool TakeCell();
    // The delta edit of the current row (column): shown and enabled while
    // the index is below the delta limit (2 on a grid, the count on an
    // irregular grid), else empty and disabled.
    void ShowDelta(int id, bool rows);
};
// }====

// {==== [SECTION] Enter Series Data
// Edits: series 526 (up-down 528), number of points 530, hole value 532,
// point 527 (up-down 529), X 535, Y 534, Z 533.
class CEnterSeriesDataDialog : public CDataEntryDialog {
public:
    explicit CEnterSeriesDataDialog(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;

    LONG m_nSeries = 1;   // the current series (the opener's choice; out of range: 1) and point, 1-based
    LONG m_nPoint = 1;

protected:
    bool EditKind(int id, Kind* kind) const override;
    bool Put(int id, double value) override;
    // The data object rebuilt with batching forced off, then the values.
    void Refresh() override;
    // The data object rebuilt with batching forced off.
    void Finish() override;

private:
    // Points (at the hole value) appended or dropped from the end; a
    // count beyond what the data object can hold is refused.
    bool PutPointCount(double count);
    // Whether the data still has a series to edit.
    bool HasSeries();
    // The series and point held checked against the data as it now is
    // (automation may remove either while the dialog is open): a series
    // or point that went is taken again by its number (outside: 1); false
    // when one had to be taken again or there is no series.
    bool TakeCurrent();
    // The current series' collection taken; an empty one gets a point at
    // the hole value and the current point stays within its count.
    void TakeSeries();
    void TakePoint();

    // The current series and point, each held by a reference of ours so
    // that one automation removes is never freed under us; compared with
    // the data's own by TakeCurrent before use.
    CDataCoordCollection* m_pSeries = nullptr;   // the data object's series
    CDataCoord*           m_pPoint = nullptr;    // a point of m_pSeries
    QelObject             m_seriesRef, m_pointRef;   // the references on them
    double m_x = 0, m_y = 0, m_z = 0;            // a copy of the current point [data units]
};
// }====

// {==== [SECTION] Smooth Data
// The weight of Smooth, 0 to 1 (346); the opener calls Smooth on OK.
class CSmoothDataDialog : public CDialog {
public:
    explicit CSmoothDataDialog(CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* dx) override;
    double m_Weight = 0;
};
// }====
