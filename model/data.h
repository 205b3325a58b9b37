// data.h - CData, the chart data object (Virez3UData): the values of a
// chart as arrays of its own, and the engine data set built from them.
//
// The arrays are the truth: a grid's values (RowCount x ColumnCount,
// row-major) over origins and deltas, or point series (one
// CDataCoordCollection each). Whenever they change, a connected and
// unbatched object builds a whole new engine set from them and hands it
// to the graph as SURFACE_DATA (object id 12) or ZONE_DATA (13); the graph
// only points at it, the object owns it, and freeing it (Qel3dDataFree)
// takes it off every graph first. While batched, or while free-standing
// (no parent), changes stay in the arrays and the owned set goes stale;
// the graph keeps showing the last set built. Whatever reads or writes a
// whole set (Save, Copy, the engine operations) works on a set that holds
// the arrays as they are, building one when the owned one is stale.
//
// Failures change nothing: a new size is checked (the memory limit, then
// the allocation of the new arrays) before anything is stored, a failed
// build keeps the old set, and a refused put leaves the object as it was.
//
// Lifetime: a chart group holds its two data objects by one reference each
// and initialises them with (control, group, graph, 12 or 13, -1); one
// made by the class factory or by Copy and its siblings is free-standing.
// A data object taken out of its slot, or outliving its control, is
// detached and keeps its arrays and its set.
//
// [SECTION] CData   [SECTION] what the owner of a data object is told
#pragma once

#include "automation/object_list.h"
#include "automation/qel_cmdtarget.h"
#include "engine/qel3d_data.h"
#include "model/data_coord.h"

#include <vector>

QEL_DUAL_GLUE(XVirez3UData_Dual, IVirez3UData_Dual)
QEL_MEMBER_IDS(IVirez3UData_Dual)

// {==== [SECTION] what the owner of a data object is told
// The chart group that holds a data object: told after the object handed
// a new set to the graph, to bring its data styles and contour levels in
// step, and asked whether the object is its elevation data.
class QelDataOwner {
public:
    virtual void OnDataChanged() = 0;
    virtual bool IsElevationData(const class CData* data) const = 0;

protected:
    ~QelDataOwner() = default;
};
// }====

// {==== [SECTION] CData
class CData : public CQelCmdTarget {
    QEL_AUTOMATION_CLASS(XVirez3UData_Dual)

public:
    CData();
    ~CData() override;
    void GetClassID(CLSID* clsid) const { *clsid = CLSID_Virez3UData; }
    IUnknown* GetInterface(const IID* iid) override;
    // The base's, and the series follow to the new control and graph.
    void Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id, int index) override;
    void Detach() override;

    // {== properties
    bool    GetIsBatched() { return m_bIsBatched; }
    void    SetIsBatched(bool batched);
    // The flag alone, nothing rebuilt: a caller that turns batching off
    // around edits that each reach the chart puts it back this way.
    void    SetBatchedFlag(bool batched) { m_bIsBatched = batched; }
    bool    GetIsSaved() { return m_bIsSaved; }
    void    SetIsSaved(bool saved) { m_bIsSaved = saved; }
    CString GetFileName() { return m_strFileName; }
    void    SetFileName(LPCTSTR name) { m_strFileName = name; }
    short   GetLayout() { return m_nLayout; }
    void    SetLayout(short layout);
    double  GetHoleValue() { return m_dHoleValue; }
    void    SetHoleValue(double hole);
    LONG    GetRowCount() { return m_nRowCount; }
    void    SetRowCount(LONG rows);
    LONG    GetColumnCount() { return m_nColumnCount; }
    void    SetColumnCount(LONG columns);
    double  GetRowOrigin() { return m_dRowOrigin; }
    void    SetRowOrigin(double origin);
    double  GetColumnOrigin() { return m_dColumnOrigin; }
    void    SetColumnOrigin(double origin);
    CString GetDataPath() { return m_strDataPath; }
    void    SetDataPath(LPCTSTR path);
    double  GetRowDelta(LONG row) { return GetDelta(true, row); }
    void    SetRowDelta(LONG row, double delta) { SetDelta(true, row, delta); }
    double  GetColumnDelta(LONG column) { return GetDelta(false, column); }
    void    SetColumnDelta(LONG column, double delta) { SetDelta(false, column, delta); }
    double  GetValue(LONG row, LONG column);
    void    SetValue(LONG row, LONG column, double value);
    LONG    GetNumSeries() { return (LONG)m_series.size(); }
    void    SetNumSeries(LONG count);
    IDispatch* GetPointSeries(LONG series);
    // }==

    // {== transfer and operations (data_transfer.cpp)
    bool       CopyZArrayIn(VARIANT array) { return CopyZArray(array, true); }
    bool       CopyZArrayOut(VARIANT array) { return CopyZArray(array, false); }
    bool       Load(LPCTSTR file_name);
    bool       Save(LPCTSTR file_name);
    bool       LoadURL(LPCTSTR url);
    LONG       UpdateDataValue(double old_value, double new_value);
    void       Smooth(double weight);
    IDispatch* Copy();
    IDispatch* CreateShaded(double sweep, double rise, double scale, double ambient, double intensity);
    IDispatch* CreateSubset(double x_start, double y_start, double x_end, double y_end, LONG num_x, LONG num_y,
                            short method);
    IDispatch* CreateContours(short first, short last, short filter);
    // The default data: a 20 x 20 grid over 1.571 to 3.142 both ways.
    void       SetDefaultData();
    // Whether the arrays hold the default data exactly.
    bool       HasDefaultValues() const;
    // A deep copy of the set that holds the arrays as they are (the caller
    // frees it with Qel3dDataFree, deep); null without arrays or memory.
    Qel3dData* CopySet();
    // The data freed and `set` (deep, owned from now on) taken over in its
    // place, then shown or the owner told, as a loaded file is.
    void       AdoptSet(Qel3dData* set);
    // The chart-group page's save: the current data written to a file,
    // without the safety test of Save; whether it succeeded.
    bool       SaveDataFile(LPCTSTR file_name);
    // }==

    // {== persistence, defaults and code (data_persist.cpp)
    void DoPropExchange(CPropExchange* px) override;
    BOOL IsDefault() override;
    void WriteCode(QelCodeSink& sink) override;
    // }==

    // {== what the chart group and the series call
    // A new set from the arrays handed to the graph: `reset` frees all the
    // data first; `force` takes IsBatched as false for this call.
    void Rebuild(bool reset, bool force = false);
    void RebuildUnbatched(bool force) { Rebuild(false, force); }
    // The data reset and an empty set handed over (ElevationData = Nothing).
    void ResetAndRebuild() { Rebuild(true, true); }
    // The object's set given to the graph it now belongs to (built from
    // the arrays when it has none or the one it has is stale).
    void HandOver();
    // The chart group told, unless batched.
    void NotifyOwner();
    // Every array, series and the owned set freed; counts and origins 0,
    // the hole value 1e308; the layout stays.
    void FreeData();
    // The series collection at 0-based `i`; E_INVALIDARG when there is none.
    CDataCoordCollection* GetSeriesCollection(LONG i);
    // Whether a series of `count` points fits the memory limit (as an
    // object each and a record of the engine set each) and a LONG count.
    bool CanHoldPoints(double count) const;
    // Grows (new series, with one point at the hole value each when
    // `with_point`) or shrinks (series dropped from the end, detached) the
    // series list, then rebuilds unless `rebuild` is false.
    void ResizeSeries(LONG count, bool with_point, bool rebuild = true);
    bool EngineShowsOwnData();
    bool EngineShowsOwnOrNone();
    // }==

private:
    double GetDelta(bool rows, LONG index);
    void   SetDelta(bool rows, LONG index, double delta);
    // The arrays brought to `rows` x `columns` (values and deltas), all or
    // nothing: the memory limit first, then new storage swapped in.
    void   Resize(LONG rows, LONG columns);
    // The layout from a description: one that is no constant, or point
    // data as contour data, makes it a bad description.
    void   SetLayoutFromFile(short layout);
    // A checked new layout stored, the arrays converted or cleared.
    void   ApplyLayout(short layout);
    // A new engine set holding the arrays; null when memory runs out.
    Qel3dData* BuildSet() const;
    // The arrays (and layout, counts, hole value) taken from `set`, which
    // becomes the owned set; nothing is rebuilt.
    void   CopyFromEngineData(Qel3dData* set);
    // A set that holds the arrays as they are: the owned one when current;
    // else one built now, adopted (free-standing or unbatched) or, for a
    // batched object on a chart, a temporary one (*temporary set; free it).
    // Null when there are no arrays.
    Qel3dData* CurrentSet(bool* temporary);
    // The engine resource this object's set is shown as; 0xFFFF for none.
    WORD   SetResource() const;
    Qel3dData* GetShownData();
    // What the graph is given of the owned set: none for data without values.
    Qel3dData* Shown() const;
    bool   HasArrays() const;
    // The untrusted rule for this object and its control.
    bool   Untrusted() const;
    bool   LoadFile(const char* path);
    bool   WriteFile(const char* path);
    bool   CopyZArray(VARIANT array, bool in);
    // A new free-standing data object filled from `set` (owned by it);
    // vkErrorCannotCreateObject for a null set.
    IDispatch* NewDataFrom(Qel3dData* set, int object_id = -1);
    template <class F> Qel3dData* MakeFromCurrent(F&& op);
    // The values of a set built from the arrays put back into them.
    void   CopyValuesBack(const Qel3dData* set);
    QelDataOwner* Owner() const;
    // {== persistence steps
    void ExchangeGrid(CPropExchange* px);
    void ExchangeSeries(CPropExchange* px);
    void WriteValuesCode(QelCodeSink& sink, bool values = true);
    // }==

    struct Array {
        std::vector<double> v;   // the elements
        bool present = false;    // absent arrays differ from empty ones
    };

    CString    m_strDataPath;              // URL loaded after the chart's properties
    CString    m_strFileName;              // data file used when IsSaved is false
    bool       m_bIsBatched = false;       // the object's own batching (not the control's)
    bool       m_bIsSaved = true;          // data saved with the chart, else in FileName
    short      m_nLayout = QEL3D_DATA_GRID;   // QEL3D_DATA_GRID, _IRGRID or QEL3D_POINT
    double     m_dHoleValue = 1e308;       // a value that marks a missing cell
    LONG       m_nRowCount = 0;            // grid rows, >= 0
    LONG       m_nColumnCount = 0;         // grid columns, >= 0
    LONG       m_nPrevRowCount = 0;        // rows at the last resize
    LONG       m_nPrevColumnCount = 0;
    double     m_dRowOrigin = 0;           // X of the first row
    double     m_dColumnOrigin = 0;        // Y of the first column
    Array      m_rowDeltas;                // grid: 1; irregular: max(RowCount - 1, 0)
    Array      m_columnDeltas;
    Array      m_values;                   // RowCount x ColumnCount, row-major
    QelObjectList m_series;                // CDataCoordCollection, one per point series
    Qel3dData* m_pData = nullptr;          // owned engine set (Qel3dDataFree, deep)
    bool       m_bDataCurrent = false;     // m_pData holds exactly the arrays
    BOOL       m_bSafeForScripting = FALSE;   // IObjectSafety; never cleared
    BOOL       m_bSafeForInitializing = FALSE;
    bool       m_bLoadingProperties = false;  // DoPropExchange is loading
    double     m_dMemoryLimit;             // [bytes] largest value array, physical memory

    struct XObjectSafety : AfxInterface<CData, IObjectSafety> {
        using AfxInterface::AfxInterface;
        HRESULT STDMETHODCALLTYPE GetInterfaceSafetyOptions(REFIID riid, DWORD* supported, DWORD* enabled) override;
        HRESULT STDMETHODCALLTYPE SetInterfaceSafetyOptions(REFIID riid, DWORD mask, DWORD enabled) override;
    };

public:
    XObjectSafety m_xObjectSafety{ this };
};
// }====
