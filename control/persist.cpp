// persist.cpp - the control's persistence: the chart archive (header, the
// members' slices, the control's own values), named persistence for
// property bags, the reset, the browser history and the edit snapshot.
//
// Every binary form (host stream and storage, history, chart files, URLs,
// the snapshot) is the chart archive; a property bag carries a few named
// values and the archive as the blob "ControlProperties" (a 32-bit count
// n, then the n archive bytes). Invariants: while the chart is exchanged
// the exchange depth is above 0, so nothing marks it changed; a load that
// fails anywhere leaves the chart as it was before the load (it is saved
// into memory first and put back), except the history's, which resets.
#include "ctrl.h"

#include "platform/framework/module.h"
#include "platform/framework/olestream.h"
#include "platform/kernel.h"
#include "platform/user.h"

#include <cstring>

namespace {

constexpr UINT kIdsNewerVersion = 246;
constexpr char kWrongChartId[] = "Virez3U control cannot load these properties.";
// A ControlProperties blob: the count, then the archive (older layouts
// keep 20 more bytes before it).
constexpr size_t kBlobHeader = 4;
constexpr size_t kOldBlobHeader = 24;
constexpr UINT kArchiveBuffer = 4096;

}  // namespace

// For the length of one chart exchange: the depth raised, drawing off
// while a load runs on a control that draws; on every way out the depth
// goes down again, REPAINT is what it was found and no snapshot counts as
// in progress, so a failure never leaves drawing off, changes unmarked or
// later saves without their ChartID.
class QelExchangeScope {
public:
    QelExchangeScope(CQel3dCtrl& c, bool drawing_off) : m_c(c), m_drawing_off(drawing_off)
    {
        m_c.m_nExchangeDepth++;
        if (m_drawing_off)
            m_c.SetRepaint(0);
    }
    ~QelExchangeScope()
    {
        if (m_c.m_nExchangeDepth > 0)
            m_c.m_nExchangeDepth--;
        if (m_drawing_off)
            m_c.SetRepaint(1);
        m_c.m_bSnapshotInProgress = false;
    }
    QelExchangeScope(const QelExchangeScope&) = delete;
    QelExchangeScope& operator=(const QelExchangeScope&) = delete;

private:
    CQel3dCtrl& m_c;
    bool        m_drawing_off;   // REPAINT set to 0 here, and back to 1 at the end
};

// {==== the chart archive
void CQel3dCtrl::ShowMessage(LPCTSTR text) { MessageBoxA(m_hWnd, text, AfxGetAppName(), MB_OK | MB_ICONEXCLAMATION); }

void CQel3dCtrl::ExchangeHeader(CPropExchange* px, bool with_chart_id)
{
    const bool loading = px->IsLoading();
    ExchangeVersion(px, qel_version_word(kQelCurrentVersion), TRUE);
    if (loading) {
        ReadVersion(m_loadedVersion, px, (short)kQelCurrentVersion.revision);
        if (IsNewerThan(m_loadedVersion, kQelCurrentVersion)) {
            CString text;
            text.LoadString(kIdsNewerVersion);
            ShowMessage(text);
            AfxThrowArchiveException(CArchiveException::badSchema);
        }
    } else {
        short revision = (short)kQelCurrentVersion.revision;
        PX_Short(px, "_Revision", revision, revision);
    }
    // The ChartID travels in the chart archive alone, never in the
    // snapshot; a reset neither reads nor checks it, and descriptions
    // older than 2.0.0 have none.
    if (with_chart_id && !m_bSnapshotInProgress) {
        if (!loading) {
            CString id(kQelChartId);
            PX_String(px, "ChartID", id);
        } else if (!m_bResetting && !IsOlderThan(m_loadedVersion, kQelVersion2_0_0)) {
            CString id;
            PX_String(px, "ChartID", id);
            if (id != kQelChartId) {
                ShowMessage(kWrongChartId);
                AfxThrowArchiveException(CArchiveException::badSchema);
            }
        }
    }
    ExchangeExtent(px);
    ExchangeStockProps(px);
}

void CQel3dCtrl::ExchangeStockProps(CPropExchange* px)
{
    // The one stock property is the Font, which the chart does not keep.
    LONG bits = 0;
    PX_Long(px, "_StockProps", bits, 0);
    if (px->IsLoading() && bits != 0)
        AfxThrowArchiveException(CArchiveException::badFormat);
}

void CQel3dCtrl::ExchangeChart(CPropExchange* px)
{
    const bool loading = px->IsLoading() != FALSE;
    const bool batched = GetIsBatched();
    {
        QelExchangeScope scope(*this, loading && !batched);
        ExchangeHeader(px, true);
        qel_exchange(description, this, px, loading ? m_loadedVersion : kQelCurrentVersion);
        // The engine held the mesh filters to the data shown when they
        // were read; the chart's own data are in now.
        if (loading)
            m_chartArea.m_surface.ApplyLoadedMeshFilters();
    }
    if (!loading)
        return;
    // Drawing is back as it was: draw what was loaded.
    RedrawNow();
    if (!batched)
        RepaintDirty();
}

void CQel3dCtrl::Serialize(CArchive& ar)
{
    CArchivePropExchange px(ar);
    ExchangeChart(&px);
    if (ar.IsLoading()) {
        BoundPropertyChanged(DISPID_UNKNOWN);
        InvalidateControl();
    }
}

void CQel3dCtrl::OnResetState()
{
    QelFlagScope<BOOL> resetting(m_bResetting, TRUE);
    CResetPropExchange px;
    ExchangeChart(&px);
    m_strDataPath.Empty();
    InvalidateControl();
}

void CQel3dCtrl::Reset()
{
    OnResetState();
    BoundPropertyChanged(DISPID_UNKNOWN);
}
// }====

// {==== loads that keep the chart when they fail
void CQel3dCtrl::KeepChartOnFailure(const std::function<void()>& load)
{
    CMemFile before(2048);
    {
        CArchive ar(&before, CArchive::store, kArchiveBuffer);
        Serialize(ar);
        ar.Close();
    }
    const QelVersion version = m_loadedVersion;
    const CString data_path = m_strDataPath;
    const BOOL modified = IsModified();
    try {
        load();
    } catch (...) {
        try {
            before.SeekToBegin();
            OnResetState();
            CArchive ar(&before, CArchive::load, kArchiveBuffer);
            Serialize(ar);
            ar.Close();
        } catch (...) {
            // What we wrote a moment ago does not read back (memory ran
            // out): the reset is the best left.
        }
        m_loadedVersion = version;
        m_strDataPath = data_path;
        COleControl::SetModifiedFlag(modified);
        throw;
    }
}

void CQel3dCtrl::LoadGuarded(const std::function<void()>& load)
{
    QelFlagScope<bool> persisted(m_bLoadingPersisted, true);
    KeepChartOnFailure(load);
}
// }====

// {==== named persistence
void CQel3dCtrl::DoPropExchange(CPropExchange* px)
{
    ExchangeHeader(px, false);
    if (px->IsLoading()) {
        // Older descriptions have no DataPath: the reset's empty one holds.
        CString path;
        if (!IsOlderThan(m_loadedVersion, kQelVersion5_0_3))
            PX_String(px, "DataPath", path, CString());
        m_strDataPath = !path.IsEmpty() && LoadURL(path) ? path : CString();

        HGLOBAL blob = nullptr;
        PX_Blob(px, "ControlProperties", blob, nullptr);
        if (!blob)
            return;
        struct Block {
            HGLOBAL h;
            BYTE*   p;
            explicit Block(HGLOBAL b) : h(b), p(static_cast<BYTE*>(GlobalLock(b))) {}
            ~Block()
            {
                if (p)
                    GlobalUnlock(h);
                GlobalFree(h);
            }
        } block(blob);
        const size_t size = GlobalSize(blob);
        const size_t at = IsOlderThan(m_loadedVersion, kQelVersion1_1_2) ? kOldBlobHeader : kBlobHeader;
        if (!block.p)
            AfxThrowMemoryException();
        if (size < at)
            AfxThrowArchiveException(CArchiveException::badFormat);
        DWORD n = 0;
        std::memcpy(&n, block.p, sizeof n);
        if (n > size - at)   // an archive longer than the block holds
            AfxThrowArchiveException(CArchiveException::badFormat);
        CMemFile file(block.p + at, (UINT)n);
        CArchive ar(&file, CArchive::load, kArchiveBuffer);
        Serialize(ar);
        ar.Close();
        return;
    }
    CMemFile file(1024);
    {
        CArchive ar(&file, CArchive::store, kArchiveBuffer);
        Serialize(ar);
        ar.Close();
    }
    PX_String(px, "DataPath", m_strDataPath, CString());
    const DWORD n = (DWORD)file.GetLength();
    HGLOBAL blob = GlobalAlloc(GMEM_FIXED, (SIZE_T)n + kBlobHeader);
    BYTE* p = blob ? static_cast<BYTE*>(GlobalLock(blob)) : nullptr;
    if (!p) {
        if (blob)
            GlobalFree(blob);
        AfxThrowOleException(E_OUTOFMEMORY);   // a save without the chart is no save
    }
    std::memcpy(p, &n, sizeof n);
    file.SeekToBegin();
    file.Read(p + kBlobHeader, n);
    GlobalUnlock(blob);
    try {
        PX_Blob(px, "ControlProperties", blob, nullptr);
    } catch (...) {
        GlobalFree(blob);
        throw;
    }
    GlobalFree(blob);
}
// }====

// {==== browser history
HRESULT CQel3dCtrl::XPersistHistory::GetClassID(CLSID* clsid)
{
    if (!clsid)
        return E_POINTER;
    m_pThis->GetClassID(clsid);
    return S_OK;
}

HRESULT CQel3dCtrl::XPersistHistory::LoadHistory(IStream* stream, IBindCtx*)
{
    AFX_MANAGE_STATE(m_pThis->m_pModuleState);
    if (!stream)
        return E_POINTER;
    try {
        COleStreamFile file(stream);
        CArchive ar(&file, CArchive::load, kArchiveBuffer);
        m_pThis->Serialize(ar);
        ar.Close();
        return S_OK;
    } catch (...) {
    }
    return AfxComCall([&] {
        m_pThis->OnResetState();
        return E_FAIL;
    });
}

HRESULT CQel3dCtrl::XPersistHistory::SaveHistory(IStream* stream)
{
    AFX_MANAGE_STATE(m_pThis->m_pModuleState);
    if (!stream)
        return E_POINTER;
    return AfxComCall([&] {
        COleStreamFile file(stream);
        CArchive ar(&file, CArchive::store, kArchiveBuffer);
        try {
            m_pThis->Serialize(ar);
            ar.Close();
        } catch (...) {
            ar.Abort();
            throw;
        }
        return S_OK;
    });
}

HRESULT CQel3dCtrl::XPersistHistory::SetPositionCookie(DWORD) { return E_NOTIMPL; }
HRESULT CQel3dCtrl::XPersistHistory::GetPositionCookie(DWORD*) { return E_NOTIMPL; }
// }====

// {==== the edit snapshot
bool CQel3dCtrl::TakeSnapshot()
{
    // written aside: a snapshot that cannot be written keeps the old one,
    // which is still what a Cancel goes back to
    try {
        auto snapshot = std::make_unique<CMemFile>(2048);
        {
            CArchive ar(snapshot.get(), CArchive::store, kArchiveBuffer);
            m_bSnapshotInProgress = true;
            Serialize(ar);
            ar.Close();
        }
        m_pSnapshot = std::move(snapshot);
        m_bEditedSinceSnapshot = false;
        return true;
    } catch (CException&) {
    } catch (std::bad_alloc&) {
    }
    m_bSnapshotInProgress = false;
    m_nExchangeDepth = 0;
    return false;
}

void CQel3dCtrl::EnsureSnapshot()
{
    if (!m_pSnapshot)
        TakeSnapshot();
}

bool CQel3dCtrl::RestoreSnapshot()
{
    if (!m_pSnapshot)
        return true;
    std::unique_ptr<CMemFile> snapshot = std::move(m_pSnapshot);
    snapshot->SeekToBegin();
    bool loaded = true;
    SetRepaint(0);
    try {
        OnResetState();
        BoundPropertyChanged(DISPID_UNKNOWN);
        CArchive ar(snapshot.get(), CArchive::load, kArchiveBuffer);
        m_bSnapshotInProgress = true;
        Serialize(ar);
        ar.Close();
    } catch (CException&) {
        loaded = false;
    } catch (std::bad_alloc&) {
        loaded = false;
    }
    m_bSnapshotInProgress = false;
    m_nExchangeDepth = 0;
    SetRepaint(1);
    RedrawNow();
    RepaintDirty();
    return loaded;
}
// }====
