// chart_files.cpp - chart files and URLs: Load, Save, LoadURL, DataPath,
// the first-block test and the web-page test.
//
// A chart file and what a URL delivers are the chart archive, byte for
// byte. Loads keep the chart as it was when they fail (KeepChartOnFailure).
// Save never leaves a half-written file: it writes a temporary file beside
// the target and renames it over the target only when complete.
//
// The untrusted-caller rule (IsUntrustedCaller): a page's script, or a
// page's parameters while the control loads them, must not read local
// files into the chart (and out again through the object model) nor write
// any: Save answers false without writing, Load answers false without
// reading, LoadURL and DataPath read only http: and https: URLs.
#include "ctrl.h"

#include "platform/framework/app.h"
#include "platform/framework/internet.h"
#include "platform/kernel.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr UINT kArchiveBuffer = 4096;
constexpr UINT kUrlBlock = 2048;            // bytes asked of each read of a download
constexpr size_t kFirstBlock = 32;          // bytes the first-block test looks at
constexpr int kMaxErrorText = 2048;         // characters of an error kept for the message
constexpr UINT kIdsFileAccess = 188;        // "Error in file access."

enum class Source { kPath, kFile, kHttp, kOther };

// What `url` names: a plain path (no scheme, or a one-letter drive), a
// file: URL, an http: or https: URL, or another scheme.
Source source_of(const CString& url)
{
    int colon = url.Find(':');
    if (colon < 2)
        return Source::kPath;
    for (int i = 0; i < colon; i++) {
        char c = url[i];
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')))
            return Source::kPath;
    }
    CString scheme = url.Left(colon);
    if (scheme.CompareNoCase("http") == 0 || scheme.CompareNoCase("https") == 0)
        return Source::kHttp;
    if (scheme.CompareNoCase("file") == 0)
        return Source::kFile;
    return Source::kOther;
}

// The folder part of `path` (with its separator), or "" for a bare name.
CString folder_of(const CString& path)
{
    int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return slash < 0 ? CString() : path.Left(slash + 1);
}

}  // namespace

// {==== chart files
bool CQel3dCtrl::Load(LPCTSTR file)
{
    if (IsUntrustedCaller() || !file || !*file)
        return false;
    CFile f;
    if (!f.Open(file, CFile::modeRead | CFile::shareDenyWrite))
        return false;
    try {
        KeepChartOnFailure([&] {
            CArchive ar(&f, CArchive::load, kArchiveBuffer);
            Serialize(ar);
            ar.Close();
        });
    } catch (CArchiveException&) {
        // Not a chart (or a cut one): drawn as it stands, unless batched.
        if (GetRepaint()) {
            RedrawNow();
            RepaintDirty();
        }
        return false;
    }
    return true;
}

bool CQel3dCtrl::Save(LPCTSTR file)
{
    if (IsUntrustedCaller() || !file || !*file)
        return false;
    CString target(file);
    CString folder = folder_of(target);
    char temp[MAX_PATH];
    if (!GetTempFileNameA(folder.IsEmpty() ? "." : (LPCTSTR)folder, "vk3", 0, temp))
        return false;
    try {
        CFile f(temp, CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&f, CArchive::store, kArchiveBuffer);
        Serialize(ar);
        ar.Close();
        f.Close();
        CFile::Rename(temp, target);
    } catch (CException&) {
        DeleteFileA(temp);
        return false;
    } catch (std::bad_alloc&) {
        DeleteFileA(temp);
        return false;
    }
    return true;
}
// }====

// {==== URLs
bool CQel3dCtrl::IsChartArchive(const BYTE* block, size_t length)
{
    // Version (4 bytes), revision (2), then the archived string: its
    // length byte at 6 and the characters at 7, or the wide form's marks
    // 0xFF 0xFE 0xFF, the length at 9 and two bytes per character from 10
    // to 31.
    constexpr size_t n = sizeof kQelChartId - 1;
    if (!block || length < 10 + 2 * n)
        return false;
    if (block[6] == n)
        return std::memcmp(block + 7, kQelChartId, n) == 0;
    if (block[6] != 0xFF || block[7] != 0xFE || block[8] != 0xFF || block[9] != n)
        return false;
    for (size_t i = 0; i < n; i++)
        if (block[10 + 2 * i] != (BYTE)kQelChartId[i])
            return false;
    return true;
}

bool CQel3dCtrl::IsWebPageHost()
{
    if (m_nWebPageHost >= 0)
        return m_nWebPageHost == 1;
    IOleClientSite* site = GetClientSite();
    if (!site)
        return false;   // asked again once there is a site
    bool page = false;
    IOleContainer* container = nullptr;
    if (SUCCEEDED(site->GetContainer(&container)) && container) {
        IUnknown* document = nullptr;
        if (SUCCEEDED(container->QueryInterface(IID_IHTMLDocument, (void**)&document)) && document) {
            page = true;
            document->Release();
        }
        container->Release();
    }
    m_nWebPageHost = page ? 1 : 0;
    return page;
}

bool CQel3dCtrl::LoadURL(LPCTSTR url_text)
{
    if (!url_text || !*url_text)
        return false;
    CString url(url_text), error;
    bool loaded = false;
    // A load started while one runs (from a handler of its notices) is
    // refused and leaves the running one alone.
    if (!m_bUrlLoading) {
        QelFlagScope<BOOL> running(m_bUrlLoading, TRUE);
        CWaitCursor wait;
        try {
            Source source = source_of(url);
            if (IsUntrustedCaller() && source != Source::kHttp)
                return false;
            std::unique_ptr<CFile> input;
            if (source == Source::kPath) {
                input = std::make_unique<CFile>(url, CFile::modeRead | CFile::shareDenyWrite);
            } else {
                CInternetSession session(nullptr, 1, PRE_CONFIG_INTERNET_ACCESS, nullptr, nullptr, 0);
                input.reset(session.OpenURL(url, 1, INTERNET_FLAG_TRANSFER_BINARY, nullptr, 0));
                session.Close();
            }
            // Everything until a read answers 0; the first bytes decide
            // whether it is worth keeping.
            CMemFile data(kUrlBlock);
            std::string first;
            BYTE block[kUrlBlock];
            bool chart = false;
            while (UINT n = input->Read(block, kUrlBlock)) {
                if (first.size() < kFirstBlock) {
                    first.append((const char*)block, std::min<size_t>(n, kFirstBlock - first.size()));
                    if (first.size() == kFirstBlock &&
                        !(chart = IsChartArchive((const BYTE*)first.data(), first.size())))
                        break;
                }
                data.Write(block, n);
            }
            input->Close();
            input.reset();
            if (chart) {
                data.SeekToBegin();
                KeepChartOnFailure([&] {
                    CArchive ar(&data, CArchive::load, kArchiveBuffer);
                    Serialize(ar);
                    ar.Close();
                });
                loaded = true;
            }
        } catch (CException& e) {
            error = e.GetErrorText();
            if (error.GetLength() > kMaxErrorText)
                error = error.Left(kMaxErrorText);
        } catch (std::bad_alloc&) {
            error = CMemoryException().GetErrorText();
        }
    }
    if (loaded)
        return true;
    // At run time a failed download is the page's business; at design
    // time, and in a web page, the user is told.
    if (AmbientUserMode() && !IsWebPageHost())
        return false;
    if (error.IsEmpty())
        error.LoadString(kIdsFileAccess);
    ShowMessage(error);
    return false;
}

void CQel3dCtrl::SetDataPath(LPCTSTR path)
{
    CString p(path);
    m_strDataPath = !p.IsEmpty() && LoadURL(p) ? p : CString();
    SetModifiedFlag(TRUE);
}
// }====
