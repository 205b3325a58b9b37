// url_load.cpp - a URL's content through a temporary file.
#include "model/url_load.h"

#include "automation/safety.h"
#include "platform/framework/app.h"
#include "platform/framework/internet.h"
#include "platform/kernel.h"

#include <memory>

namespace {

constexpr UINT kDownloadBlock = 1024;   // bytes read from a download at a time

// The temporary file, deleted when it goes.
struct TempFile {
    char path[MAX_PATH + 1] = {};
    bool made = false;
    ~TempFile()
    {
        if (made)
            DeleteFileA(path);
    }
};

}  // namespace

bool qel_load_url(LPCTSTR url, bool untrusted, const std::function<bool(const char* path)>& load)
{
    if (!url || !*url)
        return false;
    if (!qel_may_read_url(url, untrusted))
        return false;
    CWaitCursor wait;
    char folder[MAX_PATH + 1] = {};
    TempFile temp;
    DWORD n = GetTempPathA(MAX_PATH, folder);
    if (n == 0 || n > MAX_PATH || !GetTempFileNameA(folder, "zem", 0, temp.path))
        return false;
    temp.made = true;
    try {
        CInternetSession session(nullptr, 1, PRE_CONFIG_INTERNET_ACCESS, nullptr, nullptr, 0);
        std::unique_ptr<CInternetFile> download(session.OpenURL(url, 1, INTERNET_FLAG_TRANSFER_ASCII, nullptr, 0));
        HANDLE file = CreateFileA(temp.path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return false;
        // Fixed blocks until a read answers nothing: what is available at
        // the start says nothing of what is still to come.
        BYTE block[kDownloadBlock];
        bool written = true;
        for (UINT got; written && (got = download->Read(block, sizeof block)) > 0;) {
            DWORD put = 0;
            written = ::WriteFile(file, block, got, &put, nullptr) && put == got;
        }
        CloseHandle(file);
        download->Close();
        session.Close();
        if (!written)
            return false;
    } catch (CInternetException& e) {
        e.GetErrorText();   // fetched and let go: a network failure answers False
        return false;
    }
    return load(temp.path);
}
