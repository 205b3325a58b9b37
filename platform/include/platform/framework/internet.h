// internet.h - CInternetSession: reading a URL into the program.
//
// OpenURL reads file:, http: and https: URLs synchronously (the control
// has no threads of its own) and answers a read-only file over what it
// received; every other scheme, a failed transfer and an HTTP status of 400
// or above throw CInternetException. The transfer is held to a few rules
// that keep a hostile address from doing harm: redirects are followed only
// to http: and https: (at most 5; a redirect to file: or any other scheme
// is refused), and a body over the size limit (256 MiB) ends the transfer
// with an error instead of filling memory.
//
// Ownership: the file OpenURL answers belongs to the caller (delete it;
// Close is optional). It does not depend on the session, which may be
// closed first.
#pragma once

#include "platform/framework/file.h"

#include <algorithm>
#include <vector>

#define INTERNET_FLAG_TRANSFER_ASCII  0x00000001
#define INTERNET_FLAG_TRANSFER_BINARY 0x00000002
#define INTERNET_FLAG_RELOAD          0x80000000
#define INTERNET_OPEN_TYPE_PRECONFIG  0   // the system's proxy settings (the environment's)
#define INTERNET_OPEN_TYPE_DIRECT     1   // no proxy
#define INTERNET_OPEN_TYPE_PROXY      3   // the proxy named to the session
#define PRE_CONFIG_INTERNET_ACCESS    INTERNET_OPEN_TYPE_PRECONFIG

// What a URL delivered. Reads and lengths work as on any CFile; writing
// and seeking back before the start throw CFileException.
class CInternetFile : public CFile {
public:
    explicit CInternetFile(std::vector<BYTE> body, LPCTSTR url);
    UINT      Read(void* buf, UINT count) override;
    void      Write(const void* buf, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetLength() const override { return m_body.size(); }
    ULONGLONG GetPosition() const override { return m_position; }
    void      Flush() override {}
    void      Close() override;
    void      Abort() override { Close(); }
    // Bytes that a Read can answer now.
    DWORD     QueryDataAvailable() const { return (DWORD)std::min<size_t>(m_body.size() - m_position, 0xFFFFFFFF); }

private:
    std::vector<BYTE> m_body;   // everything the transfer delivered
    size_t m_position = 0;      // next byte to read
};

class CInternetSession {
public:
    CInternetSession(LPCTSTR agent = nullptr, DWORD_PTR context = 1,
                     DWORD access_type = PRE_CONFIG_INTERNET_ACCESS, LPCTSTR proxy = nullptr,
                     LPCTSTR proxy_bypass = nullptr, DWORD flags = 0);
    ~CInternetSession();
    CInternetSession(const CInternetSession&) = delete;
    CInternetSession& operator=(const CInternetSession&) = delete;

    // The URL's content (never NULL); throws CInternetException. The
    // transfer mode flags do not change the bytes.
    CInternetFile* OpenURL(LPCTSTR url, DWORD_PTR context = 1, DWORD flags = INTERNET_FLAG_TRANSFER_ASCII,
                           LPCTSTR headers = nullptr, DWORD headers_length = 0);
    void Close();

private:
    CString   m_agent;          // User-Agent; empty: none sent
    DWORD_PTR m_context;        // given back in exceptions
    DWORD     m_access_type;    // INTERNET_OPEN_TYPE_...
    CString   m_proxy;          // for INTERNET_OPEN_TYPE_PROXY
    CString   m_proxy_bypass;   // hosts reached directly
    bool      m_closed = false;
};

// The largest body a transfer may deliver [bytes]; 0 restores 256 MiB.
// A knob for tests, which cannot download 256 MiB.
void framework_set_url_size_limit(size_t bytes);
